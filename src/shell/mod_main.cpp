#include "shell/mod_main.h"
#include "shell/unwired_commands.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "foundation/mod_languages.h"
#include "foundation/mod_log.h"
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"
#include "platform/dialogs.h"
#include "platform/names.h"
#include "platform/paths.h"
#include "platform/terminate.h"
#include "platform/version.h"
#include "shell/after_first_paint.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_templates.h"
#include "print/picture_sources.h"
#include "shell/file_drop.h"
#include "shell/frm_About.h"
#include "shell/frm_main.h"
#include "shell/frm_main_cover_list.h"
#include "shell/frm_main_load.h"
#include "shell/mod_main_commands.h"
#include "shell/mod_skins.h"
#include "shell/online_commands.h"
#include "shell/picture_controls.h"
#include "shell/print_commands.h"
#include "shell/shell_services.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <limits>
#include <memory>

namespace tarvex {
namespace {

constexpr const char* product_title = "Tarvex";
constexpr const char* rebranded_title = "ZendraPrint";

// The main window with the services it provides to the print engine, from its
// load to the end of the run.
struct MainForm {
    std::unique_ptr<frm_main> window;
    std::unique_ptr<MainWindowServicesScope> services;
    bool unloaded = false;
    bool printing_first = false;  // a command-line print runs before the window is built
};

MainForm& main_form() {
    static MainForm form;
    return form;
}

SingleInstance*& instance_slot() {
    static SingleInstance* instance = nullptr;
    return instance;
}

// Files handed over by a later start wait until this start has obeyed its own
// command line.
QStringList& pending_hand_overs() {
    static QStringList files;
    return files;
}

bool& command_line_waits() {
    static bool waits = false;
    return waits;
}

void open_handed_over(const QString& file) {
    if (!main_form_loaded() || !main_state().startup_complete || command_line_waits()) {
        pending_hand_overs().append(file);
        return;
    }
    add_log(QStringLiteral("Opening \"%1\" from another start").arg(file), 1);
    open_path_by_type(file);
    if (frm_main* window = loaded_main_form()) {
        window->raise();
        window->activateWindow();
    }
}

// A rebranded installation carries "title" = true (DWORD -1, or the text).
bool title_switch_set() {
    const common::RegVariant title =
        common::reg_get_setting(common::HKEY_LOCAL_MACHINE, platform::names::program_key, QStringLiteral("title"));
    if (title.is_number()) return title.to_number() == -1;
    const QString text = common::reg_text(title).trimmed();
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1");
}

// The files a later start hands over: only plain opens; it never prints or
// resets in the running program's place.
QStringList files_to_hand_over(const QStringList& arguments) {
    QStringList files;
    for (const CommandLineAction& action : parse_command_line(arguments))
        if (action.kind == CommandKind::open) files.append(action.path);
    return files;
}

bool another_instance_runs(const QStringList& arguments) {
    if (!instance_slot()) instance_slot() = new SingleInstance;
    SingleInstance& instance = *instance_slot();
    if (instance.acquire()) {
        instance.on_file = open_handed_over;
        return false;
    }
    instance.hand_over(files_to_hand_over(arguments));
    return true;
}

void find_common_files_path() {
    MainState& s = main_state();
    s.common_files_path = common::get_special_folder(common::special_folder_common_files);
    if (!s.common_files_path.isEmpty()) return;
    platform::dialogs().message_box(QStringLiteral("Could Not Determine Common Files Path, using default"),
                                    platform::Buttons::ok);
    s.common_files_path = QStringLiteral("/usr/local/share");
}

void load_main_form() {
    MainForm& form = main_form();
    // Skinned from the start: a skin set on the finished window would restyle
    // every control once more.
    skin_service().load(program_settings().Current_Skin);
    form.window = std::make_unique<frm_main>(nullptr, skin_service().style_sheet());
    form.unloaded = false;
    frm_main& window = *form.window;
    form.services = std::make_unique<MainWindowServicesScope>(window);
    connect_print_commands(window);
    connect_help_commands(window);
    connect_main_commands(window);
    connect_cover_list_commands(window);
    connect_online_commands(window);
    accept_file_drops(window);
    skin_service().skin_windows_as_shown();
    load_frm_main(window);
}

void count_run() {
    qint32& runs = program_settings().Times_Run;
    if (runs < std::numeric_limits<qint32>::max()) ++runs;
}

// A print from the command line that ends the program needs no window on the
// screen: it prints before the window shows, and the window shows only when
// the program stays.
bool prints_before_showing(const QStringList& arguments) {
    const std::vector<CommandLineAction> actions = parse_command_line(arguments);
    return !actions.empty() && actions.front().kind == CommandKind::print && program_settings().CMD_Close_Print_Success;
}

// Such a print does not even need the window built: the window is built only
// when the program stays (the print failed, or the print window waits for the
// user). A print list, or a print in the multi-print or download module, works
// through the window's list, so it loads the window first.
bool prints_before_loading(const QStringList& arguments) {
    const ProgramSettings& s = program_settings();
    return prints_before_showing(arguments) && !s.multi_print_on && !s.download_module_on &&
           opens_as_picture(parse_command_line(arguments).front().path);
}

// What the window's load gives the print engine, without the window: the skin
// of the windows a print may open, the interface language, the cover mode of
// the settings and the size pictures are read at for showing.
void load_for_print_without_window() {
    skin_service().load(program_settings().Current_Skin);
    skin_service().skin_windows_as_shown();
    load_user_language();
    show_pending_template_fault();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        set_shown_picture_size(picture_read_size(*screen));
    cover_modes().start_without_window();
    cover_modes().set_startup_mode();
    main_state().startup_complete = true;
    cover_modes().apply_settings();
}

// What a print left for the window built after it: the cover's title (the
// window's load clears it) and the last status.
struct LeftForWindow {
    QString cover_title;
    QString status;
};

// True when the print ended the program, its run saved.
bool print_before_loading(const QStringList& arguments, LeftForWindow& left) {
    MainForm& form = main_form();
    form.services = std::make_unique<MainWindowServicesScope>();
    form.printing_first = true;
    load_for_print_without_window();
    count_run();
    command_line_waits() = true;
    obey_command_line(parse_command_line(arguments));
    command_line_waits() = false;
    form.printing_first = false;
    if (form.unloaded) return true;
    left = {cover_state().cover_title, form.services->waiting_status()};
    form.services.reset();
    return false;
}

using OpenWindows = QList<QPointer<QWidget>>;

OpenWindows windows_open_besides(const QWidget& window) {
    OpenWindows open;
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible()) open.append(other);
    return open;
}

// The windows a print opened before the main window showed (the print window
// or the paper warning) wait for the user's answer: they go back in front once
// the main window has painted and its log window has docked beside it.
void bring_to_front_after_docking(const OpenWindows& open) {
    if (open.isEmpty()) return;
    QMetaObject::invokeMethod(
        qApp,
        [open] {
            for (const QPointer<QWidget>& other : open) {
                if (!other || !other->isVisible()) continue;
                other->raise();
                other->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

void obey_start_command_line(const QStringList& arguments) {
    command_line_waits() = false;
    if (!obey_command_line(parse_command_line(arguments))) return;
    const QStringList waiting = std::exchange(pending_hand_overs(), {});
    for (const QString& file : waiting) open_handed_over(file);
}

// Any command line but a print that ends the program, and the update check,
// wait until the window has shown itself: a picture may take long to read, the
// check starts the network.
void obey_after_first_paint(frm_main& window, const QStringList& arguments, bool check_updates) {
    command_line_waits() = true;
    after_first_paint(window, [arguments, check_updates] {
        main_state().first_paint_pending = false;
        obey_start_command_line(arguments);
        if (check_updates && main_form_loaded()) update_check().start_update_check();
    });
}

// The window after a print that did not end the program; the windows the
// print opened stay in front.
void show_after_print(frm_main& window, bool check_updates) {
    const OpenWindows opened_by_print = windows_open_besides(window);
    window.show();
    after_first_paint(window, [check_updates, opened_by_print] {
        main_state().first_paint_pending = false;
        bring_to_front_after_docking(opened_by_print);
        if (check_updates && main_form_loaded()) update_check().start_update_check();
    });
}

void print_then_show(frm_main& window, const QStringList& arguments, bool check_updates) {
    command_line_waits() = true;
    obey_start_command_line(arguments);
    if (!main_form_loaded()) return;  // printed and ended: no one to tell of an update
    show_after_print(window, check_updates);
}

// A print before the window was built that did not end the program: the
// window comes with the cover the print loaded; the hand-overs that waited
// for the print are obeyed.
void show_after_print_before_loading(frm_main& window, const LeftForWindow& left, bool check_updates) {
    set_cover_title(left.cover_title);
    if (!left.status.isEmpty()) main_window().set_status(left.status);
    const QStringList waiting = std::exchange(pending_hand_overs(), {});
    for (const QString& file : waiting) open_handed_over(file);
    show_after_print(window, check_updates);
}

}  // namespace

MainState& main_state() {
    static MainState state;
    return state;
}

void reset_main_state() {
    discard_main_form();
    delete instance_slot();
    instance_slot() = nullptr;
    pending_hand_overs().clear();
    command_line_waits() = false;
    main_state() = MainState{};
}

frm_main* loaded_main_form() {
    const MainForm& form = main_form();
    return form.unloaded ? nullptr : form.window.get();
}

bool main_form_loaded() { return loaded_main_form() != nullptr; }

bool command_line_waiting() { return command_line_waits(); }

void discard_main_form() {
    MainForm& form = main_form();
    form.services.reset();
    form.window.reset();
    form.unloaded = false;
    form.printing_first = false;
}

QString shared_component_path(const char* name) {
    return main_state().common_files_path + QLatin1Char('/') + QLatin1String(platform::names::vendor_shared_folder) +
           QLatin1Char('/') + QLatin1String(name);
}

QString running_version() {
    const QStringList parts = QString::fromLatin1(platform::tarvex_version).split(u'.');
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << QString::number(i < parts.size() ? parts[i].toUInt() : 0u);
    return numbers.join(u'.');
}

void Main(const QStringList& arguments) {
    set_server_constants();
    if (another_instance_runs(arguments)) {
        platform::terminate_now();
        return;
    }
    QGuiApplication::setApplicationDisplayName(QLatin1String(title_switch_set() ? rebranded_title : product_title));
    find_common_files_path();
    MainState& s = main_state();
    s.startup_complete = false;
    common::delete_file(platform::paths::program_dir() + QStringLiteral("/download.dat"));
    load_filtercovers();
    QString settings_error;
    if (!load_settings(&settings_error))
        add_log(QStringLiteral("Settings not loaded, defaults in use: ") + settings_error, 1);
    apply_cover_type_classes();
    load_templates_dat();
    if (!check_components()) return;

    LeftForWindow left;
    const bool printed_first = prints_before_loading(arguments);
    if (printed_first && print_before_loading(arguments, left)) return;
    s.first_paint_pending = true;
    load_main_form();
    frm_main& window = *main_form().window;
    const bool print_first = printed_first || prints_before_showing(arguments);
    // Placed and sized before it first shows: a window manager frames a new
    // window where it is asked to, while a move or a resize made before it has
    // framed a shown window puts the inside of the window there, the frame
    // above and left of it.
    restore_window_state(window);
    s.startup_complete = true;
    cover_modes().apply_settings();
    cover_modes().clear_mode_change_skip();
    if (!print_first) window.show();
    disable_unwired_commands(window);
    cover_list_age().check_cover_list_age(false);
    // A cover-list download started just now means no update check.
    const bool check_updates = s.startup_complete;
    s.startup_complete = true;
    if (printed_first) {
        show_after_print_before_loading(window, left, check_updates);
        return;
    }
    count_run();
    if (print_first) print_then_show(window, arguments, check_updates);
    else obey_after_first_paint(window, arguments, check_updates);
}

void unload_main_form() {
    MainForm& form = main_form();
    if ((!form.window && !form.printing_first) || form.unloaded) return;
    // Each step runs whatever became of the one before.
    if (form.window) transfer_control().cancel_transfer();  // the window's own transfer
    upload_connection().close_connection();
    store_module_flags(for_next_start(module_flags()));
    if (form.window) save_window_state(*form.window);
    else save_run_records();  // the window was never built: it has no place to keep
    save_settings();
    form.unloaded = true;
    if (form.window) form.window->hide();
    // Ends the event loops that run. With none running (a window unloaded
    // before the application's loop started) there is nothing to end, and an
    // exit would stay pending for the thread: every event loop started later
    // would return at once, so no transfer, timer or dialog could run again.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void end_after_unload() {
    delete instance_slot();
    instance_slot() = nullptr;
    platform::terminate_now(0);
}

void force_unload() {
    if (frm_main* window = loaded_main_form()) window->close();
    // A window that is not shown gets no close event; unload it all the same.
    unload_main_form();
}

}  // namespace tarvex
