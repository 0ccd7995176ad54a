// A downloaded package is installed only when it is what its row says.
#include "novarel/mod_products.h"
#include "novarel/package_check.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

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
    EXPECT_EQ(novarel::package_kind(QString("widget.ocx")), PackageKind::program);
    EXPECT_EQ(novarel::package_kind(QString("updater")), PackageKind::program);
    // The name decides, whatever the row says: a data file's name in a Main
    // row is checked as that data file, and the row itself is refused.
    EXPECT_EQ(novarel::package_kind(row("Main", "Templates", "Templates.dat")), PackageKind::templates_file);
    EXPECT_EQ(novarel::package_kind(row("Main", "Tarvex", "tarvex.dat")), PackageKind::text_data);
    EXPECT_EQ(novarel::package_kind(row("Main", "Tarvex", "tarvex")), PackageKind::program);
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

// Only a whole 200 reply that is no web page may be a package.
TEST(PackageCheck, OnlyA200ReplyIsAPackage) {
    EXPECT_EQ(novarel::reply_problem(200, "application/octet-stream"), "");
    EXPECT_EQ(novarel::reply_problem(200, ""), "");
    for (const int status : {201, 203, 204, 206, 226}) {
        const QString why = novarel::reply_problem(status, "application/octet-stream");
        EXPECT_TRUE(why.contains(QString::number(status))) << why.toStdString();
    }
    EXPECT_FALSE(novarel::reply_problem(200, "text/html; charset=utf-8").isEmpty());
}

// The data files have no end mark, but structure: a file cut at a line end
// still reads line by line, yet lacks what its structure promises.
TEST(PackageCheck, DataFilesCutAtALineEndAreNotWhole) {
    testing_support::TestPlaces places;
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
    const struct {
        const char* name;
        const ProductRow& row;
        QByteArray bytes;
        const char* says;  // "" when the file passes
    } cases[] = {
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
    };
    int n = 0;
    for (const auto& c : cases) {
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

}  // namespace
