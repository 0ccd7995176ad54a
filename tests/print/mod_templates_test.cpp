#include "print/mod_templates.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace tarvex;

namespace {

// Appends a template with only its name (and a marker in the spare columns,
// which must move and blank with their row).
void add_named(template_type type, const QString& name) {
    int16_t& count = template_count(type);
    ++count;
    template_row& row = template_table(type)[size_t(count)];
    row[col_Template_Name] = name;
    row[col_TopX1] = name + "-x";
    row[col_section] = QString::number(count);
    row[col_spare2] = name + "-spare";
}

QStringList names_in_use(template_type type) {
    QStringList names;
    for (int row = 1; row <= template_count(type); ++row)
        names << template_table(type)[size_t(row)][col_Template_Name];
    return names;
}

bool row_blank(template_type type, int row) {
    for (const QString& cell : template_table(type)[size_t(row)])
        if (!cell.isEmpty()) return false;
    return true;
}

}  // namespace

TEST(TemplateFamilies, NamesOfEachFamily) {
    struct Case {
        template_type type;
        const char* type_value;
        const char* paper_key;
        const char* keyword;
        const char* cover_type;
    };
    const std::vector<Case> cases = {
        {template_type::Disc, "Disc_Template", "Disc_Paper", "DISC", "CD\\DVD Disc Label"},
        {template_type::DVD, "DVD_Template", "DVD_Paper", "DVD", "DVD Split Cover (Spline w/ Back)"},
        {template_type::Inlay, "Inlay_Template", "Inlay_Paper", "IN-Lay", "DVD Single Fold In-Lay"},
        {template_type::Jewel, "Jewel_Template", "Jewel_Paper", "VCD CD JEWEL", "CD\\VCD Jewel Case"},
        {template_type::MiniDisc_Jewel, "MiniDisc_Jewel_Template", "MiniDisc_Jewel_Paper", "MiniDisc",
         "Mini-Disc Case"},
        {template_type::VHS, "VHS_Template", "VHS_Paper", "VHS", "VHS Full Cover"},
        {template_type::ZipDisc, "ZipDisc_Template", "ZipDisc_Paper", "ZipDisc", "ZIP Disc Case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type_value);
        EXPECT_STREQ(family_info(c.type).type_value, c.type_value);
        EXPECT_STREQ(family_info(c.type).paper_key, c.paper_key);
        EXPECT_EQ(family_by_keyword(QString::fromLatin1(c.keyword)), c.type);
        EXPECT_EQ(family_by_type_value(QString::fromLatin1(c.type_value)), c.type);
        EXPECT_EQ(family_of_cover_type(QString::fromLatin1(c.cover_type)), c.type);
    }
    for (const char* none : {"In-Lay", "disc", "Disc_template", "", "DVD Text Cover", "Mini-Disc Label"}) {
        EXPECT_FALSE(family_by_keyword(QString::fromLatin1(none))) << none;
        EXPECT_FALSE(family_by_type_value(QString::fromLatin1(none))) << none;
        EXPECT_FALSE(family_of_cover_type(QString::fromLatin1(none))) << none;
    }
}

TEST(DeleteTemplate, MovesTheLastRowIntoTheGap) {
    struct Case {
        std::vector<QString> before;
        QString name;
        bool removed;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, "C", true, {"A", "B"}},       // last row: only blanked
        {{"A", "B", "C"}, "A", true, {"C", "B"}},       // middle/first: last moves up
        {{"A", "B", "A"}, "A", true, {"A", "B"}},       // duplicates: the first goes
        {{"A"}, "A", true, {}},                          // the only template
        {{"A", "B", "C"}, "a", false, {"A", "B", "C"}},  // letter case matters
        {{"A", "B", "C"}, "", false, {"A", "B", "C"}},
        {{"A", "", "C"}, "", true, {"A", "C"}},          // an empty name finds an empty name
        {{"A", "B"}, "A ", false, {"A", "B"}},
    };
    for (const Case& c : cases) {
        template_state() = {};  // each case starts from empty tables
        for (const QString& n : c.before) add_named(template_type::Inlay, n);
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(delete_template("IN-Lay", c.name), c.removed);
        EXPECT_EQ(names_in_use(template_type::Inlay), c.after);
        const int old_count = int(c.before.size());
        if (c.removed) {
            EXPECT_TRUE(row_blank(template_type::Inlay, old_count));
            // The moved row took all its columns along, the spare ones too.
            for (int row = 1; row <= template_count(template_type::Inlay); ++row) {
                const template_row& r = template_table(template_type::Inlay)[size_t(row)];
                EXPECT_EQ(r[col_TopX1], r[col_Template_Name] + "-x");
                EXPECT_EQ(r[col_spare2], r[col_Template_Name] + "-spare");
            }
        }
    }
}

TEST(DeleteTemplate, WorksForEveryKeywordAndOnlyInItsOwnFamily) {
    for (const auto& f : template_families()) {
        add_named(f.type, "Same");
        add_named(f.type, "Other");
    }
    for (const auto& f : template_families()) {
        SCOPED_TRACE(f.keyword);
        EXPECT_TRUE(delete_template(QString::fromLatin1(f.keyword), "Same"));
        EXPECT_EQ(names_in_use(f.type), QStringList{"Other"});
    }
    EXPECT_FALSE(delete_template("In-Lay", "Other"));
    EXPECT_FALSE(delete_template("VCD CD Jewel", "Other"));
    EXPECT_EQ(template_count(template_type::Jewel), 1);
}

TEST(DeleteTemplate, FullFamilyAndUnknownNameChangesNothing) {
    for (int i = 1; i <= template_max_rows; ++i) add_named(template_type::DVD, QString::number(i));
    EXPECT_FALSE(delete_template("DVD", "101"));
    EXPECT_EQ(template_count(template_type::DVD), 100);
    EXPECT_TRUE(delete_template("DVD", "100"));
    EXPECT_EQ(template_count(template_type::DVD), 99);
    EXPECT_TRUE(row_blank(template_type::DVD, 100));
}

TEST(ClearTemplateTables, BlanksEveryCellAndKeepsCounts) {
    for (const auto& f : template_families()) {
        add_named(f.type, "T");
        // A stale row above the count is blanked as well.
        template_table(f.type)[100][col_spare1] = "stale";
    }
    clear_template_tables();
    for (const auto& f : template_families()) {
        EXPECT_EQ(template_count(f.type), 1) << f.keyword;
        for (int row = 1; row <= template_max_rows; ++row) ASSERT_TRUE(row_blank(f.type, row)) << row;
    }
}

TEST(TemplateNumbers, InchesFailOnTextThatIsNoNumber) {
    struct Case {
        QString text;
        std::optional<double> inches;
    };
    const std::vector<Case> cases = {
        {"4.75", 4.75}, {"4,75", 4.75}, {" 5 ", 5.0}, {"-0.5", -0.5}, {"0.00", 0.0},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1.234,5", std::nullopt}, {"4.75in", std::nullopt},
        {"1,000.5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(template_inches(c.text), c.inches) << c.text.toStdString();
}

TEST(TemplateNumbers, WrittenWithTwoDecimalsAndAPoint) {
    struct Case {
        QString cell;
        QString written;
    };
    const std::vector<Case> cases = {
        {"5", "5.00"},       {"4.756", "4.76"}, {"4,75", "4.75"},  {"4.754", "4.75"},
        {"2.675", "2.68"},   {"0.005", "0.01"}, {"0.0049", "0.00"}, {"-0.001", "0.00"},
        {"-1.5", "-1.50"},   {"12", "12.00"},   {"1e2", "100.00"}, {"abc", "abc"},
        {"", ""},            {"4.75 x", "4.75 x"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_template_number(c.cell), c.written) << c.cell.toStdString();
}

TEST(TemplateRecord, RowAndRecordMapColumnByColumn) {
    const template_record rec{"Name", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "A4, 210 x 297 mm", "True"};
    set_template_row(template_type::Jewel, 3, rec);
    const template_row& row = template_table(template_type::Jewel)[3];
    EXPECT_EQ(row[col_Height2], "7");
    EXPECT_EQ(row[col_Circle2], "10");
    EXPECT_EQ(row[col_Certified], "True");
    const template_record back = template_row_record(template_type::Jewel, 3);
    EXPECT_EQ(back.Width2, "8");
    EXPECT_EQ(back.Paper_Size, "A4, 210 x 297 mm");
    EXPECT_TRUE(template_row_record(template_type::Jewel, 0).Template_Name.isEmpty());
    EXPECT_TRUE(template_row_record(template_type::Jewel, 101).Template_Name.isEmpty());
    // Searches stop at the count: row 3 is not in use yet.
    EXPECT_FALSE(find_template(template_type::Jewel, "Name"));
    template_count(template_type::Jewel) = 3;
    EXPECT_EQ(find_template(template_type::Jewel, "Name"), 3);
}
