#include "options/xdg_associations.h"

#include "foundation/mod_languages.h"

#include "options/mod_shell.h"
#include "shell/mod_main.h"
#include "support/test_env.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// Reads an Exec program argument back as a desktop would: the string escapes
// first, then the quoting rules.
QString parse_exec_program(const QString& value) {
    QString unescaped;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) ++i;
        unescaped += value[i];
    }
    if (!unescaped.startsWith(u'"')) return unescaped.replace(QStringLiteral("%%"), QStringLiteral("%"));
    EXPECT_TRUE(unescaped.endsWith(u'"')) << unescaped.toStdString();
    QString out;
    for (int i = 1; i < unescaped.size() - 1; ++i) {
        if (unescaped[i] == u'\\') ++i;
        out += unescaped[i];
    }
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The arguments a desktop starts for `file` from an entry's Exec line.
QStringList exec_arguments(const QByteArray& entry, const QString& file) {
    QString exec;
    for (const QString& line : QString::fromUtf8(entry).split(u'\n'))
        if (line.startsWith("Exec=")) exec = line.mid(5);
    const qsizetype split = exec.startsWith(u'"') ? exec.indexOf(u'"', 1) + 1 : exec.indexOf(u' ');
    QStringList args{parse_exec_program(exec.left(split))};
    for (const QString& word : exec.mid(split).split(u' ', Qt::SkipEmptyParts)) args << (word == "%f" ? file : word);
    return args;
}

QString run(const QString& program, const QStringList& arguments, int* exit_code = nullptr) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    if (exit_code) *exit_code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

QString applications(const testing_support::TestPlaces& places) { return places.home_dir() + "/.local/share/applications/"; }

}  // namespace

TEST(XdgAssociations, TheProgramPathSurvivesTheExecLineRules) {
    for (const QString path : {"/opt/tarvex/tarvex", "/home/a b/it's \"quoted\"/$HOME/`x`/100%/back\\slash/tarvex"}) {
        const QString exec = exec_program(path);
        EXPECT_EQ(parse_exec_program(exec), path) << exec.toStdString();
        EXPECT_EQ(exec.startsWith(u'"'), path.contains(u' ')) << exec.toStdString();
        EXPECT_FALSE(exec.contains(QStringLiteral("%f")));
    }
}

TEST(XdgAssociations, MimeappsKeepsEveryEntryButOursNoLongerWanted) {
    const struct {
        const char* before;
        QStringList ours;
        const char* after;
    } cases[] = {
        {"", {"image/png"}, "[Default Applications]\nimage/png=tarvex.desktop\n"},
        {"[Default Applications]\nimage/gif=gimp.desktop\nimage/png=tarvex.desktop\n[Added Associations]\nx=y\n",
         {"image/jpeg"},
         "[Default Applications]\nimage/gif=gimp.desktop\nimage/jpeg=tarvex.desktop\n[Added Associations]\nx=y\n"},
        {"[Default Applications]\nimage/png=gimp.desktop\n", {"image/png"},
         "[Default Applications]\nimage/png=tarvex.desktop\n"},
        {"[Default Applications]\nimage/png=tarvex-print.desktop;\ntext/plain=vim.desktop\n", {},
         "[Default Applications]\ntext/plain=vim.desktop\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(updated_mimeapps(c.before, c.ours), QByteArray(c.after)) << c.before;
}

TEST(XdgAssociations, TheDesktopFilesFollowTheRecordsAndTheDesktopAgrees) {
    testing_support::TestPlaces places;
    // The desktop's tools look the program up.
    const QString program = places.write("program/tarvex", "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    mod_shell::FileTypeChoices c;
    c.images[4] = true;  // JPEG
    c.images[9] = true;  // PNG
    c.make_default = true;
    c.print_verb = false;
    c.other[0] = true;
    mod_shell::register_file_type(c);
    mod_shell::associate_extension(true, c);
    sync_desktop_associations();

    const DesktopAssociations a = read_desktop_associations();
    EXPECT_EQ(a.owned, QStringList({"image/jpeg", "image/png", print_list_mime_type}));
    EXPECT_EQ(a.view, QStringList({"image/jpeg", "image/png"}));
    EXPECT_TRUE(a.print.isEmpty());
    EXPECT_EQ(a.defaults, a.owned);
    const QByteArray main_entry = testing_support::read_all(applications(places) + desktop_file);
    EXPECT_TRUE(main_entry.contains("MimeType=image/jpeg;image/png;application/x-tarvex-print-list;"));
    EXPECT_TRUE(testing_support::read_all(applications(places) + print_desktop_file).contains("/p %f"));
    EXPECT_TRUE(QFile::exists(places.home_dir() + "/.local/share/mime/packages/tarvex-zpl.xml"));
    const QString list = places.root() + "/my list.zpl";
    const QStringList opened = exec_arguments(main_entry, list);
    const QStringList printed =
        exec_arguments(testing_support::read_all(applications(places) + print_desktop_file), list);
    EXPECT_EQ(opened, QStringList({program, list}));
    EXPECT_EQ(printed, QStringList({program, "/p", list}));
    EXPECT_EQ(parse_command_line(opened.mid(1)), (std::vector<CommandLineAction>{{CommandKind::open, list}}));
    EXPECT_EQ(parse_command_line(printed.mid(1)), (std::vector<CommandLineAction>{{CommandKind::print, list}}));

    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-utils is installed by scripts/setup";
    for (const char* file : {desktop_file, view_desktop_file, print_desktop_file}) {
        int rc = -1;
        const QString said = run(validate, {applications(places) + file}, &rc);
        EXPECT_EQ(rc, 0) << file << ": " << said.toStdString();
    }
    const QString xdg_mime = QStandardPaths::findExecutable("xdg-mime");
    ASSERT_FALSE(xdg_mime.isEmpty()) << "xdg-utils is installed by scripts/setup";
    EXPECT_EQ(run(xdg_mime, {"query", "default", "image/png"}).toStdString(), "tarvex.desktop");

    c.images[9] = false;
    mod_shell::associate_extension(true, c);
    sync_desktop_associations();
    EXPECT_FALSE(run(xdg_mime, {"query", "default", "image/png"}).startsWith("tarvex"));
    EXPECT_EQ(run(xdg_mime, {"query", "default", "image/jpeg"}).toStdString(), "tarvex.desktop");
    EXPECT_FALSE(read_desktop_associations().owned.contains("image/png"));
}

// A German desktop names and explains Tarvex's entries in German: the
// translations come from the language file, and the desktop accepts them.
TEST(XdgAssociations, TheDesktopFilesCarryEveryLanguageOfTheLanguageFile) {
    testing_support::TestPlaces places;
    places.write("program/language.dat", testing_support::read_all(testing_support::source_dir() + "/data/language.dat"));
    load_languages();
    sync_desktop_associations();
    const struct {
        const char* file;
        const char* name;
        const char* german_name;
    } cases[] = {
        {desktop_file, "Name=Tarvex\n", nullptr},
        {view_desktop_file, "Name=View with Tarvex\n", "Name[de]=Mit Tarvex anzeigen\n"},
        {print_desktop_file, "Name=Print with Tarvex\n", "Name[de]=Mit Tarvex drucken\n"},
    };
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-utils is installed by scripts/setup";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray entry = testing_support::read_all(applications(places) + c.file);
        EXPECT_TRUE(entry.contains(c.name)) << entry.toStdString();
        if (c.german_name) {
            EXPECT_TRUE(entry.contains(c.german_name)) << entry.toStdString();
        } else {
            EXPECT_FALSE(entry.contains("Name[")) << entry.toStdString();
        }
        EXPECT_TRUE(entry.contains("\nComment=")) << entry.toStdString();
        EXPECT_TRUE(entry.contains("\nComment[de]=")) << entry.toStdString();
        EXPECT_FALSE(entry.contains("[en]")) << "English is the unmarked text";
        int rc = -1;
        const QString said = run(validate, {applications(places) + c.file}, &rc);
        EXPECT_EQ(rc, 0) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("error:")) || said.contains(QStringLiteral("warning:")))
            << said.toStdString();
    }
    reset_languages();
}
