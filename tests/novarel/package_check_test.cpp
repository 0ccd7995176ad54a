// A downloaded package is installed only when it is what its row says.
#include "novarel/mod_products.h"
#include "novarel/package_check.h"
#include "support/test_env.h"

#include <QFile>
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
    // A Main row is the product's program, whatever its package is called.
    EXPECT_EQ(novarel::package_kind(row("Main", "Tarvex", "tarvex.dat")), PackageKind::program);
}

}  // namespace
