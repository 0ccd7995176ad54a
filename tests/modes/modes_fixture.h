#pragma once
#include "modes/mod_mode_pictures.h"
#include "modes/mod_mode_switch.h"
#include "modes/mod_modes.h"
#include "print/pdf_raster.h"
#include "shell/frm_main.h"
#include "shell/mod_main.h"
#include "shell/print_commands.h"
#include "support/screenshot.h"
#include "support/print_world.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

// Readable failures: texts print as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

// The main window with the cover modes connected, on fresh places and
// settings, started in a DVD full cover of a 1 or 2 disc case. Pictures are
// small JPEG files of one colour each.
namespace modes_testing {

inline const QColor red{220, 20, 20};
inline const QColor blue{20, 20, 220};
inline const QColor green{20, 200, 20};

class ModesTest : public print_testing::PrintWorldTest {
protected:
    void SetUp() override {
        PrintWorldTest::SetUp();
        QString language = QStringLiteral("[English]\r\n");
        for (int n = 1001; n <= 1120; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        for (int n = 2901; n <= 2903; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        for (int n = 3001; n <= 3011; ++n) language += QStringLiteral("%1=T%1\r\n").arg(n);
        places.write(QStringLiteral("program/language.dat"), language.toUtf8());
        tarvex::ProgramSettings& s = tarvex::program_settings();
        s.Mode = QStringLiteral("DVD Full Cover");
        s.Case_Type = QStringLiteral("1 or 2 Disc Case");

        window = std::make_unique<tarvex::frm_main>();
        main_window_installed = std::make_unique<tarvex::MainWindowServicesScope>(*window);
        install_online(online);
        modes = std::make_unique<tarvex::ModeCommands>(*window);
        tarvex::set_startup_mode();
        tarvex::main_state().startup_complete = true;
        tarvex::apply_settings();
        tarvex::reset_log();
    }
    void TearDown() override {
        close_print_windows();
        modes.reset();
        main_window_installed.reset();
        window.reset();
        PrintWorldTest::TearDown();
    }

    QString picture_file(const QString& name, QColor colour) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = places.root() + QStringLiteral("/pictures/") + name;
        QDir().mkpath(places.root() + QStringLiteral("/pictures"));
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }
    // Opens a picture as the Open menu does once the user chose it.
    void open(const QString& path) { tarvex::open_path_by_type(path); }
    QString open_new(const QString& name, QColor colour) {
        const QString path = picture_file(name, colour);
        open(path);
        return path;
    }

    // The object names of the checked items of the Cover Templates menu, the sub-menus included.
    QStringList checked_mode_items() const {
        QStringList names;
        for (QAction* action : window->mnu_templates->findChildren<QAction*>())
            if (action->isChecked()) names << action->objectName();
        for (QMenu* group : {window->mnu_mode_dvd_full, window->mnu_mode_dvd_split})
            if (group->menuAction()->isChecked()) names << group->objectName();
        return names;
    }
    static bool shown(const QWidget* w) { return !w->isHidden(); }
    // Keeps a picture of the main window when TARVEX_SCREENSHOT_DIR names a folder.
    void keep_screenshot(const QString& name) const { testing_support::keep_screenshot(window.get(), name); }

    // The centre pixel's colour of a picture, or "none".
    static QString colour_of(const QImage& picture) {
        if (picture.isNull()) return QStringLiteral("none");
        const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        for (const auto& [name, colour] : {std::pair{"red", red}, {"blue", blue}, {"green", green}})
            if (layout_testing::near_colour(c, colour, 40)) return QLatin1String(name);
        return c.name();
    }
    QStringList log_lines_with(const QString& start) const {
        QStringList found;
        for (const QString& line : log_lines())
            if (line.startsWith(start)) found << line;
        return found;
    }

    std::unique_ptr<tarvex::frm_main> window;
    std::unique_ptr<tarvex::MainWindowServicesScope> main_window_installed;
    std::unique_ptr<tarvex::ModeCommands> modes;
    print_testing::MemoryPrintHost online;
};

}  // namespace modes_testing
