/*
 * Pins down how the file helpers behave on a real directory tree: splitting and creating paths,
 * finding names written in another letter case, reading and writing text in several encodings, and
 * deleting or moving without overwriting. Most tests make a TestPlaces, put files under its root
 * with write(), which hands back the full path, call one helper, and then look at the disk through
 * read_all or QFileInfo. Expected contents are mostly raw bytes, so line ends, byte-order marks
 * and encodings count.
 */
#include "common/mod_fileio.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

using namespace common;
using testing_support::read_all;
using testing_support::TestPlaces;

TEST(FileIo, SpecialFolders) {
    TestPlaces places;
    EXPECT_EQ(get_special_folder(43), platform::paths::common_files_dir());
    EXPECT_EQ(get_special_folder(26), platform::paths::data_dir());
    EXPECT_FALSE(get_special_folder(43).endsWith(u'/'));
    EXPECT_EQ(get_special_folder(5), QString());
}

// The split is purely textual and keeps what stands before the last slash, so no folder has to
// exist. "a/b/" gives "a/b" because its last slash is the final character, and "/x" gives an empty
// string, not "/".
TEST(FileIo, ParentFolder) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"file.txt", ""},       {"a/b/", "a/b"},  {"a/b/c.txt", "a/b"},
        {"/x", ""},             {"", ""},         {"a\\b\\c.txt", ""},  // "\" is no separator
    };
    for (const auto& c : cases) EXPECT_EQ(parent_folder(c.path), QString(c.expected)) << c.path;
}

// Success is reported by returning the argument unchanged and failure by the text "False", so a
// caller has to compare strings. Whatever follows the last slash counts as a file name and is not
// created: "/p/q/a.txt" makes only p and q.
TEST(FileIo, MakePathCreatesFoldersUpToTheLastSeparator) {
    TestPlaces places;
    const QString root = places.root();
    EXPECT_EQ(make_path(root + "/x/y/z/"), root + "/x/y/z/");
    EXPECT_TRUE(QFileInfo(root + "/x/y/z").isDir());

    EXPECT_EQ(make_path(root + "/p/q/a.txt"), root + "/p/q/a.txt");
    EXPECT_TRUE(QFileInfo(root + "/p/q").isDir());
    EXPECT_FALSE(QFileInfo::exists(root + "/p/q/a.txt"));

    EXPECT_EQ(make_path(root + "/x/y/z/"), root + "/x/y/z/");  // existing: nothing to do

    // A file where a folder should be: "False", and nothing below it is created.
    places.write("blocker", "x");
    EXPECT_EQ(make_path(root + "/blocker/sub/deeper/"), u"False"_qs);
    EXPECT_FALSE(QFileInfo::exists(root + "/blocker/sub"));
}

TEST(FileIo, FileExistsOnlyForVisibleRegularFilesTakenLiterally) {
    TestPlaces places;
    const QString root = places.root();
    places.write("plain.txt", "x");
    places.write(".hidden", "x");
    places.write("folder/inner.txt", "x");
    QFile::link(root + "/plain.txt", root + "/link.txt");
    QFile::link(root + "/gone.txt", root + "/dangling.txt");

    const struct {
        QString path;
        bool expected;
    } cases[] = {
        {root + "/plain.txt", true},  {root + "/PLAIN.TXT", true},   // another spelling of the name
        {root + "/link.txt", true},   {root + "/dangling.txt", false},
        {root + "/folder", false},    {root + "/folder/", false},
        {root + "/.hidden", false},   {root + "/missing.txt", false},
        {root + "/*.txt", false},     {root + "/plain.tx?", false},  // no wildcard expansion
        {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(file_exists(c.path), c.expected) << c.path.toStdString();

    // Once a file really bears this name the same path turns true, which shows that the false
    // above came from a missing file and not from the asterisk.
    places.write("*.txt", "a name like any other");
    EXPECT_TRUE(file_exists(root + "/*.txt"));
}

TEST(FileIo, ResolvePathCaseFindsOtherSpellingsOfTheLastComponent) {
    TestPlaces places;
    const QString root = places.root();
    places.write("data/language.dat", "x");
    EXPECT_EQ(resolve_path_case(root + "/data/Language.dat"), root + "/data/language.dat");
    EXPECT_EQ(resolve_path_case(root + "/data/language.dat"), root + "/data/language.dat");
    EXPECT_EQ(resolve_path_case(root + "/data/other.dat"), root + "/data/other.dat");
    // Only the last component is matched loosely.
    EXPECT_EQ(resolve_path_case(root + "/DATA/language.dat"), root + "/DATA/language.dat");
    // With two spellings on disk the exact one wins, else the first in name order.
    places.write("data/LANGUAGE.DAT", "y");
    EXPECT_EQ(resolve_path_case(root + "/data/language.dat"), root + "/data/language.dat");
    // Language.DAT equals neither name on disk, so order decides: capital L sorts before small l,
    // which puts LANGUAGE.DAT first.
    EXPECT_EQ(resolve_path_case(root + "/data/Language.DAT"), root + "/data/LANGUAGE.DAT");
}

TEST(FileIo, WriteAndReadText) {
    TestPlaces places;
    const QString path = places.root() + "/t.txt";
    const QString text = QString::fromUtf8("Обложки/é\r\nline 2 😀");
    ASSERT_TRUE(write_text_file(path, text));
    EXPECT_EQ(read_all(path), text.toUtf8());  // UTF-8, no byte-order mark, no line end added
    EXPECT_EQ(read_text_file(path), text);

    ASSERT_TRUE(write_text_file(path, QString()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(read_text_file(path), QString());

    EXPECT_FALSE(write_text_file(places.root() + "/no/such/folder/t.txt", u"x"_qs));
    EXPECT_EQ(QDir(places.root()).entryList(QDir::Files), QStringList{u"t.txt"_qs});  // no temporary left over
}

// The name is matched against the folder first, so the existing file takes the new content and
// keeps its spelling. Otherwise a case-sensitive file system would end up with two files.
TEST(FileIo, WriteReplacesTheExistingSpellingOfTheName) {
    TestPlaces places;
    places.write("Templates.dat", "old");
    ASSERT_TRUE(write_text_file(places.root() + "/templates.dat", u"new"_qs));
    EXPECT_EQ(read_all(places.root() + "/Templates.dat"), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(places.root() + "/templates.dat"));
}

TEST(FileIo, ReadTextDecodesOldFilesAndRefusesWhatItCannotRead) {
    TestPlaces places;
    // A lone E9 byte is not valid UTF-8, so it is read as Windows-1252 and becomes é. The literal
    // with the mark is split in two because a hex escape runs on through hex digits and would
    // swallow the letters abc.
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"ansi.txt", "caf\xE9", QString::fromUtf8("café")},
        {"bom.txt", "\xEF\xBB\xBF" "abc", u"abc"_qs},
        {"crlf.txt", "a\r\nb", u"a\r\nb"_qs},
    };
    for (const auto& c : cases) EXPECT_EQ(read_text_file(places.write(c.name, c.bytes)), c.expected) << c.name;
    EXPECT_EQ(read_text_file(places.root() + "/missing.txt"), QString());
    EXPECT_EQ(read_text_file(places.root()), QString());  // a folder

    // Larger than the limit: nothing, without reading it all.
    const QString big = places.write("big.txt", "x");
    ASSERT_TRUE(QFile::resize(big, text_file_limit + 1));
    EXPECT_EQ(read_text_file(big), QString());
}

// The CRLF goes in front of the new text, and only if the file already holds something, so the
// file ends right after its last entry.
TEST(FileIo, AppendAddsLinesWithoutRewriting) {
    TestPlaces places;
    const QString path = places.root() + "/printed.txt";
    ASSERT_TRUE(append_text_file(u"A"_qs, path));
    EXPECT_EQ(read_all(path), QByteArray("A"));
    ASSERT_TRUE(append_text_file(u"B"_qs, path));
    EXPECT_EQ(read_all(path), QByteArray("A\r\nB"));

    // An empty file takes the text alone.
    const QString empty = places.write("empty.txt", "");
    ASSERT_TRUE(append_text_file(u"C"_qs, empty));
    EXPECT_EQ(read_all(empty), QByteArray("C"));

    // A history that cannot be decoded or read back is kept, never replaced.
    const QString odd = places.write("odd.txt", QByteArray("\xFF\x00\xFE old", 7));
    ASSERT_TRUE(append_text_file(QString::fromUtf8("Ж"), odd));
    // Lengths are passed because the data holds a zero byte, where a plain C string would end.
    // Seven old bytes, two for CRLF and two for Ж in UTF-8 make 11.
    EXPECT_EQ(read_all(odd), QByteArray("\xFF\x00\xFE old\r\n\xD0\x96", 11));

    // A file in UTF-16 goes on in UTF-16, and reads back whole.
    const QString wide = places.write("wide.txt", QByteArray("\xFF\xFEO\0l\0d\0", 8));
    ASSERT_TRUE(append_text_file(QString::fromUtf8("Ж"), wide));
    // FF FE marks little-endian UTF-16, so the separator and the text take two bytes per unit: 8
    // old bytes, 4 for CRLF and 2 for Ж (U+0416, stored as 16 04) make 14.
    EXPECT_EQ(read_all(wide), QByteArray("\xFF\xFEO\0l\0d\0\r\0\n\0\x16\x04", 14));
    EXPECT_EQ(read_text_file(wide), QString::fromUtf8("Old\r\nЖ"));
    const QString wide_be = places.write("wide_be.txt", QByteArray("\xFE\xFF\0O", 4));
    ASSERT_TRUE(append_text_file(u"B"_qs, wide_be));
    EXPECT_EQ(read_all(wide_be), QByteArray("\xFE\xFF\0O\0\r\0\n\0B", 10));

    const QString locked = places.write("locked.txt", "keep");
    QFile::setPermissions(locked, QFile::ReadOwner);
    // Root may write whatever the permission bits say, so the refusal can be checked only under
    // another user.
    if (::geteuid() != 0) {
        EXPECT_FALSE(append_text_file(u"x"_qs, locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(read_all(locked), QByteArray("keep"));
    }
}

// A line joins the file in the encoding its lines are written in, so the
// history never holds two encodings; what Windows-1252 lacks becomes "?".
TEST(FileIo, AppendKeepsTheEncodingOfTheLinesThere) {
    // Puts 14000 bytes of ASCII (7 times 2000) before the first byte that tells the encodings
    // apart; a decision taken from the start of the file alone would choose UTF-8.
    const QByteArray long_ascii = QByteArray("Alien\r\n").repeated(2000);
    const QString amelie = QString::fromUtf8("Amélie Ž");
    // Bytes above ASCII decide, and a file that has none, or is empty or missing, gets UTF-8.
    // Where a Windows-1252 line follows a UTF-8 one, the new line is written in Windows-1252. Each
    // character that encoding lacks costs one "?", so the emoji gives a single one although it
    // takes two QChars.
    const struct {
        const char* what;
        std::optional<QByteArray> old;  // nothing: no file yet
        QString title;
        QByteArray expected;
        bool warned;  // told that characters were replaced
    } cases[] = {
        {"windows-1252", QByteArray("caf\xE9"), amelie, "caf\xE9\r\nAm\xE9lie \x8E", false},
        {"windows-1252, title it cannot hold", QByteArray("caf\xE9"), QString::fromUtf8("Ж Tokyo \xF0\x9F\x98\x80"),
         "caf\xE9\r\n? Tokyo ?", true},
        {"windows-1252 after utf-8 lines", QByteArray("caf\xC3\xA9\r\ncaf\xE9"), amelie,
         "caf\xC3\xA9\r\ncaf\xE9\r\nAm\xE9lie \x8E", false},
        {"windows-1252 far down", long_ascii + "caf\xE9", amelie, long_ascii + "caf\xE9\r\nAm\xE9lie \x8E", false},
        {"utf-8", QByteArray("caf\xC3\xA9"), amelie, "caf\xC3\xA9\r\nAm\xC3\xA9lie \xC5\xBD", false},
        {"utf-8 with its mark", QByteArray("\xEF\xBB\xBF" "abc"), amelie, "\xEF\xBB\xBF" "abc\r\nAm\xC3\xA9lie \xC5\xBD", false},
        {"all ascii", QByteArray("Alien"), amelie, "Alien\r\nAm\xC3\xA9lie \xC5\xBD", false},
        {"empty", QByteArray(""), amelie, "Am\xC3\xA9lie \xC5\xBD", false},
        {"missing", std::nullopt, amelie, "Am\xC3\xA9lie \xC5\xBD", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPlaces places;
        QStringList reports;
        // The sink holds a reference to this round's reports list, so it is taken off before the
        // list dies. The append is checked with EXPECT because a failing ASSERT would return early
        // and leave the sink in place.
        platform::set_diagnostic_sink([&](platform::Severity, const QString& m) { reports << m; });
        const QString path = c.old ? places.write("printed.txt", *c.old) : places.root() + "/printed.txt";
        EXPECT_TRUE(append_text_file(c.title, path));
        platform::set_diagnostic_sink(nullptr);
        EXPECT_EQ(read_all(path), c.expected);
        EXPECT_EQ(!reports.isEmpty(), c.warned) << reports.join('\n').toStdString();
        // The history reads back whole, each line as written.
        EXPECT_TRUE(read_text_file(path).endsWith(c.warned ? u"? Tokyo ?"_qs : amelie));
    }
}

TEST(FileIo, DeleteFile) {
    TestPlaces places;
    const QString root = places.root();
    const QString doomed = places.write("doomed.txt", "x");
    EXPECT_TRUE(delete_file(doomed));
    EXPECT_FALSE(QFileInfo::exists(doomed));
    EXPECT_FALSE(delete_file(doomed));  // missing: false, nothing else

    QDir(root).mkdir("folder");
    EXPECT_FALSE(delete_file(root + "/folder"));
    EXPECT_TRUE(QFileInfo(root + "/folder").isDir());

    const QString readonly = places.write("readonly.txt", "x");
    QFile::setPermissions(readonly, QFile::ReadOwner);
    // Unix lets a file be removed by whoever may write to its folder, so this refusal has to come
    // from a look at the file's own permissions.
    EXPECT_FALSE(delete_file(readonly));
    EXPECT_TRUE(QFileInfo::exists(readonly));

    places.write("Upper.TXT", "x");
    EXPECT_TRUE(delete_file(root + "/upper.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "/Upper.TXT"));
}

TEST(FileIo, MoveNeverReplaces) {
    TestPlaces places;
    const QString root = places.root();
    const QString a = places.write("a.txt", "A");
    const QString b = places.write("b.txt", "B");
    EXPECT_FALSE(move_file(a, b));
    EXPECT_EQ(read_all(a), QByteArray("A"));
    EXPECT_EQ(read_all(b), QByteArray("B"));

    EXPECT_FALSE(move_file(a, root + "/B.TXT"));  // another spelling of an existing file
    EXPECT_EQ(read_all(b), QByteArray("B"));

    places.write("sub/.keep", "");
    EXPECT_TRUE(move_file(a, root + "/sub/moved.txt"));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(read_all(root + "/sub/moved.txt"), QByteArray("A"));

    // The target matches the source itself under another spelling. That must not count as a taken
    // name, or a file could never change only its case.
    EXPECT_TRUE(move_file(b, root + "/B.txt"));  // a change of case only
    EXPECT_EQ(read_all(root + "/B.txt"), QByteArray("B"));
    EXPECT_FALSE(move_file(root + "/missing.txt", root + "/x.txt"));
}

TEST(FileIo, MoveAcrossFileSystemsCopiesWithoutReplacing) {
    // /dev/shm is a different file system from the temporary folder on most hosts.
    TestPlaces places;
    // A rename cannot cross file systems, so this folder forces the move to copy the data and then
    // remove the source. If it cannot be made, isValid() is false and the test is skipped.
    QTemporaryDir other(QStringLiteral("/dev/shm/tarvex-move-XXXXXX"));
    if (!other.isValid()) GTEST_SKIP() << "no second file system available";
    const QString source = places.write("settings.dat", QByteArray(200000, 'S'));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    const QString taken = other.path() + "/taken.dat";
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("T");
    f.close();

    EXPECT_FALSE(move_file(source, taken));
    EXPECT_EQ(read_all(taken), QByteArray("T"));
    EXPECT_TRUE(QFileInfo::exists(source));

    const QString target = other.path() + "/settings.dat";
    ASSERT_TRUE(move_file(source, target));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(read_all(target), QByteArray(200000, 'S'));
    // Qt reports the rights of the owner and of the current user apart, so a file set to owner
    // read and write shows four flags when its owner asks. No group or other flag may appear.
    EXPECT_EQ(QFileInfo(target).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}
