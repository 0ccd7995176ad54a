/*
 * Saves one DVD template row, clears the tables and loads the file again, expecting the cells the
 * save left behind. Saving may itself change a cell, so each case first checks the table after the
 * save and only then compares the reloaded row with that copy.
 */
#include "platform/dialogs_scripted.h"
#include "platform/ini_reader.h"
#include "print/mod_templates.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

struct RoundTrip {
    // Template state outlives a single case, so each run starts by resetting it.
    RoundTrip() { template_state() = {}; }
    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;
};

QString& cell(int col) { return template_table(template_type::DVD)[1][size_t(col)]; }

}  // namespace

// Whatever a template holds, saving and reading the file again gives the
// tables back as the save left them.
TEST(TemplatesDatRoundTrip, TextsAndNumbersReadBackAsWritten) {
    const QString long_name = QString(300, u'n');
    struct Case {
        const char* what;
        QString name;
        QString top_x;
        QString kept_name;  // what the table holds after the save
        QString kept_top_x;
    };
    // A number is rewritten with two decimals, so 1 becomes 1.00, but 1e251 takes exponent form
    // while 9.99e250 is still written out in full. Quoted number text stays as typed. In a name,
    // CR LF becomes two blanks, one for each character.
    const Case cases[] = {
        {"quoted name", "\"Quoted\"", "1", "\"Quoted\"", "1.00"},
        {"doubly quoted name", "\"\"x\"\"", "1", "\"\"x\"\"", "1.00"},
        {"blanks at both ends", "  padded ", "1", "  padded ", "1.00"},
        {"a lone quote", "\"", "1", "\"", "1.00"},
        {"quote at one end only", "\"open", "1", "\"open", "1.00"},
        {"line breaks", "a\r\nb", "1", "a  b", "1.00"},
        {"a lone carriage return, which ends no line", "a\rb\r", "1", "a\rb\r", "1.00"},
        {"longer than the reader keeps", long_name, "1", QString(platform::profile_value_max, u'n'), "1.00"},
        {"1e251", "n", "1e251", "n", "1e+251"},
        {"-1e251", "n", "-1e251", "n", "-1e+251"},
        {"9.99e250", "n", "9.99e250", "n", QLocale::c().toString(9.99e250, 'f', 2)},
        {"quoted number text", "n", "\" 2 \"", "n", "\" 2 \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip run;
        template_count(template_type::DVD) = 1;
        set_template_row(template_type::DVD, 1,
                         {c.name, c.top_x, "2", "3", "4", "", "", "", "", "", "", " 8 1/2 x 11 ", "\"True\""});
        ASSERT_TRUE(save_templates_dat());
        EXPECT_EQ(cell(col_Template_Name), c.kept_name);
        EXPECT_EQ(cell(col_TopX1), c.kept_top_x);
        // Copied before the tables are cleared, since cell() refers to the live table.
        const template_row saved = template_table(template_type::DVD)[1];

        clear_template_tables();
        ASSERT_TRUE(load_templates_dat());
        ASSERT_EQ(template_count(template_type::DVD), 1);
        for (int col : {col_Template_Name, col_TopX1, col_TopY1, col_Height1, col_Width1, col_Paper_Size, col_Certified})
            EXPECT_EQ(cell(col), saved[size_t(col)]) << "column " << col;
    }
}
