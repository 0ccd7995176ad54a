#include "print/cover_type.h"

#include <gtest/gtest.h>

using namespace tarvex;

TEST(CoverTypes, EveryRowIsFoundByItsStoredTextInEnumOrder) {
    int index = 0;
    for (const cover_type_info& row : cover_type_table()) {
        EXPECT_EQ(int(row.type), index++) << row.mode;
        const cover_type_info* found = find_cover_type(mode_text(row.type));
        ASSERT_NE(found, nullptr) << row.mode;
        EXPECT_EQ(found->type, row.type);
    }
    // Stored texts are compared exactly.
    for (const char* unknown : {"", "dvd full cover", "DVD Full Cover ", "CD/VCD Jewel Case"})
        EXPECT_EQ(find_cover_type(QString::fromLatin1(unknown)), nullptr) << unknown;
}

TEST(CoverTypes, PaperAndPictureClassesOfEveryCoverType) {
    struct Case {
        const char* mode;
        const char* case_type;
        int paper;
        int picture;
    };
    for (const Case& c : {Case{"DVD Full Cover", "1 or 2 Disc Case", 1, 0}, Case{"DVD Full Cover", "3 Disc Case", 2, 0},
                          Case{"DVD Full Cover", "4 or 5 Disc Case", 3, 0}, Case{"DVD Full Cover", "6 or 7 Disc Case", 3, 0},
                          Case{"DVD Full Cover", "Case Logic Insert", 1, 0}, Case{"DVD Full Cover", "Shoebox", 1, 0},
                          Case{"DVD Split Cover (Spline w/ Back)", "", 1, 1},
                          Case{"DVD Split Cover (Spline w/ Front)", "", 1, 1}, Case{"DVD No Fold In-Lay", "", 0, 0},
                          Case{"DVD Single Fold In-Lay", "", 1, 0}, Case{"DVD Text Cover", "", 1, 2},
                          Case{"CD\\DVD Disc Label", "", 0, 1}, Case{"CD\\VCD Jewel Case", "", 1, 1},
                          Case{"Mini-Disc Case", "", 0, 0}, Case{"VHS Full Cover", "", 1, 0},
                          Case{"ZIP Disc Case", "", 0, 0}, Case{"Mini-Disc Label", "", 0, 3}, Case{"", "", 0, 3}}) {
        EXPECT_EQ(mode_paper_class_of(QString::fromLatin1(c.mode), QString::fromLatin1(c.case_type)), c.paper) << c.mode << c.case_type;
        EXPECT_EQ(int(image_class_of(QString::fromLatin1(c.mode))), c.picture) << c.mode;
    }
}

TEST(CoverTypes, RoundAndJewelCoversPrintUprightAndOnlyLabelsGoWithoutMarks) {
    for (const cover_type_info& row : cover_type_table()) {
        const bool upright = row.type == cover_type::disc_label || row.type == cover_type::jewel_case;
        EXPECT_EQ(row.orientation == platform::PageOrientation::portrait, upright) << row.mode;
        EXPECT_EQ(row.cuts == cut_rule::none, row.type == cover_type::disc_label) << row.mode;
        // A type without a layout prints from whatever picture it holds.
        EXPECT_EQ(row.layout == nullptr, row.prints == printed_pictures::any) << row.mode;
    }
}

TEST(CoverTypes, EachTypeListsItsFamilyAndTheTextCoverTheDvdOnes) {
    for (const cover_type_info& row : cover_type_table()) {
        SCOPED_TRACE(row.mode);
        const std::optional<template_type> expected =
            row.type == cover_type::dvd_text ? std::optional<template_type>(template_type::DVD) : row.family;
        EXPECT_EQ(listed_template_family(QString::fromLatin1(row.mode)), expected);
    }
    EXPECT_FALSE(cover_type_row(cover_type::dvd_text).family.has_value());  // still nothing remembered for it
    EXPECT_EQ(listed_template_family(u"dvd text cover"), std::nullopt);
}
