/*
 * Builds the menu bar and keeps each menu and action in a member of the window. Items start
 * without a caption: load_form_language fills them in by language, while the download sections and
 * the template builder get fixed captions here. The order of the calls is the order on screen. It
 * has to run before the code that captions, checks or connects the actions; apart from the Cover
 * Tool, no item gets its behaviour here.
 */
#include "shell/frm_main.h"

#include "platform/image_tool_service.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace tarvex {
namespace {

// Whether an item can carry a check mark; yes does not set the mark.
enum class Check { no, yes };

// The menu owns the action it creates. An empty key means no shortcut. A checkable action flips
// its own mark when triggered, and no action group is made here, so checking one cover mode does
// not uncheck the others.
QAction* add_item(QMenu* menu, const char* name, const QKeySequence& key = {}, Check check = Check::no) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setCheckable(check == Check::yes);
    return action;
}

// The parent given to the constructor is what owns the sub-menu; addMenu only shows it and takes
// no ownership.
QMenu* add_menu(QMenu* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    parent->addMenu(menu);
    return menu;
}

// The window owns the menu, not the menu bar, which menuBar() creates on the first call if there
// is none.
QMenu* add_top_menu(QMainWindow* window, const char* name) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QString::fromLatin1(name));
    window->menuBar()->addMenu(menu);
    return menu;
}

// A download-section sub-menu: its caption and its entries are fixed, not
// interface texts. The entries form one array, all under the array's name.
std::vector<QAction*> add_section_items(QMenu* menu, const char* array_name,
                                        std::initializer_list<const char*> captions) {
    std::vector<QAction*> items;
    for (const char* caption : captions) {
        QAction* action = add_item(menu, array_name, {}, Check::yes);
        // check_download_section_at_load compares this text exactly with what is left of the
        // section key, so a changed caption no longer matches: the key "DVD-MOVIE" leaves "MOVIE".
        action->setText(QString::fromLatin1(caption));
        // The entries share one object name, so this number tells them apart. It is read before
        // push_back and so equals the entry's place in the returned vector: DREAMCAST gets 0, the
        // MOVIE after it 1.
        action->setProperty("index", static_cast<int>(items.size()));
        items.push_back(action);
    }
    return items;
}

}  // namespace

void frm_main::build_menus() {
    mnu_file = add_top_menu(this, "mnu_file");
    mnu_update = add_item(mnu_file, "mnu_update", Qt::CTRL | Qt::Key_U);
    mnu_file->addSeparator();
    mnu_new = add_item(mnu_file, "mnu_new", Qt::CTRL | Qt::Key_N);
    mnu_open = add_item(mnu_file, "mnu_open", Qt::CTRL | Qt::Key_O);
    mnu_file->addSeparator();
    mnu_savelist = add_item(mnu_file, "mnu_savelist", Qt::CTRL | Qt::Key_L);
    mnu_file->addSeparator();
    mnu_printerconf = add_item(mnu_file, "mnu_printerconf");
    mnu_preview = add_item(mnu_file, "mnu_preview");
    mnu_print = add_item(mnu_file, "mnu_print", Qt::CTRL | Qt::Key_P);
    mnu_file->addSeparator();
    mnu_exit = add_item(mnu_file, "mnu_exit", Qt::CTRL | Qt::Key_Q);

    mnu_templates = add_top_menu(this, "mnu_templates");
    mnu_mode_disc = add_item(mnu_templates, "mnu_mode_disc", {}, Check::yes);
    mnu_mode_jewel = add_item(mnu_templates, "mnu_mode_jewel", {}, Check::yes);
    // A sub-menu, not an item: the check mark goes to one of the case entries inside it.
    mnu_mode_dvd_full = add_menu(mnu_templates, "mnu_mode_dvd_full");
    mnu_mode_case_1 = add_item(mnu_mode_dvd_full, "mnu_mode_case_1", {}, Check::yes);
    mnu_mode_case_3 = add_item(mnu_mode_dvd_full, "mnu_mode_case_3", {}, Check::yes);
    mnu_mode_case_5 = add_item(mnu_mode_dvd_full, "mnu_mode_case_5", {}, Check::yes);
    mnu_mode_case_7 = add_item(mnu_mode_dvd_full, "mnu_mode_case_7", {}, Check::yes);
    mnu_mode_case_logic = add_item(mnu_mode_dvd_full, "mnu_mode_case_logic", {}, Check::yes);
    mnu_mode_dvd_no_fold = add_item(mnu_templates, "mnu_mode_dvd_no_fold", {}, Check::yes);
    mnu_mode_dvd_single_fold = add_item(mnu_templates, "mnu_mode_dvd_single_fold", {}, Check::yes);
    mnu_mode_dvd_split = add_menu(mnu_templates, "mnu_mode_dvd_split");
    mnu_mode_dvd_back = add_item(mnu_mode_dvd_split, "mnu_mode_dvd_back", {}, Check::yes);
    mnu_mode_dvd_front = add_item(mnu_mode_dvd_split, "mnu_mode_dvd_front", {}, Check::yes);
    mnu_dvd_text = add_item(mnu_templates, "mnu_dvd_text", {}, Check::yes);
    mnu_mode_mini_case = add_item(mnu_templates, "mnu_mode_mini_case", {}, Check::yes);
    mnu_mode_vhs_full = add_item(mnu_templates, "mnu_mode_vhs_full", {}, Check::yes);
    mnu_mode_zip_case = add_item(mnu_templates, "mnu_mode_zip_case", {}, Check::yes);

    mnu_view = add_top_menu(this, "mnu_view");
    mnu_download = add_menu(mnu_view, "mnu_download");
    mnu_down_cd = add_menu(mnu_download, "mnu_down_cd");
    mnu_down_cd->setTitle(QStringLiteral("DISC LABELS"));
    mnu_down_ctype = add_section_items(mnu_down_cd, "mnu_down_ctype",
                                       {"DREAMCAST", "MOVIE", "PC", "PSX", "PSX2", "VCD", "XBOX"});
    mnu_down_dvd = add_menu(mnu_download, "mnu_down_dvd");
    mnu_down_dvd->setTitle(QStringLiteral("DVD COVERS"));
    // MOVIE has to stay the second entry: the load checks entry 1 of this array when no caption
    // matches the saved section.
    mnu_down_dtype = add_section_items(mnu_down_dvd, "mnu_down_dtype", {"AUDIO", "MOVIE", "PC", "PSX2", "XBOX"});
    mnu_down_jewel = add_menu(mnu_download, "mnu_down_jewel");
    mnu_down_jewel->setTitle(QStringLiteral("JEWEL COVERS"));
    mnu_down_jtype = add_section_items(mnu_down_jewel, "mnu_down_jtype",
                                       {"AUDIO", "DREAMCAST", "PC", "PSX", "VCD", "XBOX"});
    mnu_logs = add_item(mnu_view, "mnu_logs", {}, Check::yes);
    // Its check mark serves as the Multi-Print state for both Cover Tool guards further down.
    mnu_multiprint = add_item(mnu_view, "mnu_multiprint", {}, Check::yes);
    mnu_mupload = add_item(mnu_view, "mnu_mupload", {}, Check::yes);
    mnu_view->addSeparator();
    mnu_history = add_item(mnu_view, "mnu_history");
    // Created in every case; load_frm_main hides it when the No_Statistics setting is on.
    mnu_zendrastats = add_item(mnu_view, "mnu_zendrastats");
    mnu_view->addSeparator();
    mnu_refresh = add_item(mnu_view, "mnu_refresh", Qt::Key_F5);

    mnu_format = add_top_menu(this, "mnu_format");
    mnu_cutlines = add_item(mnu_format, "mnu_cutlines", {}, Check::yes);
    mnu_foldlines = add_item(mnu_format, "mnu_foldlines", {}, Check::yes);

    mnu_tools = add_top_menu(this, "mnu_tools");
    mnu_image_tool = add_item(mnu_tools, "mnu_image_tool", Qt::Key_F8);
    // The Cover Tool is not offered while Multi-Print is on.
    connect(mnu_tools, &QMenu::aboutToShow, this, [this] { mnu_image_tool->setEnabled(!mnu_multiprint->isChecked()); });
    // The test is repeated here because F8 triggers the action without opening the Tools menu, so
    // aboutToShow may not have run since Multi-Print was switched on.
    connect(mnu_image_tool, &QAction::triggered, this, [this] {
        if (!mnu_multiprint->isChecked()) platform::show_image_tool();
    });
    mnu_template_builder = add_item(mnu_tools, "mnu_template_builder");
    // Set here because load_form_language has no row for this item.
    mnu_template_builder->setText(QStringLiteral("Template_Builder"));
    mnu_tools->addSeparator();
    mnu_search = add_item(mnu_tools, "mnu_search", Qt::Key_F2);
    mnu_upload = add_item(mnu_tools, "mnu_upload", Qt::Key_F3);
    mnu_needed = add_item(mnu_tools, "mnu_needed");
    mnu_tools->addSeparator();
    mnu_options = add_item(mnu_tools, "mnu_options", Qt::Key_F4);
    mnu_file_associations = add_item(mnu_tools, "mnu_file_associations");

    mnu_help = add_top_menu(this, "mnu_help");
    mnu_contents = add_item(mnu_help, "mnu_contents", Qt::Key_F12);
    mnu_help->addSeparator();
    mnu_novarel = add_item(mnu_help, "mnu_novarel", Qt::Key_F6);
    mnu_help->addSeparator();
    mnu_homepage = add_item(mnu_help, "mnu_homepage");
    mnu_support = add_item(mnu_help, "mnu_support");
    mnu_help->addSeparator();
    // load_form_language may set this caption twice: first the language's text, then a fixed one
    // when the application's display name calls for it.
    mnu_about = add_item(mnu_help, "mnu_about");
}

}  // namespace tarvex
