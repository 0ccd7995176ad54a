#include "modes_fixture.h"
#include "print/frm_preview.h"

using namespace tarvex;
using namespace modes_testing;

namespace {

// The pictures the window holds before the switch, by the cover type that holds them.
struct Held {
    const char* mode;
    int pictures;  // 0 none; 1 red; 2 red and blue (a two-part cover: red left, blue right)
    bool reversed = false;  // the parts swapped afterwards
};

struct Carry {
    const char* name;
    Held from;
    const char* to;  // Mode set as the download-section and module menus set it, then the settings applied
    // full / left / right picture colours afterwards ("none" when empty)
    const char* full;
    const char* left;
    const char* right;
    bool full_shown, left_shown, right_shown;
    int next_part;
    bool two_part;
    bool reverse;
};

const Carry carries[] = {
    {"whole picture goes to VHS", {"DVD Full Cover", 1}, "VHS Full Cover", "red", "none", "none", true, false, false,
     1, false, false},
    {"whole picture becomes the left part", {"DVD Full Cover", 1}, "DVD Split Cover (Spline w/ Back)", "none", "red",
     "none", false, true, false, 2, true, true},
    {"whole picture into the Mini-Disc Label", {"VHS Full Cover", 1}, "Mini-Disc Label", "red", "none", "none", true,
     false, false, 2, true, true},
    {"jewel parts applied again", {"CD\\VCD Jewel Case", 2}, "CD\\VCD Jewel Case", "none", "red", "blue", false, true,
     true, 1, true, true},
    {"jewel parts go to a split cover", {"CD\\VCD Jewel Case", 2}, "DVD Split Cover (Spline w/ Front)", "none", "red",
     "blue", false, true, true, 1, true, true},
    {"a lone right part goes to a split cover", {"CD\\VCD Jewel Case", 1}, "DVD Split Cover (Spline w/ Front)",
     "none", "none", "red", false, false, true, 1, true, true},
    {"a lone left part goes to a split cover", {"CD\\VCD Jewel Case", 1, true}, "DVD Split Cover (Spline w/ Front)",
     "none", "red", "none", false, true, false, 2, true, true},
    {"a lone right part goes to the disc label", {"CD\\VCD Jewel Case", 1}, "CD\\DVD Disc Label", "none", "none",
     "red", false, false, true, 1, true, true},
    {"a lone left part goes to the disc label", {"CD\\VCD Jewel Case", 1, true}, "CD\\DVD Disc Label", "none", "red",
     "none", false, true, false, 2, true, true},
    {"split parts go to the jewel case", {"DVD Split Cover (Spline w/ Back)", 2}, "CD\\VCD Jewel Case", "none", "red",
     "blue", false, true, true, 1, true, true},
    {"whole picture does not go to the jewel case", {"VHS Full Cover", 1}, "CD\\VCD Jewel Case", "none", "none",
     "none", false, false, false, 2, true, true},
    {"whole picture does not go to the disc label", {"DVD Full Cover", 1}, "CD\\DVD Disc Label", "none", "none",
     "none", false, false, false, 2, true, true},
    {"parts do not go to a whole cover", {"DVD Split Cover (Spline w/ Back)", 2}, "VHS Full Cover", "none", "none",
     "none", false, false, false, 1, false, false},
    {"single fold hands its picture to no fold", {"DVD Single Fold In-Lay", 1}, "DVD No Fold In-Lay", "red", "none",
     "none", true, false, false, 1, false, false},
    {"no fold applied again keeps its picture", {"DVD No Fold In-Lay", 1}, "DVD No Fold In-Lay", "red", "none",
     "none", true, false, false, 1, false, false},
    {"VHS does not hand its picture to an in-lay", {"VHS Full Cover", 1}, "DVD Single Fold In-Lay", "none", "none",
     "none", false, false, false, 1, false, false},
    {"whole picture goes to the ZIP case", {"VHS Full Cover", 1}, "ZIP Disc Case", "red", "none", "none", true,
     false, false, 1, false, false},
    {"whole picture goes to the Mini-Disc case", {"DVD Single Fold In-Lay", 1}, "Mini-Disc Case", "red", "none",
     "none", true, false, false, 1, false, false},
};

class ModeSwitch : public ModesTest {
protected:
    // Brings the window to `held.mode` and opens the pictures into it.
    void hold(const Held& held) {
        program_settings().Mode = QStringLiteral("DVD Full Cover");
        apply_settings();
        program_settings().Mode = QLatin1String(held.mode);
        apply_settings();
        clear_current_cover();
        apply_settings();
        // An empty two-part cover takes the right part first.
        if (held.pictures == 2) open_new(QStringLiteral("second.jpg"), blue);
        if (held.pictures >= 1) open_new(QStringLiteral("first.jpg"), red);
        if (held.reversed) reverse_parts();
    }
};

TEST_F(ModeSwitch, PicturesCarryOverByTheTable) {
    for (const Carry& row : carries) {
        SCOPED_TRACE(row.name);
        hold(row.from);
        ProgramSettings& s = program_settings();
        s.Save_Printer = true;
        s.Mode = QLatin1String(row.to);
        apply_settings();

        const CoverState& c = cover_state();
        EXPECT_EQ(colour_of(c.pictures.img_full), row.full);
        EXPECT_EQ(colour_of(c.pictures.img_left), row.left);
        EXPECT_EQ(colour_of(c.pictures.img_right), row.right);
        EXPECT_EQ(shown(window->pic_full), row.full_shown);
        EXPECT_EQ(shown(window->pic_left), row.left_shown);
        EXPECT_EQ(shown(window->pic_right), row.right_shown);
        EXPECT_FALSE(shown(window->picX));
        EXPECT_EQ(c.next_part, row.next_part);
        EXPECT_EQ(mode_state().two_part_mode, row.two_part);
        EXPECT_EQ(window->cmd_reverse->isEnabled(), row.reverse);
        EXPECT_EQ(mode_state().applied_mode, QLatin1String(row.to));
        // A new cover type shows the print dialog again; the same type keeps the saved set-up.
        EXPECT_EQ(s.Save_Printer, QLatin1String(row.from.mode) == QLatin1String(row.to));
        s.Save_Printer = true;
        apply_settings();
        EXPECT_TRUE(s.Save_Printer);
    }
}

// The next picture opened after a whole picture became the left part fills the right part.
TEST_F(ModeSwitch, TheNextPictureFillsTheRightPart) {
    hold({"DVD Full Cover", 1});
    program_settings().Mode = QStringLiteral("DVD Split Cover (Spline w/ Back)");
    apply_settings();
    open_new(QStringLiteral("back.jpg"), blue);
    EXPECT_EQ(colour_of(cover_state().pictures.img_left), "red");
    EXPECT_EQ(colour_of(cover_state().pictures.img_right), "blue");
    EXPECT_TRUE(shown(window->pic_right));
    EXPECT_EQ(cover_state().next_part, 1);
}

// A DVD full cover that arrives without a case type (as the download menus set
// it) takes the first case type with its item and paper class.
TEST_F(ModeSwitch, ADvdFullCoverWithoutCaseTypeTakesTheFirst) {
    window->mnu_mode_jewel->trigger();
    ProgramSettings& s = program_settings();
    s.Mode = QStringLiteral("DVD Full Cover");
    s.Case_Type.clear();
    apply_settings();
    EXPECT_EQ(s.Case_Type, "1 or 2 Disc Case");
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_case_1"});
    EXPECT_EQ(cover_state().mode_paper_class, 1);
}

// Code that sets a DVD full cover outside the menu shows the case type the
// settings hold, with its paper class.
TEST_F(ModeSwitch, TheCheckedItemFollowsTheCaseType) {
    ProgramSettings& s = program_settings();
    s.Mode = QStringLiteral("DVD Full Cover");
    s.Case_Type = QStringLiteral("4 or 5 Disc Case");
    show_current_mode();
    EXPECT_EQ(checked_mode_items(), QStringList{"mnu_mode_case_5"});
    EXPECT_EQ(cover_state().mode_paper_class, 3);
}

// Applying the settings again keeps a drawn text cover and its caption; only
// another cover type before it starts a fresh one on the stock picture.
TEST_F(ModeSwitch, ATextCoverKeepsWhatWasDrawn) {
    window->mnu_dvd_text->trigger();
    const QImage stock = cover_state().pictures.picX;
    window->txt_caption->setText(QStringLiteral("SUMMER 2026"));
    emit window->txt_caption->returnPressed();
    const QImage drawn = cover_state().pictures.picX;
    ASSERT_NE(drawn, stock);
    apply_settings();
    EXPECT_EQ(cover_state().pictures.picX, drawn);
    EXPECT_EQ(window->txt_caption->text(), "SUMMER 2026");
    EXPECT_TRUE(shown(window->picX));
    keep_screenshot(QStringLiteral("text_cover"));

    window->mnu_mode_vhs_full->trigger();
    EXPECT_TRUE(cover_state().pictures.picX.isNull());
    EXPECT_FALSE(shown(window->picX));
    window->mnu_dvd_text->trigger();
    EXPECT_EQ(cover_state().pictures.picX, stock);
}

// A preview shows the page of the cover type it was opened for: another type
// closes it, as it closes the print window.
TEST_F(ModeSwitch, AnotherCoverTypeClosesThePreview) {
    window->mnu_mode_jewel->trigger();
    ASSERT_NE(show_preview(), nullptr);
    window->mnu_mode_disc->trigger();
    print_testing::let_unloaded_windows_go();
    EXPECT_EQ(preview_window(), nullptr);
}

TEST_F(ModeSwitch, TheChangeIsLoggedWithItsCaseType) {
    window->mnu_mode_case_3->trigger();
    window->mnu_mode_jewel->trigger();
    EXPECT_EQ(log_lines_with(QStringLiteral("T1003")),
              QStringList({"T1003:  \"DVD Full Cover\" \"3 Disc Case\"", "T1003:  \"CD\\VCD Jewel Case\" \"3 Disc Case\""}));
    reset_log();
    program_settings().Case_Type.clear();
    apply_mode_change();
    EXPECT_EQ(log_lines_with(QStringLiteral("T1003")), QStringList{"T1003:  \"CD\\VCD Jewel Case\""});
}

// Emptying the cover leaves row 0 and the size column of the queue; the window
// hides what it showed of the cover.
TEST_F(ModeSwitch, ClearingTheCoverEmptiesTitlesAndPathsOfTheQueue) {
    window->mnu_mode_jewel->trigger();
    open_new(QStringLiteral("left.jpg"), red);
    CoverQueueState& q = cover_queue_state();
    for (int row = 0; row <= cover_queue_rows; ++row) {
        q.cover_queue[size_t(row)] = {QStringLiteral("t%1").arg(row), QStringLiteral("p"), QStringLiteral("s")};
        q.cover_queue_spare[size_t(row)] = q.cover_queue[size_t(row)];
    }
    q.count = cover_queue_rows;
    window->multi_progress->setRange(0, 10);
    window->multi_progress->setValue(7);
    window->lbl_status->setText(QStringLiteral("busy"));
    reset_log();

    clear_current_cover();
    EXPECT_EQ(q.count, 0);
    for (const CoverQueueTable* table : {&q.cover_queue, &q.cover_queue_spare}) {
        EXPECT_EQ((*table)[0][column_title], "t0");
        EXPECT_EQ((*table)[0][column_path], "p");
        for (int row = 1; row <= cover_queue_rows; ++row) {
            ASSERT_TRUE((*table)[size_t(row)][column_title].isEmpty()) << row;
            ASSERT_TRUE((*table)[size_t(row)][column_path].isEmpty()) << row;
            ASSERT_EQ((*table)[size_t(row)][column_extra], "s") << row;
        }
    }
    EXPECT_FALSE(shown(window->pic_left));
    EXPECT_EQ(window->multi_progress->value(), 0);
    EXPECT_TRUE(window->lbl_status->text().isEmpty());
    EXPECT_TRUE(cover_state().picture_path_1.isEmpty());
    EXPECT_EQ(log_lines_with(QStringLiteral("T1002")).size(), 1);
}

}  // namespace
