#include "foundation/mod_settings.h"
#include "modes/mod_modes.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_templates.h"
#include "print/pdf_raster.h"
#include "print/printer_collection.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"
#include "support/print_world.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// The main window with its print commands and the cover modes, no picture loaded.
class TextCoverPrint : public print_testing::PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        ProgramSettings& s = program_settings();
        s.Show_Legal = true;
        s.paper_code = 5;
        s.CutLines = s.FoldLines = false;  // only the caption may darken the page
        s.No_8x11_Nag = true;
        print_testing::use_template(template_type::DVD, print_testing::area_template(QStringLiteral("Text [Legal]")));
        window = std::make_unique<frm_main>();
        services = std::make_unique<MainWindowServicesScope>(*window);
        connect_print_commands(*window);
        modes = std::make_unique<ModeCommands>(*window);
        install_online(online);
    }
    void TearDown() override {
        close_print_windows();
        modes.reset();
        services.reset();
        window.reset();
        PrintWorldTest::TearDown();
    }

    // Prints the cover on "Print to PDF" and gives the page's dark pixels.
    int dark_pixels_of_printed_page() {
        window->mnu_print->trigger();
        frm_print* print = print_window();
        if (!print) return -1;
        EXPECT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
        print->cmd_print->click();
        print_testing::let_unloaded_windows_go();
        const QStringList pdfs = QDir(pdf_folder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        if (pdfs.size() != 1) return -1;
        const QImage page = layout_testing::rasterise_pdf(pdf_folder() + QStringLiteral("/") + pdfs.first(), 50);
        if (page.isNull()) return -1;
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 100;
        return dark;
    }

    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> services;
    std::unique_ptr<ModeCommands> modes;
    print_testing::MemoryPrintHost online;
};

// The user picks the text cover, types its caption, presses Enter and prints:
// the caption's letters are on the printed page.
TEST_F(TextCoverPrint, TheCaptionTypedAndEnteredIsPrinted) {
    window->mnu_dvd_text->trigger();
    ASSERT_EQ(program_settings().Mode, QStringLiteral("DVD Text Cover"));
    window->txt_caption->setText(QStringLiteral("HEAT"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window->txt_caption, &enter);
    ASSERT_FALSE(cover_state().pictures.picX.isNull());

    EXPECT_GT(dark_pixels_of_printed_page(), 300);
}

}  // namespace

namespace {

// Typing alone draws nothing: the cover prints without a caption.
TEST_F(TextCoverPrint, ACaptionNotEnteredIsNotPrinted) {
    window->mnu_dvd_text->trigger();
    window->txt_caption->setText(QStringLiteral("HEAT"));
    const int dark = dark_pixels_of_printed_page();
    EXPECT_GE(dark, 0);  // a page was printed
    EXPECT_LT(dark, 20);
}

// The Add Text button draws it as Enter does.
TEST_F(TextCoverPrint, TheAddTextButtonDrawsTheCaptionToo) {
    window->mnu_dvd_text->trigger();
    window->txt_caption->setText(QStringLiteral("HEAT"));
    window->cmd_font->click();
    EXPECT_GT(dark_pixels_of_printed_page(), 300);
}

}  // namespace
