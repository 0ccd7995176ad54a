// Listing text, names and remote paths of the FTP client: no network.
#include "foundation/cDirList.h"
#include "foundation/ftp_listing.h"
#include "foundation/ftp_path.h"

#include <gtest/gtest.h>

using namespace tarvex;

namespace {

// A fixed "now" for Unix lines that show a time instead of a year.
const QDateTime now_utc(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

struct LineCase {
    const char* line;
    bool parsed;
    bool is_directory;
    qint64 size;
    const char* name;
    QDateTime modified;  // in UTC; invalid when the line gives none
};

void expect_entry(const LineCase& c, const std::optional<ftp_listing::Entry>& entry) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(entry.has_value(), c.parsed);
    if (!entry) return;
    EXPECT_EQ(entry->is_directory, c.is_directory);
    EXPECT_EQ(entry->size, c.size);
    EXPECT_EQ(entry->name, QString::fromUtf8(c.name));
    EXPECT_EQ(entry->modified.toUTC(), c.modified);
    if (c.modified.isValid()) { EXPECT_EQ(entry->modified.timeSpec(), Qt::LocalTime); }
}

}  // namespace

TEST(FtpListingParse, UnixLines) {
    const std::vector<LineCase> cases = {
        {"-rw-r--r--   1 owner group      1234 Jan 05  2020 cover.jpg", true, false, 1234, "cover.jpg",
         utc(2020, 1, 5)},
        {"drwxr-xr-x   2 owner group      4096 Mar 09 14:30 member_submissions", true, true, 0,
         "member_submissions", utc(2024, 3, 9, 14, 30)},
        // A time form dated after tomorrow belongs to last year.
        {"-rw-r--r--   1 owner group        10 Dec 24 08:00 old.txt", true, false, 10, "old.txt",
         utc(2023, 12, 24, 8, 0)},
        {"-rw-r--r--   1 owner group        77 Feb  3  2021 name with  two blanks.jpg", true, false, 77,
         "name with  two blanks.jpg", utc(2021, 2, 3)},
        {"lrwxrwxrwx   1 owner group         9 Mar 01 10:00 latest -> cover.jpg", true, false, 9, "latest",
         utc(2024, 3, 1, 10, 0)},
        // No group column, and an owner named like a month.
        {"-rw-------   1 may        5000000000 Apr 30  2019 huge.iso", true, false, 5000000000LL, "huge.iso",
         utc(2019, 4, 30)},
        {"-rw-r--r--   1 owner group       3 Jun 15  2022 \xc3\x9c" "bersicht.jpg", true, false, 3,
         "\xc3\x9c" "bersicht.jpg", utc(2022, 6, 15)},
        {"total 12", false, false, 0, "", {}},
        {"", false, false, 0, "", {}},
        {"garbage line that is long enough", false, false, 0, "", {}},
    };
    for (const LineCase& c : cases) expect_entry(c, ftp_listing::parse_list_line(c.line, now_utc));
}

TEST(FtpListingParse, DosLines) {
    const std::vector<LineCase> cases = {
        {"01-05-24  02:30PM       <DIR>          member_submissions", true, true, 0, "member_submissions",
         utc(2024, 1, 5, 14, 30)},
        {"12-31-99  12:05AM                 1234 cover one.jpg", true, false, 1234, "cover one.jpg",
         utc(1999, 12, 31, 0, 5)},
        {"07-04-2023  09:15                    5 plain.txt", true, false, 5, "plain.txt",
         utc(2023, 7, 4, 9, 15)},
        {"07-04-2023  09:15       notanumber   x", false, false, 0, "", {}},
    };
    for (const LineCase& c : cases) expect_entry(c, ftp_listing::parse_list_line(c.line, now_utc));
}

TEST(FtpListingParse, MlsdFacts) {
    const std::vector<LineCase> cases = {
        {"type=file;size=600;modify=20240102030405;perm=adfrw; cover.jpg", true, false, 600, "cover.jpg",
         utc(2024, 1, 2, 3, 4, 5)},
        {"Type=dir;Modify=20231231235959.123;UNIX.mode=0755; member_submissions", true, true, 0,
         "member_submissions", utc(2023, 12, 31, 23, 59, 59)},
        {"type=file;size=5; name; with=odd chars ", true, false, 5, "name; with=odd chars ", {}},
        {"type=cdir;modify=20240102030405; .", false, false, 0, "", {}},
        {"type=pdir;modify=20240102030405; ..", false, false, 0, "", {}},
        {"size=5;modify=20240102030405; untyped", false, false, 0, "", {}},
        {"type=file;size=5;modify=garbage; bad-time", true, false, 5, "bad-time", {}},
    };
    for (const LineCase& c : cases) expect_entry(c, ftp_listing::parse_mlsd_line(c.line));
}

TEST(FtpListingParse, WholeListingsSkipDotsAndUnknownLinesAndKeepCrLf) {
    const QByteArray mlsd =
        "type=cdir;modify=20240102030405; .\r\n"
        "type=file;size=1;modify=20240102030405; a.jpg\r\n"
        "nonsense\r\n"
        "type=dir;modify=20240102030405; sub\r\n";
    const auto entries = ftp_listing::parse_listing(mlsd, true, now_utc);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a.jpg");
    EXPECT_EQ(entries[1].name, "sub");

    const QByteArray list =
        "total 8\n"
        "drwxr-xr-x 2 o g 4096 Jan 01  2020 .\n"
        "drwxr-xr-x 2 o g 4096 Jan 01  2020 ..\n"
        "-rw-r--r-- 1 o g    3 Jan 01  2020 x.txt\r\n";
    const auto listed = ftp_listing::parse_listing(list, false, now_utc);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "x.txt");
}

TEST(FtpListingParse, NamesDecodeAsUtf8ElseWindows1252) {
    EXPECT_EQ(ftp_listing::decode_name("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(ftp_listing::decode_name("caf\xe9 \x80"), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"));
}

TEST(FtpListingFilter, WindowsWildcardRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.*", "cover.jpg", true},       {"*.*", "member_submissions", true},
        {"*.*", "README", true},          {"*", "anything.at.all", true},
        {"*.jpg", "COVER.JPG", true},     {"*.jpg", "cover.jpeg", false},
        {"c?ver.*", "cover.png", true},   {"c?ver.*", "cver.png", false},
        {"cover.*", "cover", true},       {"*.", "noext", true},
        {"*.", "has.ext", false},         {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},       {"*.jpg", ".jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
        EXPECT_EQ(ftp_listing::wildcard_match(c.pattern, c.name), c.matches);
    }
    // A plain name picks the entry spelled exactly so.
    EXPECT_TRUE(ftp_listing::name_matches("Cover.jpg", "Cover.jpg"));
    EXPECT_FALSE(ftp_listing::name_matches("Cover.jpg", "cover.jpg"));
    EXPECT_TRUE(ftp_listing::name_matches("*.JPG", "cover.jpg"));
}

TEST(FtpDirList, KeysByExactNameAndSkipsDuplicates) {
    cDirList list;
    const QDateTime t = utc(2024, 1, 2).toLocalTime();
    list.Add(dir_attribute::normal, t, t, t, 10, "Cover.jpg");
    list.Add(dir_attribute::normal, t, t, t, 20, "cover.jpg");  // differs in case: a second entry
    const cDirItem& again = list.Add(dir_attribute::normal, t, t, t, 30, "Cover.jpg");
    EXPECT_EQ(again.Size, 10);  // the entry already there, unchanged
    list.Add(dir_attribute::directory, t, t, t, 0, "member_submissions");
    list.Add(dir_attribute::normal, t, t, t, 5000000000LL, "huge.iso");

    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Item(1)->Name, "Cover.jpg");
    EXPECT_EQ(list.Item(2)->Size, 20);
    EXPECT_EQ(list.Item("member_submissions"), list.Item(3));
    EXPECT_TRUE(list.Item(3)->IsDirectory);
    EXPECT_FALSE(list.Item(3)->Normal);
    EXPECT_TRUE(list.Item(1)->Normal);
    EXPECT_EQ(list.Item(1)->LastWriteTime, t);
    EXPECT_EQ(list.Item(4)->Size, 0x7FFFFFFF);  // never negative, never an error code
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(5), nullptr);
    EXPECT_EQ(list.Item("missing"), nullptr);

    QStringList walked;
    for (const cDirItem& item : list) walked << item.Name;
    EXPECT_EQ(walked, (QStringList{"Cover.jpg", "cover.jpg", "member_submissions", "huge.iso"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Item("Cover.jpg"), nullptr);
}

TEST(FtpDirList, AttributeBitsMapToTheirFields) {
    cDirList list;
    const cDirItem& all = list.Add(0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x80 | 0x100 | 0x800 | 0x1000, {}, {},
                                   {}, 1, "all");
    EXPECT_TRUE(all.ReadOnly && all.Hidden && all.System && all.IsDirectory && all.Archive &&
                all.Normal && all.Temporary && all.Compressed && all.Offline);
    const cDirItem& none = list.Add(0, {}, {}, {}, 1, "none");
    EXPECT_FALSE(none.ReadOnly || none.Hidden || none.System || none.IsDirectory || none.Archive ||
                 none.Normal || none.Temporary || none.Compressed || none.Offline);
}

TEST(FtpPath, ResolveFoldsRelativeAndParentComponents) {
    struct Case {
        const char* current;
        const char* name;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"/", "member_submissions", "/member_submissions"},
        {"/member_submissions", "vex_anna", "/member_submissions/vex_anna"},
        {"/a/b", "..", "/a"},
        {"/", "..", "/"},
        {"/a", "/other//x/", "/other/x"},
        {"/a", "./b/../c", "/a/c"},
    };
    for (const Case& c : cases) EXPECT_EQ(ftp_path::resolve(c.current, c.name), c.expected) << c.name;
}

TEST(FtpPath, AddressesEncodeEveryComponent) {
    EXPECT_EQ(ftp_path::url("127.0.0.1", 2121, "/", true), "ftp://127.0.0.1:2121/%2F/");
    EXPECT_EQ(ftp_path::url("h", 21, "/a b/c#1%.jpg", false), "ftp://h:21/%2Fa%20b/c%231%25.jpg");
    EXPECT_EQ(ftp_path::url("h", 21, "/sub", true), "ftp://h:21/%2Fsub/");
    EXPECT_EQ(ftp_path::url("::1", 21, "/f", false), "ftp://[::1]:21/%2Ff");
    EXPECT_EQ(ftp_path::login_url("h", 21), "ftp://h:21/");
    EXPECT_TRUE(ftp_path::is_unsafe_name("a\rb"));
    EXPECT_TRUE(ftp_path::is_unsafe_name("a\nb"));
    EXPECT_TRUE(ftp_path::is_unsafe_name(QString("a") + QChar(0)));
    EXPECT_FALSE(ftp_path::is_unsafe_name("a b.jpg"));
}
