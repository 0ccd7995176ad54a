#include "foundation/mod_languages.h"
#include "modes/mode_table.h"
#include "modes_fixture.h"
#include "support/test_env.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tarvex;
using namespace modes_testing;

namespace {

// The main window in each cover type, without a module and with the
// multi-print and download modules, in each shipped language. The pictures
// are kept when TARVEX_SCREENSHOT_DIR names a folder; the test checks that
// every shown control lies inside the client area.
class LayoutScreens : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        const QString shipped = places.program_dir() + QStringLiteral("/language.dat");
        QFile::remove(shipped);
        ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"), shipped));
        reset_languages();
    }
    void TearDown() override {
        reset_languages();
        ModesTest::TearDown();
    }

    // The window in a cover type with the modules on or off, as the user leaves it.
    void show_mode(QAction* frm_main::*item, bool multi_print, bool download, bool upload) {
        (window.get()->*item)->trigger();
        program_settings().multi_print_on = multi_print;
        program_settings().download_module_on = download;
        module_state().multi_upload_on = upload;
        tarvex::apply_settings();
        QCoreApplication::processEvents();
    }

    void expect_inside_client(const std::string& where) {
        const QRect client = window->client()->rect();
        for (QWidget* w : window->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // An empty label shows nothing, wherever it stands.
            const auto* label = qobject_cast<QLabel*>(w);
            if (w->isVisible() && !(label && label->text().isEmpty())) {
                EXPECT_TRUE(client.contains(w->geometry())) << where << ": " << w->objectName().toStdString();
            }
        }
    }
};

struct Module {
    const char* name;
    bool multi_print, download, upload;
};

// A caption that fits its button, with the frame's margins left free.
bool fits(const QPushButton* button) {
    return button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - 8;
}

}  // namespace

TEST_F(LayoutScreens, EveryCoverTypeWithAndWithoutAModule) {
    window->show();
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QLatin1String(language);
        window->load_form_language();
        for (const mode_menu_item& item : mode_menu_items()) {
            for (const Module m : {Module{"none", false, false, false}, Module{"multiprint", true, false, false},
                                   Module{"download", false, true, false}, Module{"upload", true, false, true}}) {
                show_mode(item.item, m.multi_print, m.download, m.upload);
                const std::string where = std::string(item.name) + " " + m.name + " " + language;
                expect_inside_client(where);
                for (const QPushButton* button : {window->cmd_print, window->cmd_download, window->cmd_reverse})
                    EXPECT_TRUE(fits(button)) << where << ": " << button->text().toStdString();
                testing_support::keep_screenshot(
                    window.get(), QStringLiteral("%1_%2_%3").arg(QLatin1String(item.name), QLatin1String(m.name),
                                                                 QLatin1String(language)));
            }
        }
    }
}

// A window made larger shows the cover and the panel larger, centred, with
// the status bar along the bottom; the layout keeps its own numbers.
TEST_F(LayoutScreens, ALargerWindowScalesItsContent) {
    language_state().current_language = QStringLiteral("Deutsch");
    window->load_form_language();
    program_settings().multi_print_on = true;
    window->mnu_mode_case_1->trigger();
    window->show();
    QCoreApplication::processEvents();
    const QRect list_before = window->lst_multi->geometry();
    window->resize(window->width() * 3 / 2, window->height() * 3 / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->window_width_twips(), 13200);
    EXPECT_GT(window->lst_multi->width(), list_before.width() * 5 / 4);
    EXPECT_EQ(window->stbar1->geometry().bottom(), window->client()->height() - 1);
    EXPECT_EQ(window->stbar1->width(), window->client()->width());
    expect_inside_client("enlarged");
    testing_support::keep_screenshot(window.get(), QStringLiteral("enlarged_multiprint"));
}

// The caption above the cover names the cover type and the case type whole, in
// every cover type after every case type and in both languages: on one line,
// or on two broken between the two names, each line within the label.
TEST_F(LayoutScreens, TheModeCaptionIsNeverCut) {
    window->show();
    for (const char* language : {"English", "Deutsch"}) {
        language_state().current_language = QLatin1String(language);
        window->load_form_language();
        for (const mode_menu_item& case_item : mode_menu_items()) {
            if (case_item.case_index < 0) continue;
            for (const mode_menu_item& item : mode_menu_items()) {
                if (item.case_index >= 0 && &item != &case_item) continue;
                for (const bool upload : {false, true}) {
                    (window.get()->*case_item.item)->trigger();
                    show_mode(item.item, upload, false, upload);
                    const ProgramSettings& s = program_settings();
                    const std::string where = std::string(case_item.name) + " " + item.name + " " + language +
                                              (upload ? " upload" : "");
                    const QLabel* label = window->lbl_mode;
                    // Some cover types switch the upload module off again.
                    const bool uploading = s.multi_print_on && module_state().multi_upload_on;
                    const QString whole = (uploading ? get_text(1010) : s.Mode) + QStringLiteral("  ") + s.Case_Type;
                    QString shown = label->text();
                    EXPECT_EQ(shown.replace(u'\n', QStringLiteral("  ")), whole) << where;
                    const QStringList lines = label->text().split(u'\n');
                    for (const QString& line : lines)
                        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                            << where << ": " << line.toStdString();
                    EXPECT_LE(int(lines.size()) * label->fontMetrics().lineSpacing(), label->contentsRect().height())
                        << where;
                    if (lines.size() > 1 && QLatin1String(item.name) == QLatin1String("mnu_mode_dvd_back"))
                        testing_support::keep_screenshot(
                            window.get(), QStringLiteral("mode_caption_%1_%2").arg(QLatin1String(case_item.name),
                                                                                 QLatin1String(language)));
                }
            }
        }
    }
}
