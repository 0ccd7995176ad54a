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

    void expect_inside_client(const std::string& where) {
        const QRect client = window->client()->rect();
        for (QWidget* w : window->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // An empty label shows nothing, wherever it stands.
            const auto* label = qobject_cast<QLabel*>(w);
            if (w->isVisible() && !(label && label->text().isEmpty()))
                EXPECT_TRUE(client.contains(w->geometry())) << where << ": " << w->objectName().toStdString();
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
                (window.get()->*item.item)->trigger();
                program_settings().multi_print_on = m.multi_print;
                program_settings().download_module_on = m.download;
                main_window_state().multi_upload_on = m.upload;
                tarvex::apply_settings();
                QCoreApplication::processEvents();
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
