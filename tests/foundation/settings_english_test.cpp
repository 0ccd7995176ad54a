#include "settings_test_support.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;

// With an English row in the cover-language table the English setting is that
// row's flag, so a save (which writes the row) and a new start keep it.
TEST(SettingsEnglish, FollowsTheEnglishRowAndSurvivesASave) {
    struct Case {
        const char* what;
        QStringList languages;  // the [Languages] lines
        bool english;
    };
    const Case cases[] = {
        {"no English line, German chosen", {"German=True"}, false},
        {"English line that is no Boolean", {"English=maybe", "German=True"}, false},
        {"English as a number", {"English=1"}, true},
        {"English False", {"English=False", "German=True"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestPlaces places;
        SettingsSandbox box;
        secure_state().settings_text = crlf_lines(QStringList{"[Languages]"} + c.languages + QStringList{""});
        read_settings();
        EXPECT_EQ(program_settings().English, c.english);
        EXPECT_EQ(box.rows()[0].flag, c.english ? "True" : "False");

        const QString saved = settings_text_for(program_settings(), box.rows());
        SettingsSandbox again;
        secure_state().settings_text = saved;
        read_settings();
        EXPECT_EQ(program_settings().English, c.english) << "after a save";
    }
}
