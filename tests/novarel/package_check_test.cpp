// A downloaded package is installed only when it is what its row says.
#include "novarel/mod_products.h"
#include "novarel/package_check.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

using novarel::ProductRow;
using testing_support::read_all;

namespace {

ProductRow row(const QString& object, const QString& title, const QString& pkg) {
    ProductRow r;
    r.APP = object == "Main" ? "Tarvex" : "SHARED";
    r.OBJECT = object;
    r.TITLE = title;
    r.PKG = pkg;
    return r;
}

QByteArray program_bytes() { return read_all("/proc/self/exe"); }

QByteArray shipped(const char* name) { return read_all(testing_support::source_dir() + "/data/" + name); }

// A data package and what its check says of it: "" when it passes, else a
// part of the reason.
struct DataCase {
    const char* name;
    const ProductRow& row;
    QByteArray bytes;
    const char* says;
};

void expect_checks(const std::vector<DataCase>& cases) {
    testing_support::TestPlaces places;
    int n = 0;
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = places.write(QString("updates/%1/").arg(++n) + c.row.PKG, c.bytes);
        const QString why = novarel::package_problem(c.row, file, "text/plain");
        if (*c.says == 0) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        }
    }
}

TEST(PackageCheck, EachPackageMustBeWhatItsRowSays) {
    testing_support::TestPlaces places;
    const QByteArray html = "<!DOCTYPE html>\n<html><head><title>Down for maintenance</title></head>"
                            "<body><p>Back soon.</p></body></html>\n";
    const QByteArray program = program_bytes();
    QByteArray other_machine = program;
    other_machine[18] = char(other_machine[18] ^ 0x7f);
    QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
    jpeg += QByteArray(500, '\x55');
    const ProductRow tarvex = row("Main", "Tarvex", "tarvex");
    const ProductRow own = row("Child", "Novarel", "novarel");
    const ProductRow updater = row("SHARED", "Updater", "updater");
    const ProductRow control = row("SYSTEM", "Widget", "widget.ocx");
    const ProductRow language = row("Child", "Language", "language.dat");
    const ProductRow filters = row("Child", "Filtercovers", "Filtercovers.dat");
    const ProductRow templates = row("Child", "Templates", "Templates.dat");
    const ProductRow readme = row("SHARED", "Readme", "readme.txt");
    const ProductRow picture = row("SHARED", "Logo", "logo.jpg");
    const QByteArray templates_dat = shipped("Templates.dat");
    const ProductRow notes = row("SHARED", "Notes", "notes.dat");
    const ProductRow settings = row("SHARED", "Vendor", "vendor.ini");
    const ProductRow png_row = row("SHARED", "Logo", "logo.png");
    // The start of a gzip stream, as a server that compresses unasked sends it.
    const QByteArray gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x0b\xc9\xc8\x2c\x56", 15);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    const QByteArray utf16_text = QByteArray("\xff\xfe", 2) + QByteArray::fromRawData(
        reinterpret_cast<const char*>(u"Read me.\r\n"), 20);
    const struct {
        const char* name;
        const ProductRow& row;
        QByteArray bytes;
        const char* type;
        bool passes;
    } cases[] = {
        {"the program", tarvex, program, "application/octet-stream", true},
        {"Novarel itself", own, program, "application/octet-stream", true},
        {"the updater", updater, program, "", true},
        {"a control", control, program, "application/octet-stream", true},
        {"an error page as the program", tarvex, html, "application/octet-stream", false},
        {"an error page as Novarel", own, html, "text/plain", false},
        {"half the program", tarvex, program.left(program.size() / 2), "application/octet-stream", false},
        {"a program for another machine", tarvex, other_machine, "application/octet-stream", false},
        {"text as a control", control, "You need a licence\r\n", "text/plain", false},
        {"the language file", language, shipped("language.dat"), "text/plain", true},
        {"the cover languages", filters, shipped("Filtercovers.dat"), "application/octet-stream", true},
        {"the templates", templates, templates_dat, "text/plain", true},
        {"an error page as the language file", language, html, "text/plain", false},
        {"an error page as the templates", templates, html, "application/octet-stream", false},
        {"templates cut inside a record", templates, templates_dat.left(4000), "text/plain", false},
        {"templates cut after a line", templates, templates_dat.left(templates_dat.indexOf("[20]")), "text/plain",
         false},
        {"cover languages cut after a line", filters,
         shipped("Filtercovers.dat").left(shipped("Filtercovers.dat").indexOf("[7]")), "text/plain", false},
        {"a language file naming nothing", language, "[Language_Count]\r\nCount=2\r\n", "text/plain", false},
        {"a text file", readme, "Read me.\r\n", "text/plain", true},
        {"an error page as a text file", readme, html, "text/plain", false},
        {"a picture", picture, jpeg, "image/jpeg", true},
        {"a text message as a picture", picture, "FILE NO LONGER EXISTS", "image/jpeg", false},
        // Each file in the form its name says, never compressed or in another format.
        {"gzip bytes as a text file", readme, gzipped, "text/plain", false},
        {"gzip bytes as a picture", picture, gzipped, "image/jpeg", false},
        {"gzip bytes as a data file", notes, gzipped, "application/octet-stream", false},
        {"a PNG picture as a JPEG", picture, png, "image/jpeg", false},
        {"a PNG picture as a PNG", png_row, png, "image/png", true},
        {"binary bytes as settings", settings, QByteArray("[Vendor]\r\n\x01\x02\x03\x04", 14), "text/plain", false},
        {"a text file in UTF-16", readme, utf16_text, "text/plain", true},
        {"ciphered bytes as a data file", notes, QByteArray("\x93\x01\x7f\x00\x42\x10\xee", 7), "", true},
        {"a whole file sent as a web page", templates, templates_dat, "text/html; charset=utf-8", false},
        {"a whole program sent as a web page", tarvex, program, "TEXT/HTML", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = places.write(QString("updates/%1/").arg(++n) + c.row.PKG, c.bytes);
        const QString why = novarel::package_problem(c.row, file, QLatin1String(c.type));
        EXPECT_EQ(why.isEmpty(), c.passes) << why.toStdString();
    }
}

TEST(PackageCheck, KindsFollowTheNameAndTheRow) {
    using novarel::PackageKind;
    EXPECT_EQ(novarel::package_kind(QString("LANGUAGE.DAT")), PackageKind::language_file);
    EXPECT_EQ(novarel::package_kind(QString("templates.dat")), PackageKind::templates_file);
    EXPECT_EQ(novarel::package_kind(QString("skins.skn")), PackageKind::text_data);
    EXPECT_EQ(novarel::package_kind(QString("cover.PNG")), PackageKind::binary_data);
    for (const char* name : {"widget.ocx", "updater", "help.html", "font.ttf", "logo.svg"})
        EXPECT_EQ(novarel::package_kind(QString(name)), PackageKind::any_file) << name;
    // A name of data decides, whatever the row says: a data file's name in a
    // Main row is checked as that data file, and the row itself is refused.
    EXPECT_EQ(novarel::package_kind(row("Main", "Templates", "Templates.dat")), PackageKind::templates_file);
    EXPECT_EQ(novarel::package_kind(row("Main", "Tarvex", "tarvex.dat")), PackageKind::text_data);
    // Any other name is a program where the row says so.
    EXPECT_EQ(novarel::package_kind(row("Main", "Tarvex", "tarvex")), PackageKind::program);
    EXPECT_EQ(novarel::package_kind(row("Child", "Novarel", "novarel")), PackageKind::program);
    EXPECT_EQ(novarel::package_kind(row("SYSTEM", "Widget", "widget.OCX")), PackageKind::program);
    EXPECT_EQ(novarel::package_kind(row("SYSTEM", "Fonts", "font.ttf")), PackageKind::any_file);
    EXPECT_EQ(novarel::package_kind(row("SHARED", "Updater", "updater")), PackageKind::any_file);
}

TEST(PackageCheck, ARowWhoseKindAndNameDisagreeIsRefused) {
    const struct {
        ProductRow row;
        bool refused;
    } cases[] = {
        {row("Main", "Templates", "Templates.dat"), true},
        {row("Main", "Language", "LANGUAGE.DAT"), true},
        {row("Main", "Tarvex", "tarvex.dat"), true},
        {row("Child", "Novarel", "novarel.txt"), true},
        {row("Main", "Tarvex", "tarvex"), false},
        {row("Child", "Novarel", "novarel"), false},
        {row("Child", "Language", "language.dat"), false},
        {row("SHARED", "Updater", "updater"), false},
        {row("SYSTEM", "Notes", "notes.txt"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.row.OBJECT + " " + c.row.PKG).toStdString());
        const QString why = novarel::row_kind_problem(c.row);
        EXPECT_EQ(!why.isEmpty(), c.refused) << why.toStdString();
        if (c.refused) {
            EXPECT_TRUE(why.contains(c.row.PKG)) << why.toStdString();
            // Whatever its file holds, the package of such a row is no package.
            testing_support::TestPlaces places;
            const QString file = places.write("updates/" + c.row.PKG, program_bytes());
            EXPECT_FALSE(novarel::package_problem(c.row, file, "application/octet-stream").isEmpty());
        }
    }
}

// Windows drops trailing dots and blanks, so such a name is another file
// here than on the vendor's side: refused whatever the row's kind.
TEST(PackageCheck, ANameEndingInADotOrABlankIsRefused) {
    const struct {
        const char* pkg;
        const char* names;  // what Windows makes of it; nullptr: nothing to refuse
    } cases[] = {
        {"language.dat.", "language.dat"}, {"language.dat ", "language.dat"}, {"tarvex. . ", "tarvex"},
        {"Templates.dat..", "Templates.dat"}, {"language.dat", nullptr}, {".skins", nullptr},
        {"read me.txt", nullptr}, {"v1.2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pkg);
        const QString why = novarel::package_name_problem(c.pkg);
        EXPECT_EQ(why.isEmpty(), c.names == nullptr) << why.toStdString();
        if (c.names) {
            EXPECT_TRUE(why.contains(QString("there it names \"%1\"").arg(c.names))) << why.toStdString();
        }
        EXPECT_EQ(novarel::row_problem(row("Child", "Texts", c.pkg)), why);
    }
    // The kind of a well-named row is still checked.
    EXPECT_EQ(novarel::row_problem(row("Main", "Templates", "Templates.dat")),
              novarel::row_kind_problem(row("Main", "Templates", "Templates.dat")));
    EXPECT_FALSE(novarel::row_problem(row("Main", "Templates", "Templates.dat")).isEmpty());
}

// A name the vendor's Windows reads as another file (a stream of one, after a
// colon), as a device or as no file at all is refused too; names that only
// look alike are not.
TEST(PackageCheck, ANameWindowsReadsAsAStreamADeviceOrNoFileIsRefused) {
    const struct {
        const char* pkg;
        const char* said;  // nullptr: nothing to refuse
    } cases[] = {
        {"language.dat::$DATA", "a stream of \"language.dat\""}, {"language.dat:x.dat", "a stream of \"language.dat\""},
        {"CON", "names a device"}, {"con.txt", "names a device"}, {"Nul", "names a device"},
        {"LPT1.dat", "names a device"}, {"com9", "names a device"}, {"AUX .ini", "names a device"},
        {"language\".dat", "holds \"\"\""}, {"language.dat<", "holds \"<\""}, {"a>b.txt", "holds \">\""},
        {"a|b.txt", "holds \"|\""},
        {"lpt0", "names a device"}, {"LANGUA~1.DAT", "short name"}, {"language.dat%00", "holds \"%\""},
        {"console.txt", nullptr}, {"com10", nullptr}, {"icon.jpg", nullptr}, {"nul-report.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pkg);
        const QString why = novarel::package_name_problem(QString::fromUtf8(c.pkg));
        EXPECT_EQ(why.isEmpty(), c.said == nullptr) << why.toStdString();
        if (c.said) {
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.said))) << why.toStdString();
        }
        EXPECT_EQ(novarel::row_problem(row("Child", "Texts", QString::fromUtf8(c.pkg))), why);
    }
    // The product's name is a folder on the vendor's server: the same rule.
    ProductRow device_folder = row("Child", "Texts", "notes.txt");
    device_folder.APP = "COM1";
    EXPECT_TRUE(novarel::row_problem(device_folder).contains("the product name \"COM1\" names a device"))
        << novarel::row_problem(device_folder).toStdString();
}

// Only a whole 200 reply that is no web page may be a package.
// Only a whole 200 reply that is no web page may be a package, unless the
// package is a web page by its name.
TEST(PackageCheck, OnlyA200ReplyIsAPackage) {
    EXPECT_EQ(novarel::reply_problem(200, "application/octet-stream", "language.dat"), "");
    EXPECT_EQ(novarel::reply_problem(200, "", "language.dat"), "");
    for (const int status : {201, 203, 204, 206, 226}) {
        const QString why = novarel::reply_problem(status, "application/octet-stream", "help.html");
        EXPECT_TRUE(why.contains(QString::number(status))) << why.toStdString();
    }
    EXPECT_FALSE(novarel::reply_problem(200, "text/html; charset=utf-8", "language.dat").isEmpty());
    EXPECT_FALSE(novarel::reply_problem(200, "text/html", "help.html.txt").isEmpty());
    EXPECT_EQ(novarel::reply_problem(200, "text/html; charset=utf-8", "help.html"), "");
    EXPECT_EQ(novarel::reply_problem(200, "TEXT/HTML", "Index.HTM"), "");
}

// The data files have no end mark, but structure: a file cut at a line end
// still reads line by line, yet lacks what its structure promises.
TEST(PackageCheck, DataFilesCutAtALineEndAreNotWhole) {
    const ProductRow language = row("Child", "Language", "language.dat");
    const ProductRow filters = row("Child", "Filtercovers", "Filtercovers.dat");
    const ProductRow templates = row("Child", "Templates", "Templates.dat");
    const QByteArray texts = shipped("language.dat");
    const QByteArray covers = shipped("Filtercovers.dat");
    const QByteArray shapes = shipped("Templates.dat");
    const qsizetype second = texts.indexOf("[Deutsch]");
    ASSERT_GT(second, 0);
    // The first language's section moved to the end of the file, so a cut
    // there shortens the first language, not a later one.
    const qsizetype first = texts.indexOf("[English]");
    const QByteArray first_last = texts.left(first) + texts.mid(second) + "\r\n" + texts.mid(first, second - first);
    // Templates.dat gives its Count first: a cut inside its last template
    // leaves every template typed.
    const qsizetype last_type = shapes.lastIndexOf("\nType=");
    const qsizetype last_name = shapes.lastIndexOf("\nTemplate_Name=");
    ASSERT_GT(last_type, 0);
    QByteArray one_language_more = texts;
    one_language_more.replace("Count=2", "Count=3").replace("Cover=Deutsch", "Cover=Deutsch\n\n[3]\nCover=Nederlands");
    // The first text line of the second language dropped.
    QByteArray german_text_gone = texts;
    const qsizetype line = texts.indexOf('\n', second) + 1;
    german_text_gone.remove(line, texts.indexOf('\n', line) + 1 - line);
    expect_checks({
        {"the whole language file", language, texts, ""},
        {"cut just past half, at a line end", language, texts.left(texts.indexOf('\n', texts.size() / 2) + 1),
         "Deutsch lacks"},
        {"cut right after the second language's heading", language, texts.left(texts.indexOf('\n', second) + 1),
         "Deutsch lacks"},
        {"cut before the second language", language, texts.left(second), "Deutsch lacks"},
        {"a language named without its texts", language, one_language_more, "Nederlands lacks"},
        {"one text of the second language gone", language, german_text_gone, "lacks 1 of"},
        {"the first language last in the file", language, first_last, ""},
        {"the first language last in the file, cut at a line end", language,
         first_last.left(first_last.lastIndexOf('\n', first_last.size() - 200) + 1), "English lacks"},
        {"the whole templates", templates, shapes, ""},
        {"templates cut after the last one's type", templates, shapes.left(shapes.indexOf('\n', last_type + 1) + 1),
         "lacks"},
        {"templates cut after the last one's name", templates, shapes.left(shapes.indexOf('\n', last_name + 1) + 1),
         "lacks"},
        {"the whole cover languages", filters, covers, ""},
        {"cover languages cut at a line end", filters, covers.left(covers.indexOf("[12]")), "name nothing"},
        {"more cover languages than the Count", filters, covers + "\r\n[13]\r\nCover=Greek\r\n",
         "names 13 entries, but its Count says 12"},
        {"a program as the language file", language, program_bytes(), "a program"},
    });
}

}  // namespace

namespace {

// The file as Tarvex also reads it: UTF-16 with its mark, every line ending in a
// whole LF unit.
QByteArray utf16(const QByteArray& utf8, QStringConverter::Encoding encoding = QStringConverter::Utf16LE) {
    const QByteArray mark = encoding == QStringConverter::Utf16LE ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    return mark + QStringEncoder(encoding)(QString::fromUtf8(utf8));
}

}  // namespace

// A whole data file in UTF-16 is taken as Tarvex reads it; one cut inside a
// line, or inside a two-byte unit, is still refused.
TEST(PackageCheck, DataFilesInUtf16AreTakenAsTarvexReadsThem) {
    const ProductRow language = row("Child", "Language", "language.dat");
    const ProductRow filters = row("Child", "Filtercovers", "Filtercovers.dat");
    const ProductRow templates = row("Child", "Templates", "Templates.dat");
    const QByteArray texts = utf16(shipped("language.dat"));
    const QByteArray shapes = utf16(shipped("Templates.dat"));
    const QByteArray lf("\n\0", 2);
    // The last line end of the first half, as a cut at a line end leaves it.
    const qsizetype half_line = texts.lastIndexOf(lf, texts.size() / 2) + 2;
    ASSERT_EQ(half_line % 2, 0);
    expect_checks({
        {"the language file", language, texts, ""},
        {"the cover languages", filters, utf16(shipped("Filtercovers.dat")), ""},
        {"the templates", templates, shapes, ""},
        {"the templates, big-endian", templates, utf16(shipped("Templates.dat"), QStringConverter::Utf16BE), ""},
        {"cut inside the last line end", language, texts.left(texts.size() - 1), "ends inside a line"},
        {"cut inside a line", templates, shapes.left(shapes.size() - 6), "ends inside a line"},
        {"cut between CR and LF", templates, shapes.left(shapes.size() - 2), "ends inside a line"},
        {"cut at a line end", language, texts.left(half_line), "Deutsch lacks"},
        {"only the mark", language, "\xff\xfe", "ends inside a line"},
    });
}

// A new language file keeps every language of the installed one; it may add
// some. Only the language file is compared with the installed one.
TEST(PackageCheck, ANewLanguageFileKeepsEveryInstalledLanguage) {
    testing_support::TestPlaces places;
    const QByteArray texts = shipped("language.dat");
    const qsizetype second = texts.indexOf("[Deutsch]");
    ASSERT_GT(second, 0);
    // Whole and well-formed, with one language: Count 1, its entry and texts gone.
    QByteArray english_only = texts.left(second);
    english_only.replace("Count=2", "Count=1").replace("[2]\r\nCover=Deutsch\r\n\r\n", "");
    QByteArray german_only = texts;
    german_only.remove(texts.indexOf("[English]"), second - texts.indexOf("[English]"));
    german_only.replace("Count=2", "Count=1").replace("[1]\r\nCover=English\r\n\r\n", "").replace("[2]", "[1]");
    QByteArray one_more = texts;
    one_more.replace("Count=2", "Count=3").replace("Cover=Deutsch", "Cover=Deutsch\r\n\r\n[3]\r\nCover=Nederlands");
    one_more += "\r\n" + texts.mid(second).replace("[Deutsch]", "[Nederlands]");
    QByteArray lower_case = texts;
    lower_case.replace("Cover=Deutsch", "Cover=deutsch");
    const QByteArray covers = shipped("Filtercovers.dat");
    QByteArray fewer_covers = covers.left(covers.indexOf("[12]"));
    fewer_covers.replace("Count=12", "Count=11");
    const ProductRow language = row("Child", "Language", "language.dat");
    const ProductRow filters = row("Child", "Filtercovers", "Filtercovers.dat");
    const struct {
        const char* name;
        const ProductRow& row;
        QByteArray installed;  // empty: none installed
        QByteArray delivered;
        const char* says;  // "" when it may replace the installed file
    } cases[] = {
        {"the same languages", language, texts, texts, ""},
        {"German left out", language, texts, english_only, "leaves out Deutsch, which"},
        {"English left out", language, texts, german_only, "leaves out English, which"},
        {"a language added", language, texts, one_more, ""},
        {"a language spelled in other capitals", language, texts, lower_case, ""},
        {"two left out", language, one_more, english_only, "leaves out Deutsch, Nederlands, which"},
        {"nothing installed", language, {}, english_only, ""},
        {"an installed file that names nothing", language, "old texts\r\n", english_only, ""},
        {"the cover languages are not compared", filters, covers, fewer_covers, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QString("case%1/").arg(++n);
        const QString installed = places.root() + "/" + folder + c.row.PKG;
        if (!c.installed.isEmpty()) places.write(folder + c.row.PKG, c.installed);
        const QString file = places.write(folder + "updates/" + c.row.PKG, c.delivered);
        ASSERT_EQ(novarel::package_problem(c.row, file, "text/plain"), "");
        const QString why = novarel::replacement_problem(c.row, installed, file);
        if (*c.says == 0) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        }
    }
}
