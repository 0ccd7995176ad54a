#pragma once
#include "common/event_wait.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "modes/mod_mode_switch.h"
#include "modes/mod_modes.h"
#include "online/mod_cover_reply.h"
#include "online/online_services.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_print.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "shell/frm_main.h"
#include "shell/frm_main_transfer.h"
#include "shell/main_buttons.h"
#include "shell/mod_main.h"
#include "shell/picture_browser.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "support/vendor_stub.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The main window with the real online services pointed at the vendor
// stand-in, on fresh places and settings: a DVD full cover in the section
// DVD-MOVIE, the download module on, the cover modes counted.
namespace cover_download_testing {

using namespace tarvex;
using testing_support::run_until;

// The window's modes as far as a download reaches them.
struct CountingModes final : CoverModes {
    void apply_settings() override { ++settings_applied; }
    void apply_module_panels() override { ++panels_applied; }
    void set_startup_mode() override {}
    void clear_mode_change_skip() override {}
    void start_without_window() override {}
    int settings_applied = 0;
    int panels_applied = 0;
};

inline const QString jewel = QStringLiteral("CD\\VCD Jewel Case");
inline const QString disc = QStringLiteral("CD\\DVD Disc Label");
inline const QString dvd = QStringLiteral("DVD Full Cover");

class CoverDownloadTest : public print_testing::PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        ASSERT_TRUE(stub.started()) << stub.start_error().toStdString();
        ASSERT_TRUE(stub.set_scenario(""));
        stub.clear_request_log();
        QString language = QStringLiteral("[English]\r\n");
        for (int n = 1000; n <= 1200; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        for (int n : {3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 4009, 4010, 4011, 4015})
            language += QStringLiteral("%1=T%1\r\n").arg(n);
        places.write(QStringLiteral("program/language.dat"), language.toUtf8());

        secure_state().retrieve_url = stub.retrieve_url();
        ProgramSettings& s = program_settings();
        s.Covers_Path = places.root() + "/covers/";
        s.download_section = "DVD-MOVIE";
        s.Mode = dvd;
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.download_module_on = true;
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.paper_code = 5;
        apply_cover_type_classes();
        print_testing::use_template(template_type::DVD, print_testing::area_template("Alpha [Legal]"));
        print_testing::use_template(template_type::Disc, print_testing::disc_template("Pair"));
        transfer_globals().request_timeout_ms = 20000;
        transfer_globals().stall_timeout_ms = 1500;

        window = std::make_unique<frm_main>();
        main_installed = std::make_unique<MainWindowServicesScope>(*window);
        connect_print_commands(*window);
        online.downloads().connect_window(*window);
    }
    void TearDown() override {
        stub.set_scenario("");
        close_print_windows();
        main_installed.reset();
        window.reset();
        transfer_globals() = {};
        PrintWorldTest::TearDown();
    }

    CoverDownloads& downloads() { return online.downloads(); }
    void use_mode(const QString& mode, const QString& section) {
        program_settings().Mode = mode;
        program_settings().download_section = section;
        apply_cover_type_classes();
    }
    // A title the stand-in has every picture of in `section`, plain enough to
    // be its own file name there.
    QString served_title(const QString& section, const QString& suffix, int skip = 0) const {
        QStringList names = QDir(stub.data_dir() + "/covers/" + section.toLower()).entryList({"*" + suffix}, QDir::Files);
        names.sort();
        for (const QString& name : names) {
            if (name.contains('%') || name.contains('&') || skip-- > 0) continue;
            return name.chopped(suffix.size()).replace('_', ' ');
        }
        return {};
    }
    // A full DVD cover the stand-in serves in DVD-MOVIE: its title, its file
    // name, where it goes in the covers folder and the bytes served.
    struct ServedCover {
        QString title, name, file;
        QByteArray bytes;
    };
    ServedCover served_dvd_cover() const {
        ServedCover c;
        c.title = served_title("DVD-MOVIE", "_full.jpg");
        EXPECT_FALSE(c.title.isEmpty());
        c.name = QString(c.title).replace(' ', '_') + "_full.jpg";
        c.file = covers("DVD-MOVIE/" + c.name);
        c.bytes = testing_support::read_all(stub.data_dir() + "/covers/dvd-movie/" + c.name);
        return c;
    }
    // Chooses `names` in the picture browser's file list (the folder
    // `relative` of the test's places, which holds just them) and presses the
    // download button, as the user adds files to the multi list.
    void add_chosen_files(const QStringList& names, const QString& relative = "pictures") {
        const QString folder = places.root() + "/" + relative;
        // The browser's lists get their models once shown.
        set_up_picture_browser(*window);
        window->show();
        for (QWidget* list : std::initializer_list<QWidget*>{window->Dir1, window->File1}) list->show();
        ASSERT_TRUE(set_browser_folder(*window, folder));
        QFileSystemModel* files = nullptr;
        ASSERT_TRUE(run_until([&] {
            files = qobject_cast<QFileSystemModel*>(window->File1->model());
            return files && files->rowCount(files->index(folder)) == names.size();
        }));
        QItemSelectionModel* chosen = window->File1->selectionModel();
        chosen->clearSelection();
        for (const QString& name : names) chosen->select(files->index(folder + "/" + name), QItemSelectionModel::Select);
        window->cmd_download->click();
    }
    // Fetches one cover as the download button does and waits for its end.
    void fetch(const QString& title) {
        set_download_button(*window, DownloadButtonState::downloading);
        TransferGlobals& g = transfer_globals();
        g.cover_title = title;
        g.cover_file_title = QString(title).replace(' ', '_');
        downloads().build_retrieve_request();
        ASSERT_TRUE(run_until([] { return main_window_state().download_button != DownloadButtonState::downloading; }));
    }
    // Puts titles into the queue and the multi list as a list of the cover list
    // does; with no module on screen, into the download-and-print module's rows.
    void queue(const QStringList& titles) {
        if (shown_cover_queue() == QueueUse::none) show_cover_queue(QueueUse::print_downloads);
        for (const QString& title : titles) {
            cover_queue_append(title, title, QStringLiteral("40"));
            add_multi_row(*window, title);
        }
        downloads().sync_queue_with_list();
    }
    void print_to_pdf() {
        window->mnu_printerconf->trigger();
        frm_print* print = print_window();
        ASSERT_NE(print, nullptr);
        ASSERT_TRUE(print->select_printer(QStringLiteral("Print to PDF")));
        print->cmd_save->click();
        print->cmd_print->click();
        print_testing::let_unloaded_windows_go();
    }
    // Runs the multi list to its summary; the rows as the summary finds them,
    // before it clears the cover, are kept in rows_at_summary.
    void run_queue() {
        program_settings().multi_print_on = true;
        window->mnu_multiprint->setChecked(true);
        QObject::connect(window->multi_progress, &QProgressBar::valueChanged, window.get(), [this](int value) {
            if (value != 0 || row_texts().join("").isEmpty()) return;
            rows_at_summary = row_texts();
        });
        const qsizetype before = message_boxes().size();
        for (int i = 0; i < 20; ++i) dialogs.script.answer_message(platform::Answer::ok);
        downloads().run_multi_list();
        ASSERT_TRUE(run_until([&] { return message_boxes().size() > before && !downloads().run_active(); }, 60000));
    }
    QStringList row_texts() const {
        QStringList rows;
        for (int i = 0; i < window->lst_multi->topLevelItemCount(); ++i)
            rows << window->lst_multi->topLevelItem(i)->text(1);
        return rows;
    }
    QByteArrayList requests() const {
        QByteArrayList targets;
        for (const QByteArray& line : stub.request_log()) targets.append(line.mid(line.indexOf(' ') + 1));
        return targets;
    }
    QByteArray request(const QString& type, const QByteArray& title) const {
        return "/modules.php?name=Retrieve&Name=Demo&PW=&Product=Tarvex&Type=" + type.toUtf8() + "&Title=" + title;
    }
    QString covers(const QString& relative) const { return program_settings().Covers_Path + relative; }
    // Every file under the test's places, relative to them.
    QStringList files_everywhere() const {
        QStringList files;
        QDirIterator it(places.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(places.root()).relativeFilePath(it.next());
        return files;
    }
    QStringList pdfs() const { return QDir(pdf_folder()).entryList({"*.pdf"}, QDir::Files); }

    testing_support::VendorStub& stub = testing_support::VendorStub::instance();
    CountingModes modes;
    CoverModesScope modes_installed{modes};
    OnlineServices online;
    OnlineScope online_installed{online};
    TransferHandOnScope hand_on_installed{online.downloads()};
    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> main_installed;
    QStringList rows_at_summary;
};
}  // namespace cover_download_testing
