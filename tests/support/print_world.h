#pragma once
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs_scripted.h"
#include "print/frm_list.h"
#include "print/frm_nag.h"
#include "print/frm_preview.h"
#include "print/frm_print.h"
#include "print/mod_cover.h"
#include "print/mod_cover_queue.h"
#include "print/mod_loadsave.h"
#include "print/mod_print_layout.h"
#include "print/mod_printer_setup.h"
#include "print/mod_templates.h"
#include "print/paper_codes.h"
#include "print/print_services.h"
#include "print/printer_collection.h"
#include "print/qprinter_surface.h"
#include "print/recording_surface.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The world around the print engine, its windows and opening files in tests:
// fresh places, a language file whose texts are "T<number>", recording
// printers, scripted dialogs, and in-memory stand-ins for the main window.
// Program state is fresh at every test's start (the test main resets it).
namespace print_testing {

inline QString t(int number) { return QStringLiteral("T%1").arg(number); }

inline QImage solid_picture(QColor colour, int width = 40, int height = 30) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray picture_bytes(const char* format, QColor colour = Qt::red, QSize size = {8, 6}) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(solid_picture(colour, size.width(), size.height()))) << format;
    return buffer.data();
}

// --- Templates -------------------------------------------------------------

// A whole-cover template: 10.75 x 7.25 inches, centred.
inline tarvex::template_record area_template(const QString& name, const QString& paper = QStringLiteral("8 1/2 x 14")) {
    tarvex::template_record r;
    r.Template_Name = name;
    r.TopX1 = QStringLiteral("5.375");
    r.TopY1 = QStringLiteral("3.625");
    r.Height1 = QStringLiteral("7.25");
    r.Width1 = QStringLiteral("10.75");
    r.Paper_Size = paper;
    r.Certified = QStringLiteral("True");
    return r;
}

// A jewel case: a 4.72 inch front above a 5.9 x 4.62 inch back.
inline tarvex::template_record jewel_template(const QString& name, const QString& paper = QStringLiteral("8 1/2 x 11")) {
    tarvex::template_record r;
    r.Template_Name = name;
    r.TopX1 = QStringLiteral("2.36");
    r.TopY1 = QStringLiteral("5");
    r.Width1 = QStringLiteral("4.72");
    r.Height1 = QStringLiteral("4.72");
    r.TopX2 = QStringLiteral("2.95");
    r.TopY2 = QStringLiteral("0.25");
    r.Width2 = QStringLiteral("5.9");
    r.Height2 = QStringLiteral("4.62");
    r.Paper_Size = paper;
    r.Certified = QStringLiteral("True");
    return r;
}

// Two 4.6 inch disc labels with 1.5 inch holes, one above the other; only the
// upper one when `second_label` is false.
inline tarvex::template_record disc_template(const QString& name, const QString& paper = QStringLiteral("8 1/2 x 11"),
                                             bool second_label = true) {
    tarvex::template_record r;
    r.Template_Name = name;
    r.TopX1 = QStringLiteral("2.3");
    r.TopY1 = QStringLiteral("4.9");
    if (second_label) {
        r.TopX2 = QStringLiteral("2.3");
        r.TopY2 = QStringLiteral("0.2");
    }
    r.Circle1 = QStringLiteral("4.6");
    r.Circle2 = QStringLiteral("1.5");
    r.Paper_Size = paper;
    r.Certified = QStringLiteral("True");
    return r;
}

inline void set_family(tarvex::template_type family, const std::vector<tarvex::template_record>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) tarvex::set_template_row(family, int(i) + 1, rows[i]);
    tarvex::template_count(family) = int16_t(rows.size());
}

// The family holds only `record`, and it is the remembered template.
inline void use_template(tarvex::template_type family, const tarvex::template_record& record) {
    set_family(family, {record});
    tarvex::remembered_template_setting(family) = record.Template_Name;
}

// --- Printers --------------------------------------------------------------

// A recorded page that, like a real printer, refuses paper codes it does not know.
class RecordingPage : public tarvex::RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    bool setPaperSize(int paper_code) override {
        if (!tarvex::page_size_id(paper_code)) {
            set_error(QStringLiteral("Invalid property value: paper size %1").arg(paper_code));
            return false;
        }
        return RecordingSurface::setPaperSize(paper_code);
    }
};

// Printers whose pages are recording surfaces; every page opened is kept, the
// last one is also at hand.
class RecordingPrinters : public tarvex::PrinterCollection {
public:
    tarvex::PrinterList printer_list() override { return {answered, names, default_name}; }
    tarvex::OpenedPrinter open_printer(const QString& device_name, const QString& job_title) override {
        auto surface = std::make_unique<RecordingPage>(page_width, page_height, false, device_name);
        last = surface.get();
        pages.push_back(last);
        job_titles << job_title;
        return {std::move(surface), {}, {}};
    }
    QStringList names{QStringLiteral("Office"), QStringLiteral("Print to PDF")};
    QString default_name;
    bool answered = true;  // false: a print server that did not answer in time
    double page_width = 17280;  // 12 x 12 inches: every template of the tests fits
    double page_height = 17280;
    tarvex::RecordingSurface* last = nullptr;
    std::vector<tarvex::RecordingSurface*> pages;
    QStringList job_titles;
};

// --- Main window stand-ins -------------------------------------------------

// The main window, the online services and the print windows as the print
// engine sees them, in memory: calls that would act on a window or a service
// are counted or recorded.
class MemoryPrintHost : public tarvex::MainWindowService,
                        public tarvex::OnlineService,
                        public tarvex::PrintWindowService {
public:
    MemoryPrintHost() {
        QObject::connect(&tarvex::cover_events(), &tarvex::CoverEvents::cleared, &context_, [this] { ++covers_cleared; });
    }

    void set_status(const QString& text) override { status = text; }
    tarvex::PrintButtonState print_button() override { return button; }
    void set_print_button(tarvex::PrintButtonState state) override {
        button = state;
        button_caption = tarvex::get_text(tarvex::print_button_text(state));
    }
    int multi_list_count() override { return multi_items; }
    void add_multi_item(const QString& title) override { multi_titles << title; }
    void set_multi_progress_max(int value) override { multi_progress_max = value; }
    bool multi_print_checked() override { return multi_print_check; }
    bool multi_print_available() override { return true; }
    bool multi_list_busy() override { return list_busy; }
    void apply_module_flags(const tarvex::ModuleFlags& flags) override {
        ++panels_applied;
        tarvex::store_module_flags(flags);
    }
    void follow_module_flags() override { ++flags_followed; }
    void set_active_dialog(const QString& name) override { active_dialog = name; }
    void focus_main() override { ++main_focused; }
    void apply_skin(QWidget*) override { ++skinned; }

    void record_stat(const QString& event) override { stats.push_back(event); }
    void print_loaded_file() override { ++print_loaded_file_runs; }
    void run_multi_list() override { ++multi_list_runs; }
    void stop_multi_run() override { ++multi_runs_stopped; }
    void stop_cover_downloads() override {}
    void upload_covers_ftp() override { ++upload_runs; }
    void sync_queue_with_list() override { ++syncs; }
    bool establish_connection() override {
        ++connection_attempts;
        return connection_works;
    }
    QString download_target() override { return downloaded_file; }
    void set_downloaded_parts(int parts) override { downloaded_parts = parts; }

    void unload_print_window() override { print_window_open = false; }
    void show_print_window() override {
        ++print_window_shown;
        print_window_open = true;
    }
    bool print_window_visible() override { return print_window_open; }
    void hide_print_window() override { print_window_open = false; }

    QString status;
    tarvex::PrintButtonState button = tarvex::PrintButtonState::print_cover;
    QString button_caption;
    int multi_items = 0;
    QStringList multi_titles;
    int multi_progress_max = 0;
    bool multi_print_check = true;
    bool list_busy = false;
    QString active_dialog;
    bool connection_works = false;
    bool print_window_open = false;
    QString downloaded_file;
    int downloaded_parts = 0;

    std::vector<QString> stats;
    int panels_applied = 0;
    int flags_followed = 0;
    int syncs = 0;
    int main_focused = 0;
    int skinned = 0;
    int connection_attempts = 0;
    int covers_cleared = 0;
    int print_window_shown = 0;
    int print_loaded_file_runs = 0;
    int multi_list_runs = 0;
    int multi_runs_stopped = 0;
    int upload_runs = 0;

private:
    QObject context_;
};

// The main window as the print engine sees it, with the real print window.
class WindowsHost : public MemoryPrintHost {
public:
    void unload_print_window() override { tarvex::ensure_print_window_unloaded(); }
    void show_print_window() override {
        ++print_window_shown;
        tarvex::show_print_window();
    }
    bool print_window_visible() override { return tarvex::print_window_visible(); }
    void hide_print_window() override { tarvex::hide_print_window(); }
};

// The cover being edited, with the pictures put into it in order.
class FakeCover {
public:
    FakeCover() {
        QObject::connect(&tarvex::cover_events(), &tarvex::CoverEvents::picture_changed, &context_,
                         [this](tarvex::CoverSlot slot) {
                             if (!tarvex::cover_picture(slot).isNull()) slots_filled.push_back(slot);
                         });
    }
    // A fresh cover of a one-picture type; what the host recorded of the cover goes too.
    void install(MemoryPrintHost& host) {
        tarvex::reset_cover();
        slots_filled.clear();
        host.multi_titles.clear();
        host.panels_applied = 0;
        host.syncs = 0;
    }
    tarvex::CoverState& state() const { return tarvex::cover_state(); }

    std::vector<tarvex::CoverSlot> slots_filled;

private:
    QObject context_;
};

// Deletes the windows that were unloaded (they go by deleteLater).
inline void let_unloaded_windows_go() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// --- The fixture -----------------------------------------------------------

// Fresh places for every test, English texts and the most detailed log; what
// a test installs (a print host, printers) is put back afterwards and every
// print window left open is closed.
class PrintWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString language = QStringLiteral("[English]\r\n");
        for (int n : {1002, 1008, 1010, 1012, 1031, 1044, 1060, 1064, 1068, 1075, 1076, 1077, 1087, 1088, 1089, 1090,
                      1091, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1105, 1106, 1108, 1109, 1110,
                      1116, 2301, 2302, 2303, 2304, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2901, 2902, 2903})
            language += QStringLiteral("%1=T%1\r\n").arg(n);
        for (int n = 3001; n <= 3011; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        places.write(QStringLiteral("program/language.dat"), language.toUtf8());
        tarvex::language_state().current_language = QStringLiteral("English");
        tarvex::log_state().logging_level = [] { return 3; };
    }
    void TearDown() override {
        close_print_windows();
        // A job left open goes while its printers and the application still exist.
        tarvex::reset_printer_state();
        windows_scope_.reset();
        online_scope_.reset();
        main_scope_.reset();
        if (printers_installed_) tarvex::set_printers(previous_printers_);
    }

    // Closes whatever print, preview, history or warning window is still loaded.
    static void close_print_windows() {
        for (QWidget* w : {static_cast<QWidget*>(tarvex::print_window()),
                           static_cast<QWidget*>(tarvex::preview_window()),
                           static_cast<QWidget*>(tarvex::history_window()),
                           static_cast<QWidget*>(tarvex::paper_warning_window())})
            delete w;
        let_unloaded_windows_go();
    }

    // The print engine talks to `host` and prints on `printers` until the test ends.
    void install_host(MemoryPrintHost& host) {
        main_scope_.emplace(host);
        online_scope_.emplace(host);
        windows_scope_.emplace(host);
    }
    // Only the online services are `host`; the main window and the print windows are real.
    void install_online(MemoryPrintHost& host) { online_scope_.emplace(host); }
    void install_printers(tarvex::PrinterCollection& printers) {
        tarvex::PrinterCollection* previous = tarvex::set_printers(&printers);
        if (!printers_installed_) previous_printers_ = previous;
        printers_installed_ = true;
    }

    QStringList log_lines() const {
        QStringList lines;
        for (const tarvex::LogRow& row : tarvex::log_state().rows) lines << row.message;
        return lines;
    }
    // The texts of every question asked, message boxes and others.
    QStringList messages() const {
        QStringList texts;
        for (const platform::DialogQuestion& q : dialogs.script.questions()) texts << q.text;
        return texts;
    }
    // The texts of the message boxes alone.
    QStringList message_boxes() const {
        QStringList texts;
        for (const platform::DialogQuestion& q : dialogs.script.questions())
            if (q.kind == platform::DialogKind::message) texts << q.text;
        return texts;
    }

    testing_support::TestPlaces places;
    platform::ScriptedDialogsScope dialogs;

private:
    std::optional<tarvex::MainWindowScope> main_scope_;
    std::optional<tarvex::OnlineScope> online_scope_;
    std::optional<tarvex::PrintWindowScope> windows_scope_;
    bool printers_installed_ = false;
    tarvex::PrinterCollection* previous_printers_ = nullptr;
};

// --- The fixtures of the dispatcher, the windows and opening files ---------

// One certified template per family, remembered in the settings.
inline void install_templates() {
    using tarvex::template_type;
    for (template_type family : {template_type::DVD, template_type::Inlay, template_type::MiniDisc_Jewel,
                                 template_type::VHS, template_type::ZipDisc})
        use_template(family, area_template(QStringLiteral("Box %1").arg(int(family)), QStringLiteral("8 1/2 x 11")));
    use_template(template_type::Jewel, jewel_template(QStringLiteral("Case"), QString()));
    use_template(template_type::Disc, disc_template(QStringLiteral("Label"), QString(), false));
}

// The print dispatcher on recording printers, with every family's template.
class DispatcherTest : public PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        install_host(host);
        install_printers(recorder);
        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Print_Copies = 1;
        s.paper_code = 1;
        s.Quality = QStringLiteral("-4");
        s.Selected_Printer = QStringLiteral("Office");
        s.CutLines = true;
        s.FoldLines = true;
        install_templates();
        tarvex::cover_state().cover_title = QStringLiteral("Star Wars");
    }

    // Real printing: the system's printers with "Print to PDF" chosen at 300 dpi,
    // covers (and their PDFs) under the test's folder, no cut or fold lines.
    void print_to_pdf_in_mode(const QString& mode) {
        tarvex::set_printers(nullptr);
        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Covers_Path = places.root() + QStringLiteral("/covers/");
        s.Selected_Printer = tarvex::QPrinterSurface::pdf_printer_name();
        s.Quality = QStringLiteral("300");
        s.Mode = mode;
        s.CutLines = false;
        s.FoldLines = false;
    }

    QString history() const {
        const QString path = places.program_dir() + QStringLiteral("/printed.txt");
        return QFile::exists(path) ? QString::fromUtf8(testing_support::read_all(path)) : QStringLiteral("<missing>");
    }
    int sent_to_printer() const {
        return int(std::count(host.stats.begin(), host.stats.end(), QStringLiteral("sent_to_printer")));
    }

    MemoryPrintHost host;
    RecordingPrinters recorder;
};

// The print, preview and history windows with a main window that holds three pictures.
class WindowsTest : public PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        recorder.names = {QStringLiteral("Office"), QStringLiteral("Acrobat Distiller"), QStringLiteral("Print to PDF")};
        install_host(host);
        install_printers(recorder);

        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Mode = QStringLiteral("VHS Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.No_8x11_Nag = true;
        s.Print_Copies = 1;
        s.paper_code = 5;
        s.Quality = QStringLiteral("-4");
        s.Selected_Printer = QStringLiteral("Office");
        s.Covers_Path = places.program_dir() + QStringLiteral("/Covers/");
        tarvex::CoverState& cover = tarvex::cover_state();
        cover.cover_title = QStringLiteral("Star Wars");
        cover.pictures.img_full = solid_picture(Qt::red);
        cover.pictures.img_left = solid_picture(Qt::green);
        cover.pictures.img_right = solid_picture(Qt::blue);
    }

    WindowsHost host;
    RecordingPrinters recorder;
};

// Opening files and print lists into a fake cover.
class LoadSaveTest : public PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        install_host(host);
        cover.install(host);
    }

    QString temp_jpg() const { return places.program_dir() + QStringLiteral("/temp.jpg"); }
    QString file(const QString& name, const QByteArray& bytes) const {
        return places.write(QStringLiteral("files/") + name, bytes);
    }
    const tarvex::CoverQueueState& queue() const { return tarvex::cover_queue_state(); }

    MemoryPrintHost host;
    FakeCover cover;
};

}  // namespace print_testing
