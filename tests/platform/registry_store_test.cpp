#include "platform/registry_store.h"
#include "support/caught_reports.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform::registry;
using testing_support::TestPlaces;

namespace {

Data sz(const QString& text) { return Data{ValueType::sz, text, 0}; }
Data dword(qint32 n) { return Data{ValueType::dword, {}, n}; }

std::optional<Data> read(Hive hive, const QString& key, const QString& name) {
    Data d;
    if (query_value(hive, key, name, &d) != ok) return std::nullopt;
    return d;
}

const Hive lm = Hive::local_machine;

}  // namespace

TEST(RegistryStore, AnyCharacterSurvivesInKeyNamesValueNamesAndTexts) {
    TestPlaces places;
    const QString odd = QStringLiteral("a%b\tc\nd\re") + QChar(u'\0') + QStringLiteral("f\x01g\x7fh") + QChar(0xD800) +
                        QStringLiteral("i \u00e4\u20ac=#[x] ") + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0xDC00);
    const QString key = QStringLiteral("Software\\") + odd + QStringLiteral("\\image/jpeg");
    ASSERT_EQ(set_value(lm, key, odd, sz(odd + odd), true), ok);
    ASSERT_EQ(set_value(lm, key, QStringLiteral("%41"), sz(QStringLiteral("%41")), true), ok);
    const auto back = read(lm, key, odd);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, ValueType::sz);
    EXPECT_EQ(back->text, odd + odd);
    EXPECT_EQ(read(lm, key, QStringLiteral("%41"))->text, QStringLiteral("%41"));
    EXPECT_FALSE(read(lm, key, QStringLiteral("A")));  // an escape in a name is not decoded twice
    // Every entry stays on its own line whatever it holds.
    const QByteArray file = testing_support::read_all(hive_file(lm));
    EXPECT_EQ(file.count('\n'), 1 + 3 + 2);  // comment, three keys, two values
    EXPECT_FALSE(file.contains('\r'));
    EXPECT_FALSE(file.contains('\0'));
}

TEST(RegistryStore, TypesStayApartAndDwordsKeepTheirRange) {
    TestPlaces places;
    const QString key = QStringLiteral("Software\\Orlenda\\Tarvex");
    ASSERT_EQ(set_value(lm, key, "text_one", sz("1"), true), ok);
    ASSERT_EQ(set_value(lm, key, "number_one", dword(1), true), ok);
    ASSERT_EQ(set_value(lm, key, "lowest", dword(INT32_MIN), true), ok);
    ASSERT_EQ(set_value(lm, key, "highest", dword(INT32_MAX), true), ok);
    EXPECT_EQ(read(lm, key, "text_one")->type, ValueType::sz);
    EXPECT_EQ(read(lm, key, "text_one")->text, "1");
    EXPECT_EQ(read(lm, key, "number_one")->type, ValueType::dword);
    EXPECT_EQ(read(lm, key, "number_one")->number, 1);
    EXPECT_EQ(read(lm, key, "lowest")->number, INT32_MIN);
    EXPECT_EQ(read(lm, key, "highest")->number, INT32_MAX);
    // Rewriting a value with another type replaces it.
    ASSERT_EQ(set_value(lm, key, "text_one", dword(7), true), ok);
    EXPECT_EQ(read(lm, key, "text_one")->type, ValueType::dword);
    EXPECT_EQ(read(lm, key, "text_one")->number, 7);
}

TEST(RegistryStore, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    TestPlaces places;
    ASSERT_EQ(set_value(lm, "Software\\Orlenda\\SHARED\\Templates", "Version", sz("5.0.0"), true), ok);
    ASSERT_EQ(create_key(lm, "SOFTWARE\\orlenda\\Shared"), ok);
    ASSERT_EQ(set_value(lm, "software\\ORLENDA\\shared\\templates", "VERSION", sz("5.1.0"), true), ok);

    EXPECT_EQ(read(lm, "Software\\Orlenda\\Shared\\templates", "version")->text, "5.1.0");
    QStringList subkeys;
    ASSERT_EQ(enum_subkeys(lm, "software\\orlenda", &subkeys), ok);
    EXPECT_EQ(subkeys, QStringList{"SHARED"});
    ASSERT_EQ(enum_subkeys(lm, "software\\orlenda\\shared", &subkeys), ok);
    EXPECT_EQ(subkeys, QStringList{"Templates"});
    const QByteArray file = testing_support::read_all(hive_file(lm));
    EXPECT_TRUE(file.contains("sz\tSoftware\\Orlenda\\SHARED\\Templates\tVersion\t5.1.0\n")) << file.constData();
    EXPECT_EQ(file.count("\tVersion\t") + file.count("\tVERSION\t"), 1);
}

TEST(RegistryStore, DefaultValueIsItsOwnValue) {
    TestPlaces places;
    const Hive cr = Hive::classes_root;
    ASSERT_EQ(set_value(cr, ".zpl", "", sz("Tarvex.PrintList"), true), ok);
    ASSERT_EQ(set_value(cr, ".zpl", "Content Type", sz("text/plain"), true), ok);
    EXPECT_EQ(read(cr, ".zpl", "")->text, "Tarvex.PrintList");
    EXPECT_EQ(read(cr, ".ZPL", "content type")->text, "text/plain");
    EXPECT_FALSE(read(cr, ".jpg", ""));
    // Hives are separate files.
    EXPECT_FALSE(read(lm, ".zpl", ""));
    EXPECT_FALSE(QFileInfo::exists(hive_file(lm)));
}

TEST(RegistryStore, SubkeysAreListedInNameOrder) {
    TestPlaces places;
    for (const char* k : {"b", "C", "a", "B\\deeper"}) ASSERT_EQ(create_key(Hive::current_user, QString("Root\\") + k), ok);
    QStringList subkeys;
    ASSERT_EQ(enum_subkeys(Hive::current_user, "root", &subkeys), ok);
    EXPECT_EQ(subkeys, (QStringList{"a", "b", "C"}));
    EXPECT_EQ(enum_subkeys(Hive::current_user, "Root\\missing", &subkeys), not_found);
}

TEST(RegistryStore, DeleteRules) {
    TestPlaces places;
    ASSERT_EQ(set_value(lm, "Software\\Quandrel\\One\\Two", "v", sz("x"), true), ok);
    ASSERT_EQ(set_value(lm, "Software\\Quandrel", "top", sz("y"), true), ok);
    ASSERT_EQ(create_key(lm, "Software\\Keep"), ok);

    EXPECT_EQ(delete_key(lm, "Software\\Quandrel"), access_denied);
    EXPECT_EQ(read(lm, "Software\\Quandrel", "top")->text, "y");
    EXPECT_EQ(delete_key(lm, "Software\\Quandrel\\One\\Two"), ok);
    EXPECT_TRUE(key_exists(lm, "Software\\Quandrel\\One"));
    EXPECT_FALSE(key_exists(lm, "Software\\Quandrel\\One\\Two"));

    ASSERT_EQ(set_value(lm, "Software\\Quandrel\\One\\Two\\Three", "v", dword(3), true), ok);
    EXPECT_EQ(delete_tree(lm, "SOFTWARE\\QUANDREL"), ok);
    EXPECT_FALSE(key_exists(lm, "Software\\Quandrel"));
    EXPECT_FALSE(read(lm, "Software\\Quandrel\\One\\Two\\Three", "v"));
    EXPECT_TRUE(key_exists(lm, "Software\\Keep"));

    EXPECT_EQ(delete_tree(lm, "Software\\Quandrel"), not_found);
    EXPECT_EQ(delete_key(lm, "Software\\Nothing"), not_found);
    EXPECT_EQ(delete_tree(lm, ""), invalid_parameter);
}

TEST(RegistryStore, MissingKeysAreCreatedOnlyWhenAsked) {
    TestPlaces places;
    EXPECT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "installed", sz("1"), false), not_found);
    EXPECT_FALSE(key_exists(lm, "Software\\Orlenda"));
    EXPECT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "installed", sz("1"), true), ok);
    EXPECT_TRUE(key_exists(lm, "Software\\Orlenda"));
    EXPECT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "version", sz("3.0.0"), false), ok);
    EXPECT_EQ(create_key(lm, "Software\\Orlenda\\Tarvex"), ok);  // an existing key stays as it is
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "version")->text, "3.0.0");
}

TEST(RegistryStore, MalformedKeyPathsAreRefused) {
    TestPlaces places;
    for (const QString& path : {QStringLiteral("Software\\\\Orlenda"), QStringLiteral("\\Software"),
                                QStringLiteral("Software\\"), QString(256, QLatin1Char('k'))}) {
        EXPECT_EQ(create_key(lm, path), bad_pathname) << path.toStdString();
        EXPECT_EQ(set_value(lm, path, "v", sz("x"), true), bad_pathname);
    }
    EXPECT_EQ(create_key(lm, QString(255, QLatin1Char('k'))), ok);
    EXPECT_FALSE(key_exists(lm, "Software"));
}

TEST(RegistryStore, BrokenLinesAreSkippedReportedAndKeptAsideOnTheNextWrite) {
    TestPlaces places;
    QByteArray damaged =
        "# hand-edited\n"
        "key\tSoftware\\Orlenda\\Tarvex\n"
        "sz\tSoftware\\Orlenda\\Tarvex\tinstalled\t1\n"
        "\x13\x88\xfe\xff random bytes \x01\n"
        "binary\tSoftware\\Orlenda\\Tarvex\tblob\t00ff\n"
        "sz\tSoftware\\Orlenda\\Tarvex\tbad_escape\t%zz\n"
        "dword\tSoftware\\Orlenda\\Tarvex\tbad_number\t12x\n"
        "dword\tSoftware\\Orlenda\\Tarvex\ttoo_big\t4294967296\n"
        "sz\tSoftware\\Orlenda\\Tarvex\tINSTALLED\tsecond\n"
        "sz\tSoftware\\Orlenda\\Tarvex\tfields\n"
        "sz\tSoftware\\\\Orlenda\tempty_name_in_path\tx\n"
        "dword\tSoftware\\Orlenda\\Tarvex\tcount\t-42\r\n"
        "sz\tSoftware\\Orlenda\\Tarvex\tversion\t3.0.";  // cut short while being written by hand
    QDir().mkpath(places.registry_dir());
    QFile f(hive_file(lm));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();

    testing_support::CaughtReports reports;
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "installed")->text, "1");
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "count")->number, -42);
    for (const char* broken : {"blob", "bad_escape", "bad_number", "too_big", "fields", "version"})
        EXPECT_FALSE(read(lm, "Software\\Orlenda\\Tarvex", broken)) << broken;
    ASSERT_EQ(reports.lines.size(), 1) << reports.lines.join("\n").toStdString();  // said once, not per read
    EXPECT_TRUE(reports.lines[0].contains("9 unreadable line(s)")) << reports.lines[0].toStdString();

    // Reading changed nothing; the next write keeps the old text beside the hive.
    EXPECT_EQ(testing_support::read_all(hive_file(lm)), damaged);
    ASSERT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "version", sz("3.0.0"), true), ok);
    EXPECT_EQ(testing_support::read_all(hive_file(lm) + ".bad"), damaged);
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "version")->text, "3.0.0");
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "installed")->text, "1");
    EXPECT_EQ(read(lm, "Software\\Orlenda\\Tarvex", "count")->number, -42);

    // The rewritten hive is clean: another write sets nothing more aside.
    ASSERT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "more", sz("x"), true), ok);
    EXPECT_FALSE(QFileInfo::exists(hive_file(lm) + ".bad.2"));
}

TEST(RegistryStore, AHiveThatCannotBeReadIsNeverReplaced) {
    TestPlaces places;
    ASSERT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "installed", sz("1"), true), ok);
    QFile f(hive_file(lm));
    ASSERT_TRUE(f.resize(17 * 1024 * 1024));  // beyond what the store reads
    testing_support::CaughtReports reports;
    EXPECT_EQ(set_value(lm, "Software\\Orlenda\\Tarvex", "version", sz("3.0.0"), true), io_failed);
    EXPECT_EQ(QFileInfo(hive_file(lm)).size(), 17 * 1024 * 1024);
    EXPECT_FALSE(read(lm, "Software\\Orlenda\\Tarvex", "installed"));
    EXPECT_FALSE(reports.lines.isEmpty());
}
