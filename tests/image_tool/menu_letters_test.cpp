#include "image_fixture.h"

#include "foundation/mod_languages.h"
#include "support/alt_letters.h"
#include "support/screenshot.h"
#include "support/test_env.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

// With TARVEX_SCREENSHOT_DIR set, pictures of the Edit and Image menus open.
void keep_menus(const QString& language) {
    const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    frm_imgtool window;
    window.mnu_edit->setEnabled(true);
    window.mnu_image->setEnabled(true);
    window.show();
    for (const auto& [menu, name] : {std::pair{window.mnu_edit, "edit"}, std::pair{window.mnu_image, "image"}}) {
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        menu->grab().save(QStringLiteral("%1/image_tool_%2_menu_%3.png").arg(folder, QLatin1String(name), language));
        menu->hide();
    }
    testing_support::keep_screenshot(&window, QStringLiteral("image_tool_menus_") + language);
}

}  // namespace

// Alt and a letter opens one menu of the image tool's bar, and one item of an
// open menu, in every language of the shipped language file.
TEST_F(ImageTool, EachAltLetterOpensOneThingInEveryLanguage) {
    QFile::remove(places.program_dir() + QStringLiteral("/language.dat"));
    ASSERT_TRUE(QFile::copy(testing_support::source_dir() + QStringLiteral("/data/language.dat"),
                            places.program_dir() + QStringLiteral("/language.dat")));
    load_languages();
    const LanguageState& s = language_state();
    ASSERT_GE(s.language_count, 1);
    for (int i = 0; i <= s.language_count; ++i) {
        language_state().current_language = s.language_list[size_t(i)];
        window->form_setup();
        const QStringList twice = testing_support::duplicate_mnemonics(window->menuBar());
        EXPECT_TRUE(twice.isEmpty()) << s.language_list[size_t(i)].toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
        keep_menus(s.language_list[size_t(i)]);
    }
    reset_languages();
}
