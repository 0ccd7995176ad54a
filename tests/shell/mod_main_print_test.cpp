#include "modes/mod_modes.h"
#include "print/mod_cover.h"
#include "shell/frm_main.h"
#include "startup_world.h"
#include "support/print_world.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QTreeWidget>

using namespace startup_testing;

namespace {

// Counts the main window's appearances on the screen.
class MainWindowShows : public QObject {
public:
    MainWindowShows() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<tarvex::frm_main*>(target)) ++count;
        return false;
    }
};

bool main_window_built() {
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<tarvex::frm_main*>(widget)) return true;
    return false;
}

// "/p" and a picture: the program ends, through its normal unload, only once
// the cover really went to the printer.
class CommandLinePrint : public StartupWorld {
protected:
    void SetUp() override {
        StartupWorld::SetUp();
        picture = places.root() + "/covers/Night_Train_full.jpg";
        places.write("covers/Night_Train_full.jpg", {});
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture, "JPG"));
        previous_printers_ = tarvex::set_printers(&printers);
    }
    void TearDown() override {
        tarvex::set_printers(previous_printers_);
        StartupWorld::TearDown();
    }
    // settings.dat as a run before left it.
    void saved_printer_setup(bool save_printer, bool close_after_print, const char* mode = "DVD Full Cover") {
        tarvex::load_filtercovers();
        tarvex::load_settings();
        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Mode = mode;
        s.Case_Type = "1 or 2 Disc Case";
        s.DVD_Template = "Alpha Single DVD Case [Legal]";
        s.DVD_Paper = "8 1/2 x 14";
        s.Selected_Printer = "Office";
        s.Print_Copies = 1;
        s.Quality = "-4";
        s.Save_Printer = save_printer;
        s.CMD_Close_Print_Success = close_after_print;
        s.Cover_Segment = "B";  // the letter the user last chose
        tarvex::save_settings();
        platform::reset_program_state();
    }
    QString history() const {
        return QString::fromUtf8(testing_support::read_all(places.program_dir() + "/printed.txt"));
    }

    QString picture;
    print_testing::MemoryPrintHost host;
    print_testing::RecordingPrinters printers;
    tarvex::OnlineScope online_scope{host};
    tarvex::PrintWindowScope windows_scope{host};

private:
    tarvex::PrinterCollection* previous_printers_ = nullptr;
};

TEST_F(CommandLinePrint, EndsOnlyAfterThePrintAndSavesTheRun) {
    const struct {
        const char* what;
        bool save_printer;
        bool close_after_print;
        bool printed;
        bool ends;
    } cases[] = {
        {"set-up saved, close after printing", true, true, true, true},
        {"set-up saved, stay after printing", true, false, true, false},
        {"print window needed", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        host.print_window_shown = 0;
        QFile::remove(places.program_dir() + "/printed.txt");
        QFile::remove(settings_file());
        QFile::remove(log_file());
        saved_printer_setup(c.save_printer, c.close_after_print);
        const QByteArray before = testing_support::read_all(settings_file());

        const MainWindowShows shows;
        start({"/p", picture});
        // Saved first, then ended at once.
        EXPECT_EQ(ended_at_once, c.ends ? 1 : 0);
        EXPECT_EQ(host.print_window_shown, c.printed ? 0 : 1);
        EXPECT_EQ(history().contains("Night_Train_full"), c.printed) << history().toStdString();
        EXPECT_EQ(tarvex::main_form_loaded(), !c.ends);
        // A print that ends the program never shows the window, nor builds
        // it; one that stays shows it.
        EXPECT_EQ(shows.count, c.ends ? 0 : 1);
        EXPECT_EQ(main_window_built(), !c.ends);
        EXPECT_EQ(tarvex::program_settings().Times_Run, 2);  // counted once, however the run went
        // A run that printed and ended asks the server for no update list.
        EXPECT_EQ(neighbours.calls.contains("start_update_check"), !c.ends) << neighbours.calls.join(", ").toStdString();
        // Ending goes through the unload: the run is saved.
        EXPECT_EQ(testing_support::read_all(settings_file()) != before, c.ends);
        if (c.ends) { EXPECT_EQ(saved_settings().Times_Run, 2); }
        EXPECT_EQ(QFile::exists(log_file()), c.ends);
        tarvex::reset_printer_state();
    }
}

// A print list fills the window's list, so the window is built before it is
// read, and printing the list waits for the user's answer in that window.
TEST_F(CommandLinePrint, APrintListLoadsTheWindowFirst) {
    const QString list = places.write("covers/Evening.zpl", (picture + "\r\n" + picture + "\r\n").toUtf8());
    saved_printer_setup(true, true);
    start({"/p", list});
    EXPECT_FALSE(neighbours.calls.contains("start_without_window")) << neighbours.calls.join(", ").toStdString();
    tarvex::frm_main* window = tarvex::loaded_main_form();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->lst_multi->topLevelItemCount(), 2);
    EXPECT_EQ(ended_at_once, 0);
}

// The cover modes as the program has them: the print before the window keeps
// the saved printer set-up of the saved cover type, and when the program stays
// the window it then builds holds the cover the print loaded.
TEST_F(CommandLinePrint, TheWindowBuiltAfterThePrintHoldsItsCover) {
    using tarvex::CoverSlot;
    tarvex::CoverModesService modes;
    const tarvex::CoverModesScope real_modes{modes};
    const struct {
        const char* what;
        const char* mode;
        bool save_printer;
        CoverSlot slot;
        int next_part;
    } cases[] = {
        {"set-up saved", "DVD Full Cover", true, CoverSlot::full, 1},
        {"print window needed", "DVD Full Cover", false, CoverSlot::full, 1},
        // The first picture of an empty label fills its right part; the next one opened fills the left.
        {"two-part cover, print window needed", "CD\\DVD Disc Label", false, CoverSlot::right, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        tarvex::reset_cover();  // as a new start has it
        host.print_window_shown = 0;
        QFile::remove(settings_file());
        saved_printer_setup(c.save_printer, true, c.mode);
        start({"/p", picture});
        EXPECT_EQ(ended_at_once, c.save_printer ? 1 : 0);
        EXPECT_EQ(host.print_window_shown, c.save_printer ? 0 : 1);
        EXPECT_EQ(main_window_built(), !c.save_printer);
        if (!c.save_printer) {
            tarvex::frm_main* window = tarvex::loaded_main_form();
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(tarvex::cover_picture(c.slot).isNull());
            EXPECT_TRUE((c.slot == CoverSlot::full ? window->pic_full : window->pic_right)->isVisible());
            EXPECT_EQ(tarvex::cover_state().cover_title, "Night_Train_full.jpg");
            EXPECT_EQ(tarvex::cover_state().next_part, c.next_part);
            EXPECT_EQ(tarvex::program_settings().Times_Run, 2);
            // Built after the print, the window still shows the user's letter
            // choice, and keeps it for the next start.
            EXPECT_EQ(window->cmb_letter->currentText(), "B");
            EXPECT_EQ(tarvex::program_settings().Cover_Segment, "B");
        }
        tarvex::reset_main_state();
        tarvex::reset_printer_state();
    }
}

}  // namespace
