/*
 * Checks the menu tree that a newly built main window has before any load step touches it: names,
 * order, separators, shortcuts, check marks and the download section arrays. The expected values
 * are written as strings of object names parted by blanks; split() turns them into lists and
 * entries() brings a real menu into the same form. No test shows the window, as the properties
 * read here belong to the actions themselves.
 */
#include "shell/frm_main.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using tarvex::frm_main;

namespace {

// A menu's entries by name, "-" for a separator.
QStringList entries(const QMenu* menu) {
    QStringList names;
    // The separator test comes first because a separator has no name of its own to report. For a
    // sub-menu the name sits on the QMenu and not on the action that opens it, so it is read from
    // there.
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) names << "-";
        else if (a->menu()) names << a->menu()->objectName();
        else names << a->objectName();
    }
    return names;
}

// Empty parts are skipped, so a doubled or trailing blank in a literal that runs over several
// lines adds no entry.
QStringList split(const char* names) { return QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts); }

}  // namespace

TEST(FrmMainMenus, TreeHasTheNamedItemsInOrderWithSeparators) {
    frm_main form;
    QStringList top;
    for (const QAction* a : form.menuBar()->actions()) top << a->menu()->objectName();
    EXPECT_EQ(top, split("mnu_file mnu_templates mnu_view mnu_format mnu_tools mnu_help"));

    // The first member is the menu and the second its direct entries only; a sub-menu appears by
    // name in its parent's string and has its own row where its contents are checked here.
    const std::pair<const QMenu*, const char*> menus[] = {
        {form.mnu_file,
         "mnu_update - mnu_new mnu_open - mnu_savelist - mnu_printerconf mnu_preview mnu_print - mnu_exit"},
        {form.mnu_templates,
         "mnu_mode_disc mnu_mode_jewel mnu_mode_dvd_full mnu_mode_dvd_no_fold mnu_mode_dvd_single_fold "
         "mnu_mode_dvd_split mnu_dvd_text mnu_mode_mini_case mnu_mode_vhs_full mnu_mode_zip_case"},
        {form.mnu_mode_dvd_full, "mnu_mode_case_1 mnu_mode_case_3 mnu_mode_case_5 mnu_mode_case_7 mnu_mode_case_logic"},
        {form.mnu_mode_dvd_split, "mnu_mode_dvd_back mnu_mode_dvd_front"},
        {form.mnu_view,
         "mnu_download mnu_logs mnu_multiprint mnu_mupload - mnu_history mnu_zendrastats - mnu_refresh"},
        {form.mnu_download, "mnu_down_cd mnu_down_dvd mnu_down_jewel"},
        {form.mnu_format, "mnu_cutlines mnu_foldlines"},
        {form.mnu_tools,
         "mnu_image_tool mnu_template_builder - mnu_search mnu_upload mnu_needed - mnu_options mnu_file_associations"},
        {form.mnu_help, "mnu_contents - mnu_novarel - mnu_homepage mnu_support - mnu_about"},
    };
    for (const auto& [menu, expected] : menus) {
        ASSERT_NE(menu, nullptr);
        // Whole lists are compared, so a missing, extra or moved entry and a misplaced separator
        // all fail.
        EXPECT_EQ(entries(menu), split(expected)) << menu->objectName().toStdString();
    }
    // Default-mode menu state: everything offered, the statistics item included.
    for (QAction* a : form.findChildren<QAction*>()) {
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST(FrmMainMenus, ShortcutsAndCheckMarks) {
    frm_main form;
    const std::pair<QAction*, const char*> keys[] = {
        {form.mnu_update, "Ctrl+U"}, {form.mnu_new, "Ctrl+N"},   {form.mnu_open, "Ctrl+O"},
        {form.mnu_savelist, "Ctrl+L"}, {form.mnu_print, "Ctrl+P"}, {form.mnu_exit, "Ctrl+Q"},
        {form.mnu_refresh, "F5"},    {form.mnu_image_tool, "F8"}, {form.mnu_search, "F2"},
        {form.mnu_upload, "F3"},     {form.mnu_options, "F4"},    {form.mnu_contents, "F12"},
        {form.mnu_novarel, "F6"},
    };
    for (const auto& [action, key] : keys)
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(key))) << action->objectName().toStdString();
    // A sample of items that must stay without a key.
    for (QAction* plain : {form.mnu_printerconf, form.mnu_preview, form.mnu_history, form.mnu_homepage})
        EXPECT_TRUE(plain->shortcut().isEmpty()) << plain->objectName().toStdString();

    // Items that carry a check mark: the cover types, the modules, the log window and the lines.
    const QStringList checkable = split(
        "mnu_mode_disc mnu_mode_jewel mnu_mode_case_1 mnu_mode_case_3 mnu_mode_case_5 mnu_mode_case_7 "
        "mnu_mode_case_logic mnu_mode_dvd_no_fold mnu_mode_dvd_single_fold mnu_mode_dvd_back mnu_mode_dvd_front "
        "mnu_dvd_text mnu_mode_mini_case mnu_mode_vhs_full mnu_mode_zip_case mnu_logs mnu_multiprint mnu_mupload "
        "mnu_cutlines mnu_foldlines mnu_down_ctype mnu_down_dtype mnu_down_jtype");
    for (QAction* a : form.findChildren<QAction*>()) {
        // Actions without a name cannot be looked up in the list, so they are passed over.
        if (a->isSeparator() || a->objectName().isEmpty()) continue;
        // Compared both ways: an item listed must be checkable, and a named item that is not
        // listed must not be.
        EXPECT_EQ(a->isCheckable(), checkable.contains(a->objectName())) << a->objectName().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
    }
    // The two group items only open their sub-menus.
    EXPECT_FALSE(form.mnu_mode_dvd_full->menuAction()->isCheckable());
    EXPECT_FALSE(form.mnu_mode_dvd_split->menuAction()->isCheckable());
}

TEST(FrmMainMenus, DownloadSectionsHaveFixedCaptionsAsIndexedArrays) {
    frm_main form;
    EXPECT_EQ(form.mnu_down_cd->title(), "DISC LABELS");
    EXPECT_EQ(form.mnu_down_dvd->title(), "DVD COVERS");
    EXPECT_EQ(form.mnu_down_jewel->title(), "JEWEL COVERS");
    // The position of a caption is the item's index: PSX2 is index 4 among the disc labels but 3
    // among the DVD covers. Adding or moving a caption therefore shifts the indexes after it.
    const std::tuple<const std::vector<QAction*>*, const char*, const char*> arrays[] = {
        {&form.mnu_down_ctype, "mnu_down_ctype", "DREAMCAST MOVIE PC PSX PSX2 VCD XBOX"},
        {&form.mnu_down_dtype, "mnu_down_dtype", "AUDIO MOVIE PC PSX2 XBOX"},
        {&form.mnu_down_jtype, "mnu_down_jtype", "AUDIO DREAMCAST PC PSX VCD XBOX"},
    };
    for (const auto& [items, name, captions] : arrays) {
        SCOPED_TRACE(name);
        QStringList got;
        for (size_t i = 0; i < items->size(); ++i) {
            QAction* item = (*items)[i];
            got << item->text();
            // All items of an array have the same object name, so only the "index" property tells
            // them apart. Each caption must be a single word for split() to match.
            EXPECT_EQ(item->objectName(), name);
            EXPECT_EQ(item->property("index").toInt(), static_cast<int>(i));
        }
        EXPECT_EQ(got, split(captions));
    }
}
