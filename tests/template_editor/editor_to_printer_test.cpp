/*
 * Follows one disc template from the editor window to a printed PDF and compares positions at both
 * ends. The fixture starts from a data file holding one template. make_in_editor then fills in the
 * editor, records where the preview draws the two discs, saves, commits and exits. The test prints
 * with solid-coloured pictures, finds those colours on the rasterised page and compares their
 * boxes with the recorded ones in twips, 1440 to the inch.
 */
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/pdf_raster.h"
#include "print/qprinter_surface.h"
#include "support/print_world.h"
#include "template_editor/frm_manage.h"
#include "template_editor/frm_tmpname.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace tarvex;
using namespace print_testing;

// A disc-label template made in the editor window is offered by the print
// window and prints on a PDF sheet where the editor's preview placed it.
namespace {

class EditorToPrinter : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        print_to_pdf_in_mode(QStringLiteral("CD\\DVD Disc Label"));
        // One disc template is on file before the editor opens, so a template that was added (two
        // listed) can be told from one that replaced it.
        places.write(QDir(places.root()).relativeFilePath(places.shared_dir()) + "/Templates.dat",
                     "[TEMPLATE_COUNT]\r\nCount=1\r\n\r\n[1]\r\nType=Disc_Template\r\nTemplate_Name=Shipped\r\n"
                     "TopX1=2.31\r\nTopY1=4.81\r\nCircle1=4.63\r\nCircle2=1.63\r\nPaper_Size=8 1/2 x 11\r\n"
                     "Certified=True\r\n");
        // A fatal failure here makes GoogleTest skip the test body, so nothing runs against a
        // table that did not load.
        ASSERT_TRUE(load_templates_dat());
    }
    void TearDown() override {
        discard_template_editor();
        DispatcherTest::TearDown();
    }
    // QLineEdit does not emit textEdited for setText, only for the user's own edits, so the signal
    // is sent by hand to reach whatever listens for typing.
    static void type_into(QLineEdit* box, const char* text) {
        box->setText(QString::fromLatin1(text));
        emit box->textEdited(box->text());
    }

    // Makes the template in the editor window, names and commits it; returns
    // where the preview drew the discs, in twips of the upright printed page.
    std::vector<QRectF> make_in_editor(const QString& name) {
        frm_manage& w = show_template_editor({});
        w.cmb_type->setCurrentText(QStringLiteral("DISC"));
        w.cmb_papersize->setCurrentText(QStringLiteral("8 1/2 x 11"));
        type_into(w.txt_cddiameter, "4.6");
        type_into(w.txt_innerdiameter, "1.5");
        type_into(w.txt_cd1x, "0.6");
        type_into(w.txt_cd1y, "1.1");
        type_into(w.txt_cd2x, "5.9");
        type_into(w.txt_cd2y, "2.3");
        // The panels are read now, while the editor is still open; the exit below closes it.
        std::vector<QRectF> shown;
        const double f = template_editor_state().preview_factor;
        for (preview_box p : {preview_box::pic_1, preview_box::pic_2}) {
            const PreviewPanel& panel = preview_panel(p);
            // The page is upright: the editor's X runs down it.
            shown.emplace_back(panel.top / f, panel.left / f, panel.height / f, panel.width / f);
        }
        w.mnu_saveas->trigger();
        name_prompt_window()->txt_name->setText(name);
        name_prompt_window()->cmd_save->click();
        // The answer is queued first because the message comes up while the next trigger is still
        // running.
        dialogs.script.answer_message(platform::Answer::ok);  // the reload message
        w.mnu_savedisc->trigger();
        w.mnu_exit->trigger();
        let_unloaded_windows_go();
        return shown;
    }
};

QStringList entries(const QComboBox* combo) {
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) names << combo->itemText(i);
    return names;
}

TEST_F(EditorToPrinter, NewDiscLabelIsListedAndPrintsWhereTheEditorPlacedIt) {
    const std::vector<QRectF> shown = make_in_editor(QStringLiteral("Made in the editor"));
    ASSERT_EQ(template_count(template_type::Disc), 2);

    // Each picture has its own colour, so it can be found on the sheet without presuming which
    // ones a disc label uses. Colours that were not printed give an empty box and are skipped
    // below.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    CoverPictures& pictures = cover_state().pictures;
    pictures.img_full = solid_picture(colours[0], 400, 400);
    pictures.img_left = solid_picture(colours[1], 400, 400);
    pictures.img_right = solid_picture(colours[2], 400, 400);
    pictures.picX = solid_picture(colours[3], 400, 400);

    frm_print& window = load_print_window();
    EXPECT_EQ(entries(window.cmb_template), QStringList({"Shipped", "Made in the editor"}));
    ASSERT_TRUE(window.select_template(QStringLiteral("Made in the editor")));
    window.cmd_print->click();
    let_unloaded_windows_go();

    const QString pdf = places.root() + QStringLiteral("/covers/PDF/Star Wars.pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << messages().join('\n').toStdString();
    constexpr int dpi = 100;
    const QImage sheet = layout_testing::rasterise_pdf(pdf, dpi);
    ASSERT_FALSE(sheet.isNull());
    std::vector<QRectF> printed;
    for (const QColor& colour : colours) {
        const QRect box = layout_testing::colour_box(sheet, colour);
        if (box.isEmpty()) continue;
        // QRect::right() and bottom() name the last pixel inside the box, so one is added to reach
        // its outer edge. At 100 dpi a pixel is 14.4 twips: pixels 100 to 199 become 1440 to 2880.
        printed.emplace_back(QPointF(box.left(), box.top()) * 1440 / dpi,
                             QPointF(box.right() + 1, box.bottom() + 1) * 1440 / dpi);
    }
    ASSERT_EQ(printed.size(), 2u);
    const auto by_top = [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); };
    // Printed boxes come in colour order and expected ones in panel order, so both are sorted from
    // the top of the page down. The discs' X values, 0.6 and 5.9, run down the page and keep the
    // order clear.
    std::sort(printed.begin(), printed.end(), by_top);
    std::vector<QRectF> expected = shown;
    std::sort(expected.begin(), expected.end(), by_top);
    // One and a half pixels, 21.6 twips, leaves room for edges that fall between pixels.
    const double tolerance = 1.5 * 1440 / dpi;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(printed[i].left(), expected[i].left(), tolerance) << i;
        EXPECT_NEAR(printed[i].top(), expected[i].top(), tolerance) << i;
        EXPECT_NEAR(printed[i].width(), expected[i].width(), tolerance) << i;
        EXPECT_NEAR(printed[i].height(), expected[i].height(), tolerance) << i;
    }
}

}  // namespace
