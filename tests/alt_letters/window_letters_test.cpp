#include "foundation/frm_logs.h"
#include "image_tool/frm_dialog.h"
#include "image_tool/frm_img_progress.h"
#include "image_tool/frm_img_text.h"
#include "image_tool/frm_imgtool.h"
#include "image_tool/image_operations.h"
#include "image_tool/scanner_addon.h"
#include "online/frm_stats.h"
#include "options/frm_integration.h"
#include "options/frm_language.h"
#include "options/frm_options.h"
#include "options/frm_path.h"
#include "options/needed_world.h"
#include "support/alt_letters.h"
#include "platform/dialogs.h"
#include "platform/qt_translations.h"
#include "print/frm_list.h"
#include "print/frm_nag.h"
#include "print/frm_preview.h"
#include "print/frm_print.h"
#include "shell/frm_About.h"
#include "shell/frm_contents.h"
#include "shell/frm_search.h"
#include "support/print_world.h"
#include "support/screenshot.h"
#include "template_editor/frm_manage.h"
#include "template_editor/frm_templates.h"
#include "template_editor/frm_tmpname.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>

using namespace tarvex;

namespace {

// What a test opens: a window, and how it is let go again.
struct Opened {
    QPointer<QWidget> window;
    std::function<void()> close;
};

// A window let go by deleting it (also one the program keeps loaded).
Opened deleting(QWidget* w) {
    return {w, [p = QPointer<QWidget>(w)] { delete p.data(); }};
}

// With TARVEX_SCREENSHOT_DIR set, pictures of every menu of `window`'s bar
// and of their sub-menus, open.
void keep_menus(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TARVEX_SCREENSHOT_DIR");
    const QMenuBar* bar = window->findChild<QMenuBar*>();
    if (folder.isEmpty() || !bar) return;
    std::function<void(QMenu*, const QString&)> grab = [&](QMenu* menu, const QString& path) {
        menu->popup(window->mapToGlobal(QPoint(0, 0)));
        QCoreApplication::processEvents();
        menu->grab().save(QStringLiteral("%1/%2.png").arg(folder, path));
        menu->hide();
        int n = 0;
        for (QAction* action : menu->actions())
            if (action->menu()) grab(action->menu(), path + QStringLiteral("_%1").arg(++n));
    };
    int n = 0;
    for (QAction* action : bar->actions())
        if (action->menu()) grab(action->menu(), name + QStringLiteral("_menu%1").arg(++n));
}

// Opens the window a modal question shows while `ask` waits for it, hands it
// to `look` and closes it; `ask` returns then.
void look_at_modal(const std::function<void()>& ask, const std::function<void(QWidget*)>& look) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) return;
        poll.stop();
        look(shown);
        if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
    });
    poll.start();
    ask();
}

// Every window of the program as the program builds it, on the shipped
// language file, templates and skins, with the real main window.
class EveryWindow : public options_test::NeededWorld {
protected:
    void SetUp() override {
        NeededWorld::SetUp();
        places.write(QStringLiteral("common/Orlenda Shared/Templates.dat"),
                     testing_support::read_all(testing_support::source_dir() + "/data/Templates.dat"));
        print_testing::install_templates();
        previous_printers = set_printers(&printers);
        ProgramSettings& s = program_settings();
        s.Mode = QStringLiteral("DVD Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");
        s.Show_A3 = s.Show_A4 = s.Show_A5 = s.Show_Legal = s.Show_Letter = true;
        s.Selected_Printer = QStringLiteral("Office");
        s.Print_Copies = 1;
        s.paper_code = 1;
        s.Quality = QStringLiteral("-4");
    }
    void TearDown() override {
        set_printers(previous_printers);
        NeededWorld::TearDown();
    }

    // Checks `w` and lets it go; `name` says which window in a failure. With
    // TARVEX_SCREENSHOT_DIR set, a picture of the window and its open menus.
    static void check(const QString& language, const QString& name, Opened opened) {
        ASSERT_FALSE(opened.window.isNull()) << name.toStdString();
        const QString shot = QStringLiteral("letters_%1_%2").arg(QString(name).replace(u' ', u'_'), language);
        testing_support::keep_screenshot(opened.window, shot);
        keep_menus(opened.window, shot);
        const QStringList twice = testing_support::duplicate_alt_letters(opened.window);
        EXPECT_TRUE(twice.isEmpty()) << language.toStdString() << ", " << name.toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
        opened.close();
        print_testing::let_unloaded_windows_go();
    }

    template <class W, class... Args>
    static Opened own(Args&&... args) {
        return deleting(new W(std::forward<Args>(args)...));
    }

    std::vector<std::pair<QString, std::function<Opened()>>> tarvex_windows() {
        frm_main* main = window.get();
        return {
            {"main window", [main] { return Opened{main, [] {}}; }},
            {"log window", [] { return own<frm_logs>(); }},
            {"About", [main] { return deleting(open_about(*main)); }},
            {"Contents", [main] { return deleting(open_contents(*main)); }},
            {"Search", [main] { return deleting(&mnu_search_click(*main)); }},
            {"Print", [main] { return own<frm_print>(main); }},
            {"Print Preview", [] { return deleting(show_preview()); }},
            {"Paper warning", [main] { return own<frm_nag>(main); }},
            {"Print History", [] { return deleting(&show_print_history()); }},
            {"Usage Statistics", [] {
                 show_statistics_window();
                 return deleting(statistics_window());
             }},
            {"Options", [main] { return own<frm_options>(main); }},
            {"File Associations", [main] { return own<frm_integration>(main); }},
            {"Language chooser", [] { return own<frm_language>(); }},
            {"Set Path", [main] {
                 auto* box = new QLineEdit(main);
                 Opened path = deleting(new frm_path(box, main));
                 return Opened{path.window, [path, box] {
                                   path.close();
                                   delete box;
                               }};
             }},
            {"Covers Needed", [this] {
                 service->show_needed_window(*window);
                 return deleting(service->window());
             }},
        };
    }

    // The template editor and the two windows it opens over itself.
    static std::vector<std::pair<QString, std::function<Opened()>>> editor_windows() {
        const auto editor = []() -> frm_manage& { return show_template_editor([] {}); };
        return {
            {"Template editor", [editor] { return Opened{&editor(), [] { discard_template_editor(); }}; }},
            {"Template list", [editor] {
                 return Opened{&show_template_list(editor()), [] { discard_template_editor(); }};
             }},
            {"Template name", [editor] {
                 return Opened{&show_name_prompt(editor()), [] { discard_template_editor(); }};
             }},
        };
    }

    // The image tool with a picture, and the windows it opens over itself.
    static std::vector<std::pair<QString, std::function<Opened()>>> image_tool_windows(frm_imgtool& tool) {
        std::vector<std::pair<QString, std::function<Opened()>>> out{
            {"Image tool", [&tool] { return Opened{&tool, [] {}}; }},
            {"Draw Text", [&tool] { return own<frm_img_text>(tool); }},
            {"Image progress", [&tool] { return own<frm_img_progress>(&tool); }},
        };
        for (ImageOperation operation : {ImageOperation::add_border, ImageOperation::resize_canvas,
                                         ImageOperation::resize, ImageOperation::rotate,
                                         ImageOperation::image_save_settings, ImageOperation::new_image}) {
            out.emplace_back(operation_caption(operation), [&tool, operation] {
                auto* dialog = new frm_dialog(&tool);
                QString error;
                EXPECT_TRUE(add_operation_rows(*dialog, operation, tool.document, &error)) << error.toStdString();
                return deleting(dialog);
            });
        }
        return out;
    }

    print_testing::RecordingPrinters printers;
    PrinterCollection* previous_printers = nullptr;
};

QStringList shipped_languages() {
    QStringList out;
    for (int i = 0; i <= language_state().language_count; ++i) out << language_state().language_list[size_t(i)];
    return out;
}

}  // namespace

// Alt and a letter reaches one control of a window in every language of the
// shipped language file: in German "Speichern && Beenden" and "Schließen" of
// the options once shared Alt+S, which then only moved the focus between them.
TEST_F(EveryWindow, EachAltLetterReachesOneControlInEveryLanguage) {
    const QStringList languages = shipped_languages();
    ASSERT_GE(languages.size(), 2);
    for (const QString& language : languages) {
        use_language(language);
        window->load_form_language();
        for (const auto& [name, open] : tarvex_windows()) check(language, name, open());
        for (const auto& [name, open] : editor_windows()) check(language, name, open());
        frm_imgtool tool;
        tool.document.load(print_testing::solid_picture(Qt::red), QString(), QStringLiteral("Test"));
        tool.form_setup();
        for (const auto& [name, open] : image_tool_windows(tool)) check(language, name, open());
    }
}

// The questions of the dialogs service are Qt's own windows with Qt's texts
// in the interface language: they too take each Alt letter once. (Qt's German
// catalogue gives its colour and font choosers two letters twice each, Alt+B
// and Alt+H, Alt+G and Alt+S; those texts are Qt's, not ours to change.)
TEST_F(EveryWindow, TheQuestionsTakeEachAltLetterOnceInEveryLanguage) {
    platform::Dialogs* scripted = platform::set_dialogs(nullptr);
    platform::Dialogs& qt = platform::dialogs();
    platform::FileRequest files;
    files.filter = QStringLiteral("Jpeg(*.jpg)|*.jpg|All Files (*.*)|*.*");
    const std::pair<const char*, std::function<void()>> questions[] = {
        {"message box", [&] { qt.message_box(QStringLiteral("?"), platform::Buttons::yes_no_cancel); }},
        {"message box", [&] { qt.message_box(QStringLiteral("?"), platform::Buttons::abort_retry_ignore); }},
        {"message box", [&] { qt.message_box(QStringLiteral("?"), platform::Buttons::retry_cancel); }},
        {"input box", [&] { qt.input_box({QStringLiteral("?"), QString(), QString()}); }},
        {"open file", [&] { qt.open_file(files); }},
        {"save file", [&] { qt.save_file(files); }},
    };
    for (const QString& language : shipped_languages()) {
        platform::use_qt_translations(language);
        for (const auto& [name, ask] : questions)
            look_at_modal(ask, [&, name = name](QWidget* shown) {
                const QStringList twice = testing_support::duplicate_alt_letters(shown);
                EXPECT_TRUE(twice.isEmpty()) << language.toStdString() << ", " << name << ": "
                                             << twice.join(QStringLiteral("; ")).toStdString();
                testing_support::keep_screenshot(shown, QStringLiteral("letters_question_%1_%2")
                                                            .arg(QString::fromLatin1(name).replace(u' ', u'_'), language));
            });
    }
    platform::use_qt_translations(QStringLiteral("English"));
    platform::set_dialogs(scripted);
}

// The scanner's two questions, built in code in English.
TEST_F(EveryWindow, TheScannerQuestionsTakeEachAltLetterOnce) {
    const auto look = [](QWidget* shown) {
        const QStringList twice = testing_support::duplicate_alt_letters(shown);
        EXPECT_TRUE(twice.isEmpty()) << shown->windowTitle().toStdString() << ": "
                                     << twice.join(QStringLiteral("; ")).toStdString();
    };
    int seen = 0;
    const auto counted = [&](QWidget* shown) {
        ++seen;
        look(shown);
    };
    look_at_modal([] { scanner_ui().choose_device({ScannerDevice{"test:0", "Noname", "frontend-tester", "virtual device"}}, {}, nullptr); },
                  counted);
    ScannerChoices choices;
    choices.modes = {QStringLiteral("Color"), QStringLiteral("Gray")};
    choices.mode = QStringLiteral("Color");
    choices.resolutions = {75, 150, 300};
    choices.resolution = 150;
    look_at_modal([&] { scanner_ui().choose_options(choices, nullptr); }, counted);
    EXPECT_EQ(seen, 2);
}
