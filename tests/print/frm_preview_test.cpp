/*
 * Checks the print preview: the template and paper it opens on, the size of its page and window,
 * the drawing on the page, and the settings it leaves for the next print. Tests fill the shared
 * settings, cover state and template families first, because show_preview() works from them when
 * it is called. It hands back the window already open if there is one, and null when the preview
 * is refused. Passes that need a fresh window therefore close the old one and let it go before the
 * next call.
 */
#include "platform/window_twips.h"
#include "print/cover_type.h"
#include "print/mod_preview.h"
#include "print/preview_page.h"
#include "print/program_layout_services.h"
#include "support/print_world.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

using namespace tarvex;
using namespace print_testing;
using platform::ImageSlot;

namespace {

class PreviewWindow : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        use_template(template_type::DVD, area_template(QStringLiteral("DVD Case")));
        use_template(template_type::MiniDisc_Jewel, area_template(QStringLiteral("Mini")));
        // The remembered jewel template is deliberately not the first row, so a caption that says
        // Case shows the remembered name was looked up rather than the first entry taken.
        set_family(template_type::Jewel, {jewel_template(QStringLiteral("Other")), jewel_template(QStringLiteral("Case"))});
        remembered_template_setting(template_type::Jewel) = QStringLiteral("Case");
    }
    static QStringList entries(const frm_preview& w) {
        QStringList names;
        for (int i = 0; i < w.cmb_papersize->count(); ++i) names << w.cmb_papersize->itemText(i);
        return names;
    }
    static QSizeF page_size(const frm_preview& w) {
        return {w.pic_paper->page().ScaleWidth(), w.pic_paper->page().ScaleHeight()};
    }
    // An unused slot yields a default QRectF, which is empty. Tests can thus compare slots, or
    // call isEmpty(), without first asking whether a picture was placed.
    static QRectF slot_rect(const frm_preview& w, ImageSlot slot) {
        const auto& placed = w.pic_paper->page().slot(slot);
        return placed ? placed->rect : QRectF();
    }
    void choose(frm_preview& w, const QString& paper) {
        w.cmb_papersize->setCurrentIndex(w.cmb_papersize->findText(paper));
        // Qt emits activated() only when the user picks an entry, not on setCurrentIndex(), so the
        // signal is raised by hand. A paper that is not listed would give index -1 here.
        emit w.cmb_papersize->activated(w.cmb_papersize->currentIndex());
    }
};

TEST_F(PreviewWindow, DvdFullCoverOnA4LiesDownInAWindowSizedAroundThePage) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    program_settings().paper_code = 9;
    cover_state().mode_paper_class = 2;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    // Class 2 offers four papers; 8 1/2 x 11 and A5, which class 0 also lists, are left out as too
    // small.
    EXPECT_EQ(entries(*w), QStringList({"11 x 17", "A3, 297 x 420 mm", "8 1/2 x 14", "A4, 210 x 297 mm"}));
    EXPECT_EQ(w->cmb_papersize->currentText(), QStringLiteral("A4, 210 x 297 mm"));
    EXPECT_TRUE(w->cmb_papersize->isEnabled());
    EXPECT_EQ(page_size(*w), QSizeF(6010, 4250));
    // Sized around the largest page of the list (A3, 7000 x 4950), whichever is shown.
    EXPECT_EQ(w->window_width_twips(), 7480);
    EXPECT_EQ(w->window_height_twips(), 6470);
    EXPECT_EQ(w->close_left_twips(), 5990);
    EXPECT_EQ(w->close_top_twips(), 5570);
    // The template the layout draws, the one the print window uses.
    EXPECT_EQ(w->windowTitle(), t(2901) + QStringLiteral("  Template:  DVD Case"));
    EXPECT_EQ(w->lbl_paper_size->text(), t(2902));
    EXPECT_EQ(w->cmd_close->text(), t(2903));
    EXPECT_TRUE(layout_state().preview_mode);
    EXPECT_TRUE(log_lines().contains(QStringLiteral("Show Print Preview")));
    EXPECT_EQ(layout_state().layout_scale, 480);
    // 10.75 x 7.25 inches centred at 480 units per inch.
    EXPECT_EQ(slot_rect(*w, ImageSlot::img_full), QRectF(425, 385, 5160, 3480));
    EXPECT_EQ(program_settings().paper_code, 9);
}

// With a saved set-up the next print takes the family's saved paper: the preview
// opens on it, and a paper chosen there becomes the saved one.
TEST_F(PreviewWindow, PreviewAndNextPrintAgreeOnTemplateAndPaper) {
    ProgramSettings& s = program_settings();
    s.Mode = QStringLiteral("DVD Full Cover");
    // The paper in use, 8 1/2 x 14, differs from the saved 8 1/2 x 11, so the code 1 expected
    // below can only come from the saved set-up.
    s.paper_code = 5;
    s.Save_Printer = true;
    remembered_paper_setting(template_type::DVD) = QStringLiteral("8 1/2 x 11");
    // Class 1 still lists 8 1/2 x 11. With class 2 the saved paper would have no entry to select.
    cover_state().mode_paper_class = 1;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->currentText(), QStringLiteral("8 1/2 x 11"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Template:  DVD Case")));
    EXPECT_EQ(s.paper_code, 1);

    choose(*w, QStringLiteral("A4, 210 x 297 mm"));
    EXPECT_EQ(remembered_paper_setting(template_type::DVD), QStringLiteral("A4, 210 x 297 mm"));
    w->cmd_close->click();
    // This is the step that puts the family's saved paper into use. It must arrive at A4, code 9,
    // chosen in the preview, and not at the 8 1/2 x 11 saved before it.
    EXPECT_TRUE(apply_saved_paper());
    EXPECT_EQ(s.paper_code, 9);

    // Without a saved set-up the preview starts on the paper in use and keeps no saved paper.
    s.Save_Printer = false;
    // The setting is cleared through the returned reference. With no remembered name the caption
    // says Generic, even though the family still holds DVD Case.
    remembered_template_setting(template_type::DVD).clear();
    s.paper_code = 5;
    w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->currentText(), QStringLiteral("8 1/2 x 14"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("Template:  Generic")));
}

// An in-lay preview draws the template named after its cover type when there is
// one, whatever the family remembers: the caption names that one.
TEST_F(PreviewWindow, AnInlayCaptionNamesTheTemplateTheLayoutDraws) {
    // Only the width sets this record apart: 12 x 480 = 5760, against 10.75 x 480 = 5160 for the
    // usual one. The drawn picture thus shows which template was really used, independently of the
    // caption.
    const template_record wide = [] {
        template_record r = area_template(QStringLiteral("Wide"));
        r.Width1 = QStringLiteral("12");
        return r;
    }();
    set_family(template_type::Inlay, {wide, area_template(QStringLiteral("DVD No Fold In-Lay"))});
    program_settings().paper_code = 5;
    struct Case {
        const char* mode;
        const char* caption;
        double width;  // of the drawn picture, 480 units per inch
    };
    for (const Case& c : {Case{"DVD No Fold In-Lay", "DVD No Fold In-Lay", 5160},
                          Case{"DVD Single Fold In-Lay", "Wide", 5760}}) {
        // Set again on every pass so that both cover types start from the same remembered name. No
        // Fold has a row of its own name and must ignore Wide; Single Fold has none and must take
        // it.
        remembered_template_setting(template_type::Inlay) = QStringLiteral("Wide");
        program_settings().Mode = QLatin1String(c.mode);
        frm_preview* w = show_preview();
        ASSERT_NE(w, nullptr) << c.mode;
        EXPECT_EQ(w->windowTitle(), t(2901) + QStringLiteral("  Template:  ") + QLatin1String(c.caption)) << c.mode;
        EXPECT_EQ(slot_rect(*w, ImageSlot::img_full).width(), c.width) << c.mode;
        w->cmd_close_click();
        let_unloaded_windows_go();
    }
}

TEST_F(PreviewWindow, JewelCaseStandsUpOnItsTemplatesPaperThatTheUserCannotChange) {
    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    // The paper in use starts as 8 1/2 x 14, so the change to code 1 below shows that the
    // template's paper replaced it.
    program_settings().paper_code = 5;
    cover_state().mode_paper_class = 1;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->currentText(), QStringLiteral("8 1/2 x 11"));
    EXPECT_FALSE(w->cmb_papersize->isEnabled());
    EXPECT_EQ(page_size(*w), QSizeF(4250, 5500));
    EXPECT_EQ(program_settings().paper_code, 1);
    EXPECT_EQ(w->windowTitle(), t(2901) + QStringLiteral("  Template:  Case"));
    // Both panels at a third of the print scale; panel 1 sits in img_right.
    EXPECT_EQ(slot_rect(*w, ImageSlot::img_right), QRectF(992, 350, 2266, 2266));
    EXPECT_EQ(slot_rect(*w, ImageSlot::img_left), QRectF(709, 2870, 2832, 2218));
}

// The window and its Close button stay where they are: only the page changes.
TEST_F(PreviewWindow, ChoosingAPaperSetsTheNextPrintsPaperAndResizesThePage) {
    program_settings().Mode = QStringLiteral("Mini-Disc Case");
    program_settings().paper_code = 1;
    // Class 0 sets no minimum, so all six papers are listed.
    cover_state().mode_paper_class = 0;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(entries(*w).size(), 6);
    struct Case {
        const char* paper;
        int16_t code;
        QSizeF page;
    };
    // None of these is the starting code 1, and each differs from the one before, so every choice
    // has to change both the setting and the page.
    for (const Case& c : {Case{"A5, 148 x 210 mm", 11, {4250, 2995}}, Case{"8 1/2 x 14", 5, {7000, 4250}},
                          Case{"11 x 17", 17, {7000, 4529}}, Case{"A3, 297 x 420 mm", 8, {7000, 4950}}}) {
        choose(*w, QLatin1String(c.paper));
        EXPECT_EQ(program_settings().paper_code, c.code) << c.paper;
        EXPECT_EQ(page_size(*w), c.page) << c.paper;
        EXPECT_EQ(w->window_width_twips(), 7480) << c.paper;
        EXPECT_EQ(w->window_height_twips(), 6470) << c.paper;
        EXPECT_EQ(w->close_left_twips(), 5990) << c.paper;
        EXPECT_FALSE(slot_rect(*w, ImageSlot::img_full).isEmpty()) << c.paper;
    }
}

TEST_F(PreviewWindow, APaperTheListLacksIsDrawnWithoutChangingThePaperInUse) {
    // Letter is not offered for a class-2 cover type.
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    program_settings().paper_code = 1;
    cover_state().mode_paper_class = 2;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->currentIndex(), -1);
    EXPECT_EQ(program_settings().paper_code, 1);
    // The page is still drawn as 8 1/2 x 11 lying down, although the list shows no selection.
    EXPECT_EQ(page_size(*w), QSizeF(5500, 4250));
    EXPECT_FALSE(slot_rect(*w, ImageSlot::img_full).isEmpty());
    // Without this the next show_preview() would return the window that is already open instead of
    // loading one for the jewel case.
    w->cmd_close_click();
    let_unloaded_windows_go();

    // A jewel template on A5, not offered for a class-1 cover type.
    set_family(template_type::Jewel, {jewel_template(QStringLiteral("Case"), QStringLiteral("A5, 148 x 210 mm"))});
    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    program_settings().paper_code = 9;
    cover_state().mode_paper_class = 1;
    w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->currentIndex(), -1);
    EXPECT_FALSE(w->cmb_papersize->isEnabled());
    EXPECT_EQ(program_settings().paper_code, 9);
    // A5 standing up, taken from the template. The paper in use is A4, which would have given 4250
    // x 6010.
    EXPECT_EQ(page_size(*w), QSizeF(2995, 4250));

    // No disc template at all: the page keeps the paper in use.
    template_count(template_type::Disc) = 0;
    program_settings().Mode = QStringLiteral("CD\\DVD Disc Label");
    w->cmd_close_click();
    let_unloaded_windows_go();
    w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(program_settings().paper_code, 9);
    EXPECT_EQ(page_size(*w), QSizeF(4250, 6010));
}

TEST_F(PreviewWindow, DrawsWhatTheLayoutRoutineDrawsForEveryCoverType) {
    // The fixture has already filled the DVD, Mini-Disc and jewel families. These four complete
    // the set, so each of the eleven cover types below has a template to draw.
    use_template(template_type::Inlay, area_template(QStringLiteral("Inlay")));
    use_template(template_type::VHS, area_template(QStringLiteral("VHS")));
    use_template(template_type::ZipDisc, area_template(QStringLiteral("Zip")));
    use_template(template_type::Disc, disc_template(QStringLiteral("Label")));
    cover_state().pictures.picX = solid_picture(Qt::yellow, 571, 385);

    program_settings().paper_code = 5;
    for (const char* mode : {"DVD Full Cover", "DVD Split Cover (Spline w/ Back)", "DVD Split Cover (Spline w/ Front)",
                             "DVD Text Cover", "DVD No Fold In-Lay", "DVD Single Fold In-Lay", "CD\\DVD Disc Label",
                             "CD\\VCD Jewel Case", "Mini-Disc Case", "VHS Full Cover", "ZIP Disc Case"}) {
        program_settings().Mode = QLatin1String(mode);
        frm_preview* w = show_preview();
        ASSERT_NE(w, nullptr) << mode;
        // The same routine on a page of the same size gives the same drawing.
        PreviewPage expected(w->pic_paper->page().ScaleWidth(), w->pic_paper->page().ScaleHeight());
        ProgramLayoutServices services;
        const LayoutJob job{expected, services, cover_state().pictures, program_settings().Mode, program_settings().Case_Type};
        ASSERT_EQ(run_layout(job), LayoutOutcome::drawn) << mode;
        // A slot that neither page uses compares as two empty rectangles, while one used on only
        // one side fails.
        for (ImageSlot slot : {ImageSlot::img_full, ImageSlot::img_left, ImageSlot::img_right})
            EXPECT_EQ(slot_rect(*w, slot), expected.slot(slot) ? expected.slot(slot)->rect : QRectF()) << mode;
        // The operation count and the rendered image complement each other: an operation hidden
        // under another would change the count but not a pixel.
        EXPECT_EQ(w->pic_paper->page().display_list().ops().size(), expected.display_list().ops().size()) << mode;
        EXPECT_EQ(w->pic_paper->page().render(), expected.render()) << mode;
        w->cmd_close_click();
        let_unloaded_windows_go();
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PreviewWindow, ThePaperCaptionIsShownWholeBeforeThePaperList) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    for (const char* caption : {"Paper Size:", "A paper caption far longer than the room before the list"}) {
        // The caption has to be replaced before show_preview(), and each pass unloads its window,
        // so that the next one loads with the new text.
        places.write(QStringLiteral("program/language.dat"),
                     QStringLiteral("[English]\r\n2902=%1\r\n").arg(QLatin1String(caption)).toUtf8());
        frm_preview* w = show_preview();
        ASSERT_NE(w, nullptr);
        const QLabel* label = w->lbl_paper_size;
        EXPECT_EQ(label->text(), QLatin1String(caption));
        EXPECT_GE(label->width(), label->sizeHint().width()) << caption;
        EXPECT_GE(label->x(), 0) << caption;
        EXPECT_LT(label->geometry().right(), w->cmb_papersize->x()) << caption;
        EXPECT_EQ(label->y(), w->cmb_papersize->y()) << caption;
        // The list may move right to make room for a long caption but never left of its usual 1200
        // twips.
        EXPECT_GE(w->cmb_papersize->x(), platform::twips_to_pixels_x(w, 1200)) << caption;
        w->cmd_close_click();
        let_unloaded_windows_go();
    }
    // A caption that fits leaves the list where it belongs.
    places.write(QStringLiteral("program/language.dat"), QByteArray("[English]\r\n2902=Paper:\r\n"));
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmb_papersize->x(), platform::twips_to_pixels_x(w, 1200));
}

TEST_F(PreviewWindow, ClosingEndsPreviewModeAndCaseLogicInsertsAreRefused) {
    program_settings().Mode = QStringLiteral("DVD Full Cover");
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(layout_state().preview_mode);
    // The Close button and the window's own close box are tried in turn. Both must end preview
    // mode, or layouts made afterwards would still run as previews.
    w->cmd_close->click();
    EXPECT_FALSE(layout_state().preview_mode);
    EXPECT_EQ(preview_window(), nullptr);
    let_unloaded_windows_go();

    w = show_preview();
    ASSERT_NE(w, nullptr);
    w->close();  // the window's own close box
    EXPECT_FALSE(layout_state().preview_mode);
    let_unloaded_windows_go();

    // A Case Logic case type left over from an earlier DVD cover does not
    // refuse another cover type's preview.
    program_settings().Case_Type = QStringLiteral("Case Logic Insert");
    program_settings().Mode = QStringLiteral("VHS Full Cover");
    w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages().isEmpty());
    w->cmd_close->click();
    let_unloaded_windows_go();

    program_settings().Mode = QStringLiteral("DVD Full Cover");
    // The answer is queued first because the refusal message comes up inside show_preview(),
    // before the call returns.
    dialogs.script.answer_message(platform::Answer::ok);
    EXPECT_EQ(show_preview(), nullptr);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Preview Not Available")});
    EXPECT_EQ(dialogs.script.questions().front().buttons, platform::Buttons::ok);
    EXPECT_EQ(dialogs.script.unscripted(), 0);
    EXPECT_EQ(preview_window(), nullptr);
    // A refused preview must not leave the mode switched on, since there is no window whose
    // closing would end it.
    EXPECT_FALSE(layout_state().preview_mode);
}

// A DVD full cover in a Case Logic case has no preview; the case type kept
// from an earlier DVD cover does not refuse another cover type's.
TEST(PreviewRefusal, OnlyADvdFullCoverInACaseLogicCase) {
    // Changing one value at a time shows that the cover type and the case type must both match.
    // The last row shows that the case type is compared with regard to upper and lower case.
    const struct {
        const char* mode;
        const char* case_type;
        bool refused;
    } cases[] = {
        {"DVD Full Cover", "Case Logic Insert", true},
        {"DVD Full Cover", "1 or 2 Disc Case", false},
        {"CD\\VCD Jewel Case", "Case Logic Insert", false},
        {"VHS Full Cover", "Case Logic Insert", false},
        {"DVD Full Cover", "case logic insert", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(preview_refused(QString::fromLatin1(c.mode), QString::fromLatin1(c.case_type)), c.refused)
            << c.mode << " / " << c.case_type;
}

TEST_F(PreviewWindow, RunningTheCommandAgainDrawsTheCurrentCover) {
    program_settings().Mode = QStringLiteral("VHS Full Cover");
    set_family(template_type::VHS, {area_template(QStringLiteral("VHS"))});
    frm_preview* first = show_preview();
    ASSERT_NE(first, nullptr);
    // The picture changes while the first window is still open. The pixel checked below can be
    // magenta only if the second call drew the page again in the same window.
    cover_state().pictures.img_full = solid_picture(Qt::magenta);
    frm_preview* second = show_preview();
    EXPECT_EQ(first, second);
    const auto& placed = second->pic_paper->page().slot(ImageSlot::img_full);
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->picture.pixelColor(0, 0), QColor(Qt::magenta));
}

TEST(PreviewGeometry, PageBoxesByPaperAndOrientation) {
    struct Case {
        int16_t code;
        QSizeF portrait;
    };
    // Paper proportions are kept within 4250 x 7000 for the smaller sheets, and the long side of
    // the two largest is 7000. For A4, 4250 x 297 / 210 is 6010.7, kept as 6010; for 11 x 17, 7000
    // x 11 / 17 is 4529.4, kept as 4529.
    for (const Case& c : {Case{1, {4250, 5500}}, Case{5, {4250, 7000}}, Case{8, {4950, 7000}}, Case{9, {4250, 6010}},
                          Case{11, {2995, 4250}}, Case{17, {4529, 7000}}}) {
        EXPECT_EQ(preview_page_size(c.code, true), c.portrait) << c.code;
        EXPECT_EQ(preview_page_size(c.code, false), c.portrait.transposed()) << c.code;
    }
    // A code without a page box gives an empty optional, whichever way the page is turned, so
    // callers must test the result before using it.
    EXPECT_FALSE(preview_page_size(3, false).has_value());
    EXPECT_FALSE(preview_page_size(42, true).has_value());
    EXPECT_TRUE(preview_is_portrait(QStringLiteral("CD\\VCD Jewel Case")));
    EXPECT_TRUE(preview_is_portrait(QStringLiteral("CD\\DVD Disc Label")));
    // A label does not stand up merely for being a label: the disc label above does, this one does
    // not.
    EXPECT_FALSE(preview_is_portrait(QStringLiteral("Mini-Disc Label")));
}

}  // namespace

// A jewel case's window is as wide as its page, not as its title: the title
// bar may cut the template's long name, which stands whole beside Close.
TEST_F(PreviewWindow, AJewelCasesWindowFitsItsPageAndNamesTheTemplateWhole) {
    const QString long_name = QStringLiteral("Jewel Case Front and Back [Letter]");
    set_family(template_type::Jewel, {jewel_template(long_name)});
    remembered_template_setting(template_type::Jewel) = long_name;
    // The display name belongs to the whole application, so it is kept here and put back at the
    // end for the tests that follow.
    const QString display_name = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvex"));
    program_settings().Mode = QStringLiteral("CD\\VCD Jewel Case");
    cover_state().mode_paper_class = 1;
    frm_preview* w = show_preview();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(page_size(*w), QSizeF(4250, 5500));
    // The user cannot change a jewel case's paper, so the window is sized for this page alone:
    // 4730, not the 7480 that leaves room for A3.
    EXPECT_EQ(w->window_width_twips(), 4250 + 480);
    EXPECT_EQ(w->windowTitle(), t(2901) + QStringLiteral("  Template:  ") + long_name);
    const QLabel* name = w->lbl_template;
    EXPECT_EQ(name->text(), QStringLiteral("Template:  ") + long_name);
    EXPECT_TRUE(name->isVisible());
    // heightForWidth() gives the height the wrapped text needs at the label's present width.
    // Needing no more than the label has means that no line is cut off.
    EXPECT_LE(name->heightForWidth(name->width()), name->height());
    EXPECT_FALSE(name->geometry().intersects(w->cmd_close->geometry()));
    EXPECT_FALSE(name->geometry().intersects(w->pic_paper->geometry()));
    EXPECT_TRUE(w->rect().contains(name->geometry()));
    EXPECT_TRUE(w->rect().contains(w->cmd_close->geometry()));
    testing_support::keep_screenshot(w, QStringLiteral("preview_jewel_letter"));
    QGuiApplication::setApplicationDisplayName(display_name);
}
