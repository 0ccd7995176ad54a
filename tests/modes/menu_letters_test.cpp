#include "foundation/mod_languages.h"
#include "support/alt_letters.h"
#include "shell/frm_main.h"
#include "support/test_env.h"

#include <QMenuBar>
#include <gtest/gtest.h>

// Alt and a letter opens one menu of the main window's bar, and one item of
// an open menu, in every language of the shipped language file.
TEST(MainWindowMenus, EachAltLetterOpensOneThingInEveryLanguage) {
    testing_support::TestPlaces places;
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    tarvex::load_languages();
    tarvex::frm_main form;
    const tarvex::LanguageState& s = tarvex::language_state();
    ASSERT_GE(s.language_count, 1);
    for (int i = 0; i <= s.language_count; ++i) {
        tarvex::language_state().current_language = s.language_list[size_t(i)];
        form.load_form_language();
        const QStringList twice = testing_support::duplicate_mnemonics(form.menuBar());
        EXPECT_TRUE(twice.isEmpty()) << s.language_list[size_t(i)].toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
    }
    tarvex::reset_languages();
}
