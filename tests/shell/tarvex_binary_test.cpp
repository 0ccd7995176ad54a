#include "foundation/mod_log.h"
#include "print/qprinter_surface.h"
#include "shell/single_instance.h"
#include "desktop_entries.h"
#include "framed_display.h"
#include "startup_world.h"
#include "x_windows.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <optional>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

using namespace startup_testing;

namespace {

// Whether any process has opened `path` since this watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN), 0);
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool seen() const {
        alignas(inotify_event) char events[4096];
        if (::read(fd_, events, sizeof events) > 0) seen_ = true;
        return seen_;
    }

private:
    int fd_;
    mutable bool seen_ = false;
};

class TarvexProgram : public StartupWorld {
public:  // the helpers below start the program too
    // Starts the built program on the offscreen platform, or on `display`.
    static void start_program(QProcess& tarvex, const QStringList& arguments,
                              const testing_support::FramedDisplay* display = nullptr) {
        const QString binary = QStringLiteral(TARVEX_BINARY_DIR "/src/apps/tarvex");
        ASSERT_TRUE(QFileInfo(binary).isExecutable()) << binary.toStdString();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (display) display->show_on(env);
        tarvex.setProcessEnvironment(env);
        tarvex.setProcessChannelMode(QProcess::ForwardedChannels);
        tarvex.start(binary, arguments);
        ASSERT_TRUE(tarvex.waitForStarted(10000));
    }
    // Starts the program on `display` in the interface language `language`.
    static void start_in(QProcess& tarvex, const testing_support::FramedDisplay& display, const char* language) {
        set_reg(hkcu, program_key, "user_language", QLatin1String(language));
        start_program(tarvex, {}, &display);
    }
    // Saved settings without the update check, so a start needs no network,
    // with the log window on or off.
    void save_offline_settings(bool logging) const {
        tarvex::ProgramSettings settings = saved_settings();
        settings.Check_Update = false;
        settings.Logging = logging;
        tarvex::program_settings() = settings;
        tarvex::save_settings();
    }
    // A picture file of the covers folder.
    QString cover_picture(const char* name, int width, int height, QColor colour) {
        const QString path = places.root() + "/covers/" + name;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        places.write(QStringLiteral("covers/") + name, {});
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
};

// The real program on the offscreen platform: started with a picture, asked
// to end as a session end asks it, and what it left behind.
TEST_F(TarvexProgram, StartsOpensAPictureAndSavesItsRunWhenClosed) {
    const QString picture = cover_picture("Night Train_full.jpg", 300, 200, Qt::darkBlue);
    // With the update check off nothing of this start needs the network.
    tarvex::ProgramSettings settings = saved_settings();
    settings.Check_Update = false;
    tarvex::program_settings() = settings;
    tarvex::save_settings();

    QProcess tarvex;
    const OpenWatch picture_read(picture);
    start_program(tarvex, {picture});

    // The program listens for later starts once it knows it is the only one;
    // from then on it ends through its normal unload.
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(tarvex::SingleInstance::socket_path()) && !deadline.hasExpired() &&
           tarvex.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(tarvex::SingleInstance::socket_path()));
    // The picture is opened only after the window's first paint (or a one-second
    // fallback when no paint comes); an end asked for earlier rightly leaves it
    // unopened, so wait until the program reads it (it logs it in the same step).
    while (!picture_read.seen() && !deadline.hasExpired() && tarvex.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(picture_read.seen()) << "the program did not read the picture";
    // Libraries that only some commands need are not opened by a start with a
    // JPEG (Qt Network is opened by the first transfer), nor the readers of other picture types (a window's icon read from
    // a file would make Qt try them all).
    // Only code mapped to run counts as loaded: Qt maps every image plugin's
    // file for a moment, read-only, to learn which formats it offers.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(tarvex.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    QByteArray loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1].contains('x')) loaded += fields[5] + '\n';
    }
    ASSERT_TRUE(loaded.contains("libQt6Core")) << loaded.toStdString();
    for (const char* library : {"libcurl", "libMagickCore", "libQt6Network", "libgssapi_krb5", "libcups.so",
                                "libsane.so", "libqtiff.so", "libqwebp.so", "libqgif.so"})
        EXPECT_FALSE(loaded.contains(library)) << library;
    tarvex.terminate();
    ASSERT_TRUE(tarvex.waitForFinished(30000));
    EXPECT_EQ(tarvex.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvex.exitCode(), 0);

    EXPECT_EQ(saved_settings().Times_Run, 2);
    const QString log = QString::fromUtf8(testing_support::read_all(log_file()));
    EXPECT_TRUE(log.contains("Night Train_full.jpg")) << log.toStdString();
    EXPECT_EQ(reg(hklm, program_key, "version"), tarvex::running_version());
    EXPECT_EQ(reg(hklm, program_key, "install_dir"), places.program_dir());
    EXPECT_TRUE(has_reg(hkcu, program_key, "frm_main_top"));
    EXPECT_FALSE(QFileInfo::exists(tarvex::SingleInstance::lock_path()));
}

// The real program under a window manager that frames it, closed as a
// session end closes it, three times over: it opens each time where it was
// closed, to the pixel, and the place it keeps does not drift.
TEST_F(TarvexProgram, OpensWhereItWasClosedUnderAWindowManager) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    const testing_support::FramedDisplay display;
    if (!display.ok()) GTEST_SKIP() << display.why_not();
    const testing_support::XWindows x(display.display_name());
    tarvex::ProgramSettings settings = saved_settings();
    settings.Check_Update = false;
    tarvex::program_settings() = settings;
    tarvex::save_settings();
    set_reg(hkcu, program_key, "frm_main_top", "4200");
    set_reg(hkcu, program_key, "frm_main_left", "3000");
    // The program listens for later starts on a socket named after its display.
    const QByteArray own_display = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.display_name().toUtf8());
    const QString socket = tarvex::SingleInstance::socket_path();
    qputenv("DISPLAY", own_display);
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        QProcess tarvex;
        start_program(tarvex, {}, &display);
        const QDeadlineTimer deadline(30000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() && tarvex.state() == QProcess::Running)
            QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(socket));
        // Shown, framed and laid out: the main window's frame no longer moves.
        std::optional<QRect> last;
        const auto framed_and_still = [&] {
            const QString main = x.shown_one(tarvex.processId(), QStringLiteral("^Tarvex"));
            const std::optional<QRect> now = main.isEmpty() ? std::nullopt : std::optional<QRect>(x.frame(main));
            const bool still = now && now == last;
            last = now;
            return still;
        };
        ASSERT_TRUE(testing_support::holds_steadily(framed_and_still, 1000, 30000))
            << "main window framed:" << x.describe(tarvex.processId());
        tarvex.terminate();
        ASSERT_TRUE(tarvex.waitForFinished(30000));
        EXPECT_EQ(reg(hkcu, program_key, "frm_main_top"), "4200");
        EXPECT_EQ(reg(hkcu, program_key, "frm_main_left"), "3000");
    }
}

// The titles and keys of one interface language.
struct Language {
    const char* name;
    QString main_title, logs_title, editor_title, list_title, tools_menu_key;
};

const Language interface_languages[] = {
    {"English", "^Tarvex", "^Logs", "^Orlenda Products Template Designer", "^Templates List", "alt+t"},
    {"Deutsch", "^Tarvex", "^Protokoll", "^Orlenda Vorlagen-Designer", "^Vorlagenliste", "alt+w"},
};

// The windows of one running program, by title, as a user finds them.
class ProgramWindows {
public:
    ProgramWindows(const testing_support::XWindows& x, qint64 pid, const Language& language)
        : x_(x), pid_(pid), l_(language) {}
    bool shows(const QString& title) const { return !x_.shown(pid_, title).isEmpty(); }
    QString shown_one(const QString& title) const { return x_.shown_one(pid_, title); }
    void press(const QString& title, const QStringList& keys) const { x_.press(x_.shown_one(pid_, title), keys); }
    // The main window's frame, while the log window hangs right under it and is as wide.
    std::optional<QRect> docked_main_frame() const {
        const QString main = x_.shown_one(pid_, l_.main_title);
        const QString logs = x_.shown_one(pid_, l_.logs_title);
        if (main.isEmpty() || logs.isEmpty()) return std::nullopt;
        const QRect m = x_.frame(main);
        const QRect l = x_.frame(logs);
        if (l.top() != m.top() + m.height() || l.left() != m.left() || l.width() != m.width()) return std::nullopt;
        return m;
    }
    // The frame of the one shown window titled `title`.
    std::optional<QRect> frame_of(const QString& title) const {
        const QString window = x_.shown_one(pid_, title);
        if (window.isEmpty()) return std::nullopt;
        return x_.frame(window);
    }
    std::optional<QRect> main_frame() const { return frame_of(l_.main_title); }
    std::optional<QRect> logs_frame() const { return frame_of(l_.logs_title); }
    // The main window's frame while it has its top left corner at `at` and the log window hangs under it.
    bool docked_at(QPoint at) const {
        const std::optional<QRect> m = docked_main_frame();
        return m && m->topLeft() == at;
    }
    bool editor_alone() const {
        return shows(l_.editor_title) && !shows(l_.main_title) && !shows(l_.logs_title);
    }
    std::string describe() const { return x_.describe(pid_); }

private:
    const testing_support::XWindows& x_;
    qint64 pid_;
    const Language& l_;
};

// Opens the template editor from the Tools menu, looks at a template (Ctrl+E
// lists them, the first is loaded, so the editor grows over the main window's
// place) and closes the editor with Alt+F4.
void use_the_template_editor(const ProgramWindows& windows, const Language& l) {
    using testing_support::holds_steadily;
    // Tools opens on its first item; the template editor is the next.
    windows.press(l.main_title, {l.tools_menu_key, "Down", "Return"});
    ASSERT_TRUE(holds_steadily([&] { return windows.editor_alone(); }, 500, 15000))
        << "editor open:" << windows.describe();
    windows.press(l.editor_title, {"ctrl+e"});
    ASSERT_TRUE(holds_steadily([&] { return windows.shows(l.list_title); }, 300, 15000))
        << "template list:" << windows.describe();
    windows.press(l.list_title, {"Tab", "Down", "Return"});
    ASSERT_TRUE(holds_steadily([&] { return !windows.shows(l.list_title); }, 300, 15000))
        << "template list closed:" << windows.describe();
    windows.press(l.editor_title, {"alt+F4"});
}

// The program with its log window, its main window stored at `twips` (top,
// left), started in each interface language on a framed screen of `screen`'s
// size; `use` gets each run and the program ends after it.
template <class Use>
void in_each_language(const QSize& screen, std::pair<const char*, const char*> twips, Use use) {
    set_reg(hkcu, program_key, "frm_main_top", QLatin1String(twips.first));
    set_reg(hkcu, program_key, "frm_main_left", QLatin1String(twips.second));
    for (const Language& l : interface_languages) {
        SCOPED_TRACE(l.name);
        const testing_support::FramedDisplay display(screen);
        if (!display.ok()) GTEST_SKIP() << display.why_not();
        const testing_support::XWindows x(display.display_name());
        QProcess tarvex;
        set_reg(hkcu, program_key, "user_language", QLatin1String(l.name));
        TarvexProgram::start_program(tarvex, {}, &display);
        use(display, x, ProgramWindows(x, tarvex.processId(), l), l);
        tarvex.terminate();
        ASSERT_TRUE(tarvex.waitForFinished(30000));
    }
}

// The real program under a window manager, driven by keys as a user drives
// it: the template editor hides the main window and the log window, and
// closing it shows both again, the main window's frame where it was to the
// pixel and the log window hanging right under it, as wide as it.
TEST_F(TarvexProgram, ClosingTheTemplateEditorLeavesTheWindowsWhereTheyWere) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    save_offline_settings(true);
    set_reg(hkcu, program_key, "frm_main_top", "5955");
    set_reg(hkcu, program_key, "frm_main_left", "5565");
    for (const Language& l : interface_languages) {
        SCOPED_TRACE(l.name);
        // Each language on a desktop of its own: nothing the other left behind counts.
        const testing_support::FramedDisplay display;
        if (!display.ok()) GTEST_SKIP() << display.why_not();
        const testing_support::XWindows x(display.display_name());
        QProcess tarvex;
        start_in(tarvex, display, l.name);
        const ProgramWindows windows(x, tarvex.processId(), l);
        ASSERT_TRUE(testing_support::holds_steadily([&] { return windows.docked_main_frame().has_value(); }, 1000,
                                                    30000))
            << "at the start:" << windows.describe();
        const QRect before = *windows.docked_main_frame();

        use_the_template_editor(windows, l);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(testing_support::holds_steadily([&] { return windows.docked_main_frame() == before; }, 1500,
                                                    15000))
            << "main window's frame before: " << testing_support::XWindows::text_of(before)
            << "; after the editor closed:" << windows.describe();
        tarvex.terminate();
        ASSERT_TRUE(tarvex.waitForFinished(30000));
    }
}

// The main window dragged by its title bar, as a user moves it: the log window
// goes along and hangs under it. The template editor opened and closed leaves
// both there, and so does the next start.
TEST_F(TarvexProgram, TheLogWindowFollowsTheMainWindowWhereverItGoes) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    save_offline_settings(true);
    const QPoint moved_to(300, 150);
    for (const Language& l : interface_languages) {
        SCOPED_TRACE(l.name);
        set_reg(hkcu, program_key, "frm_main_top", "1200");
        set_reg(hkcu, program_key, "frm_main_left", "15");
        set_reg(hkcu, program_key, "user_language", QLatin1String(l.name));
        const testing_support::FramedDisplay display;
        if (!display.ok()) GTEST_SKIP() << display.why_not();
        const testing_support::XWindows x(display.display_name());
        for (const char* run : {"moved", "started again"}) {
            SCOPED_TRACE(run);
            QProcess tarvex;
            start_program(tarvex, {}, &display);
            const ProgramWindows windows(x, tarvex.processId(), l);
            ASSERT_TRUE(testing_support::holds_steadily([&] { return windows.docked_main_frame().has_value(); },
                                                        1000, 30000))
                << "at the start:" << windows.describe();
            if (run == std::string("moved")) {
                ASSERT_TRUE(x.drag(x.shown_one(tarvex.processId(), l.main_title), moved_to)) << windows.describe();
                EXPECT_TRUE(testing_support::holds_steadily([&] { return windows.docked_at(moved_to); }, 1000, 15000))
                    << "after the drag:" << windows.describe();
                use_the_template_editor(windows, l);
                if (HasFatalFailure()) return;
            }
            EXPECT_TRUE(testing_support::holds_steadily([&] { return windows.docked_at(moved_to); }, 1500, 15000))
                << windows.describe();
            display.keep_screenshot(QStringLiteral("log_window_follows_%1_%2").arg(l.name, run).replace(' ', '_'));
            tarvex.terminate();
            ASSERT_TRUE(tarvex.waitForFinished(30000));
        }
    }
}

// The main window left low on a 1600 x 1000 screen, at (120,400): at the next
// start there is no room under it for the log window, which hangs right above
// it instead, as wide, whole on the screen.
TEST_F(TarvexProgram, TheLogWindowStaysOnTheScreenWhenThereIsNoRoomUnderTheMainWindow) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    save_offline_settings(true);
    const QRect screen(0, 0, 1600, 1000);
    const QPoint left_at(120, 400);
    in_each_language(screen.size(), {"6000", "1800"}, [&](const auto& display, const auto&, const ProgramWindows& windows,
                                                          const Language& l) {
        const auto both_shown = [&] {
            const std::optional<QRect> m = windows.main_frame();
            return m && m->topLeft() == left_at && windows.logs_frame().has_value();
        };
        ASSERT_TRUE(testing_support::holds_steadily(both_shown, 1500, 30000)) << windows.describe();
        const QRect m = *windows.main_frame();
        const QRect logs = *windows.logs_frame();
        ASSERT_GT(m.bottom() + logs.height(), screen.bottom()) << "room under the main window:" << windows.describe();
        EXPECT_TRUE(screen.contains(logs)) << windows.describe();
        EXPECT_EQ(logs.left(), m.left()) << windows.describe();
        EXPECT_EQ(logs.width(), m.width()) << windows.describe();
        EXPECT_EQ(logs.bottom() + 1, m.top()) << windows.describe();
        display.keep_screenshot(QStringLiteral("log_window_above_main_%1").arg(l.name));
    });
}

// The main window maximised with a double click on its title bar: the log
// window has no room above or below it and is pulled up over its lower part,
// where the user must still see it (it once lay whole under the maximised
// window). Restored, the log window hangs under the main window again.
TEST_F(TarvexProgram, TheLogWindowIsSeenOverAMaximisedMainWindow) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    save_offline_settings(true);
    const QRect screen(0, 0, 1600, 1000);
    const QPoint left_at(0, 0);
    in_each_language(screen.size(), {"0", "0"}, [&](const auto& display, const testing_support::XWindows& x,
                                                    const ProgramWindows& windows, const Language& l) {
        ASSERT_TRUE(testing_support::holds_steadily([&] { return windows.docked_at(left_at); }, 1000, 30000))
            << "at the start:" << windows.describe();
        // Whether the user sees the log window in the middle of its frame.
        const auto logs_seen = [&] {
            const QString logs = windows.shown_one(l.logs_title);
            const std::optional<QRect> frame = windows.logs_frame();
            return !logs.isEmpty() && frame && x.seen_at(frame->center()) == x.outermost(logs);
        };
        x.double_click_title(windows.shown_one(l.main_title));
        const auto maximised = [&] {
            const std::optional<QRect> m = windows.main_frame();
            const std::optional<QRect> logs = windows.logs_frame();
            // Top to bottom on the screen; sideways it goes with the main window's frame.
            return m && m->size() == screen.size() && logs && logs->top() >= screen.top() &&
                   logs->bottom() <= screen.bottom() && logs_seen();
        };
        EXPECT_TRUE(testing_support::holds_steadily(maximised, 1000, 15000)) << "maximised:" << windows.describe();
        display.keep_screenshot(QStringLiteral("log_window_over_maximised_main_%1").arg(l.name));
        x.double_click_title(windows.shown_one(l.main_title));
        EXPECT_TRUE(testing_support::holds_steadily([&] { return windows.docked_at(left_at) && logs_seen(); }, 1000,
                                                    15000))
            << "restored:" << windows.describe();
    });
}

// A fresh installation's first start under a window manager, as a new user
// meets it: the language chooser comes first, Deutsch is chosen with the keys
// and the program goes on in German. The desktop files this start wrote name
// and explain Tarvex in German, and the next start keeps them so.
TEST_F(TarvexProgram, AFreshInstallationsDesktopFilesSpeakGermanFromTheFirstStart) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    save_offline_settings(false);
    common::reg_delete_tree(hklm, program_key);
    common::reg_delete_tree(hkcu, program_key);
    const testing_support::FramedDisplay display;
    if (!display.ok()) GTEST_SKIP() << display.why_not();
    const testing_support::XWindows x(display.display_name());
    const QString applications = places.home_dir() + "/.local/share/applications";
    for (const char* run : {"first start", "later start"}) {
        SCOPED_TRACE(run);
        QProcess tarvex;
        start_program(tarvex, {}, &display);
        const qint64 pid = tarvex.processId();
        if (run == std::string("first start")) {
            const QString chooser = QStringLiteral("^Select Language Translation$");
            ASSERT_TRUE(testing_support::holds_steadily([&] { return !x.shown_one(pid, chooser).isEmpty(); }, 500,
                                                        30000))
                << "language chooser:" << x.describe(pid);
            display.keep_screenshot(QStringLiteral("first_start_language_chooser"));
            x.press(x.shown_one(pid, chooser), {"Down", "Return"});
        }
        ASSERT_TRUE(testing_support::holds_steadily([&] { return !x.shown_one(pid, "^Tarvex").isEmpty(); }, 1000,
                                                    30000))
            << "main window:" << x.describe(pid);
        EXPECT_EQ(reg(hkcu, program_key, "user_language"), "Deutsch");
        EXPECT_EQ(missing_german_lines(applications), "");
        display.keep_screenshot(QStringLiteral("fresh_installation_%1").arg(run).replace(' ', '_'));
        tarvex.terminate();
        ASSERT_TRUE(tarvex.waitForFinished(30000));
    }
}

// The search window under a window manager, opened with F2 and closed with
// Alt+F4 as a user does: at its first start (no stored place, English) its
// frame, title bar included, is at the screen's corner; a stored place
// (German) puts its frame there; either way closing and opening it again
// brings it back to the pixel and keeps the stored place.
TEST_F(TarvexProgram, SearchWindowOpensWithItsFrameWhereItWasUnderAWindowManager) {
    if (const std::string why = testing_support::XWindows::missing_tools(); !why.empty()) GTEST_SKIP() << why;
    struct Case {
        const char* language;
        QString search_title;
        const char *top, *left;  // stored twips, or none
        QPoint frame;
    };
    const Case cases[] = {
        {"English", "^Search$", nullptr, nullptr, {0, 0}},
        {"Deutsch", "^Suchen$", "4500", "6000", {400, 300}},
    };
    const QString main_title = QStringLiteral("^Tarvex");
    save_offline_settings(false);
    set_reg(hkcu, program_key, "frm_main_top", "6000");
    set_reg(hkcu, program_key, "frm_main_left", "6000");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " stored " + (c.top ? c.top : "-") + "," + (c.left ? c.left : "-"));
        const testing_support::FramedDisplay display;
        if (!display.ok()) { GTEST_SKIP() << display.why_not(); }
        const testing_support::XWindows x(display.display_name());
        set_reg(hkcu, program_key, "user_language", QLatin1String(c.language));
        // The first case is a first start of the search window; the other stores a place.
        if (!c.top) { ASSERT_FALSE(has_reg(hkcu, program_key, "frm_search_top")); }
        if (c.top) {
            set_reg(hkcu, program_key, "frm_search_top", QLatin1String(c.top));
            set_reg(hkcu, program_key, "frm_search_left", QLatin1String(c.left));
        }
        QProcess tarvex;
        start_program(tarvex, {}, &display);
        const qint64 pid = tarvex.processId();
        ASSERT_TRUE(testing_support::holds_steadily([&] { return !x.shown_one(pid, main_title).isEmpty(); }, 1000,
                                                    30000))
            << "at the start:" << x.describe(pid);
        const auto search_frame = [&]() -> std::optional<QRect> {
            const QString search = x.shown_one(pid, c.search_title);
            if (search.isEmpty()) return std::nullopt;
            return x.frame(search);
        };
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            x.press(x.shown_one(pid, main_title), {"F2"});
            ASSERT_TRUE(testing_support::holds_steadily([&] { return search_frame().has_value(); }, 1000, 15000))
                << "search window shown:" << x.describe(pid);
            const QPoint at = search_frame()->topLeft();
            EXPECT_EQ(std::make_pair(at.x(), at.y()), std::make_pair(c.frame.x(), c.frame.y())) << x.describe(pid);
            x.press(x.shown_one(pid, c.search_title), {"alt+F4"});
            ASSERT_TRUE(testing_support::holds_steadily([&] { return !search_frame().has_value(); }, 500, 15000))
                << "search window closed:" << x.describe(pid);
            // Closed where it opened, it keeps the place it was opened with.
            EXPECT_EQ(reg(hkcu, program_key, "frm_search_top"), QLatin1String(c.top ? c.top : "0"));
            EXPECT_EQ(reg(hkcu, program_key, "frm_search_left"), QLatin1String(c.left ? c.left : "0"));
        }
        tarvex.terminate();
        ASSERT_TRUE(tarvex.waitForFinished(30000));
    }
}

// The real program asked to print a picture to PDF and end: the PDF carries
// the picture's own bytes, the run is saved, and no window was ever made (it
// has no place to save).
TEST_F(TarvexProgram, PrintsACommandLineCoverToPdfAndEnds) {
    const QString picture = cover_picture("Night Train_full.jpg", 600, 400, Qt::darkRed);
    tarvex::ProgramSettings settings = saved_settings();
    settings.Check_Update = false;
    settings.Mode = "DVD Full Cover";
    settings.Case_Type = "1 or 2 Disc Case";
    settings.DVD_Template = "Alpha Single DVD Case [Legal]";
    settings.Save_Printer = true;
    settings.Selected_Printer = tarvex::QPrinterSurface::pdf_printer_name();
    settings.saved_paper_code = settings.paper_code = 5;  // Legal
    settings.Quality = "600";
    settings.Print_Copies = 1;
    settings.CMD_Close_Print_Success = true;
    tarvex::program_settings() = settings;
    tarvex::save_settings();

    QProcess tarvex;
    start_program(tarvex, {"/p", picture});
    ASSERT_TRUE(tarvex.waitForFinished(30000));
    EXPECT_EQ(tarvex.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvex.exitCode(), 0);

    const QByteArray pdf = testing_support::read_all(places.program_dir() + "/Covers/PDF/Night Train_full.jpg.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains(testing_support::read_all(picture)));
    EXPECT_EQ(saved_settings().Times_Run, 2);
    const QString log = QString::fromUtf8(testing_support::read_all(log_file()));
    EXPECT_TRUE(log.contains("\"Night Train_full.jpg\" printed")) << log.toStdString();
    EXPECT_EQ(reg(hklm, program_key, "version"), tarvex::running_version());
    EXPECT_FALSE(has_reg(hkcu, program_key, "frm_main_top"));
    EXPECT_FALSE(QFileInfo::exists(tarvex::SingleInstance::lock_path()));
}

// A session that ends while the start still waits on a message (here: a
// component is missing) ends the program too.
TEST_F(TarvexProgram, EndsWhenTheSessionEndsDuringAStartMessage) {
    ASSERT_TRUE(QFile::remove(places.shared_dir() + "/" + platform::names::updater_exe));
    QProcess tarvex;
    start_program(tarvex, {});
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(tarvex::SingleInstance::socket_path()) && !deadline.hasExpired() &&
           tarvex.state() == QProcess::Running)
        QThread::msleep(20);
    // The missing updater is recorded for the updater to fetch right before its message shows.
    const QString updater_key = QLatin1String(platform::names::shared_key) + QStringLiteral("\\Updater");
    while (reg(hklm, updater_key, "version") != QLatin1String("0.0.0") && !deadline.hasExpired() &&
           tarvex.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(reg(hklm, updater_key, "version"), QLatin1String("0.0.0"));
    ASSERT_EQ(tarvex.state(), QProcess::Running) << "the missing component's message should hold the start";
    tarvex.terminate();
    EXPECT_TRUE(tarvex.waitForFinished(30000));
    if (tarvex.state() != QProcess::NotRunning) tarvex.kill();
}

}  // namespace

