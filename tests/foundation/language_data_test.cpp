#include "foundation/mod_languages.h"
#include "support/test_env.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace tarvex;
using testing_support::source_dir;
using testing_support::TestPlaces;

// The shipped language.dat and Filtercovers.dat, read the way the program
// reads them.
namespace {

QStringList census() {
    QStringList ids;
    for (const QByteArray& line : testing_support::read_all(source_dir() + "/data/language_census.txt").split('\n'))
        if (!line.trimmed().isEmpty()) ids << QString::fromLatin1(line.trimmed());
    return ids;
}

struct ShippedFiles {
    TestPlaces places;
    ShippedFiles() {
        places.write("program/language.dat", testing_support::read_all(source_dir() + "/data/language.dat"));
        places.write("common/Orlenda Shared/Filtercovers.dat",
                     testing_support::read_all(source_dir() + "/data/Filtercovers.dat"));
    }
};

QStringList languages() {
    QStringList out;
    for (int i = 0; i <= language_state().language_count; ++i) out << language_state().language_list[size_t(i)];
    return out;
}

void expect_all_different(const QStringList& ids, const QString& language) {
    QSet<QString> seen;
    for (const QString& id : ids) {
        const QString text = get_text(id);
        EXPECT_FALSE(seen.contains(text)) << language.toStdString() << ": text " << id.toStdString()
                                          << " repeats \"" << text.toStdString() << "\"";
        seen.insert(text);
    }
}

}  // namespace

TEST(ShippedLanguageFile, EveryCensusTextIsThereInEveryLanguage) {
    ShippedFiles files;
    const QStringList ids = census();
    ASSERT_GT(ids.size(), 250);
    for (const char* known : {"101", "901", "1110", "2501", "3621", "21115", "30406"})
        EXPECT_TRUE(ids.contains(known)) << known;
    load_languages();
    ASSERT_EQ(languages(), QStringList({"English", "Deutsch"}));
    for (const QString& language : languages()) {
        language_state().current_language = language;
        for (const QString& id : ids)
            EXPECT_FALSE(get_text(id).trimmed().isEmpty()) << language.toStdString() << ": " << id.toStdString();
    }
    language_state().current_language = "English";
    EXPECT_EQ(get_text("2501"), "Logs");
}

TEST(ShippedLanguageFile, TextsThatSelectBehaviourStayApart) {
    ShippedFiles files;
    load_languages();
    for (const QString& language : languages()) {
        language_state().current_language = language;
        expect_all_different({"1008", "1010", "1012", "1044"}, language);  // print button states
        expect_all_different({"1031", "1054", "1055", "1064"}, language);  // multi-list row results
        expect_all_different({"1009", "1011", "1013", "1044", "1119"}, language);  // download button states
        EXPECT_NE(get_text("1061"), get_text("1015")) << language.toStdString();
    }
    language_state().current_language = "English";
    EXPECT_EQ(get_text("1061"), "Update List");
    EXPECT_EQ(get_text("1014"), "QD, then MegaSearch") << "a search mode the search window knows";
}

TEST(ShippedLanguageFile, JoinedTextsKeepTheirSeparatingBlanks) {
    ShippedFiles files;
    language_state().current_language = "English";
    const QString joined = get_text("2603") + get_text("2604") + get_text("2605");
    EXPECT_FALSE(joined.contains(QRegularExpression("[.,][A-Za-z]"))) << joined.toStdString();
    load_languages();
    for (const QString& language : languages()) {
        language_state().current_language = language;
        // The progress caption is followed directly by the percentage.
        EXPECT_TRUE(get_text("3703").endsWith(' ')) << language.toStdString();
    }
}

// Where a window or menu has a design caption, the English text is that caption.
TEST(ShippedLanguageFile, EnglishTextsAreTheDesignCaptions) {
    ShippedFiles files;
    language_state().current_language = "English";
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"102", "&Get Updated Covers List"}, {"103", "&New Project"}, {"104", "&Open Cover"},
        {"109", "E&xit"}, {"403", "&Cover Tool"}, {"509", "Visit Orlenda &Homepage"},
        {"510", "Visit Tarvex &Support Forum"}, {"2406", "Select All"}, {"2407", "Remove All"},
        {"2408", "OK"}, {"2409", "Cancel"}, {"2501", "Logs"}, {"2901", "Print Preview"},
        {"30000", "Orlenda Products Template Designer"}, {"30014", "&Commit Templates to Disc"},
        {"30101", "REFERENCE CORNER"}, {"30106", "Clear/Unload"}, {"30306", "Distance Between Cover A and B:"},
        {"30400", "Templates List"}, {"30401", "Templates Available"}, {"30402", "Load"},
        {"30403", "Cancel"}, {"30404", "Set Template Name"}, {"30406", "Save"},
    };
    for (const auto& [id, caption] : cases) EXPECT_EQ(get_text(id), caption) << id;
}

TEST(ShippedFiltercovers, ListsTheCommonCoverLanguagesNoneInsideAnother) {
    ShippedFiles files;
    load_filtercovers();
    QStringList names;
    for (int i = 0; i <= language_state().filter_count; ++i) names << language_state().language_filter[size_t(i)][0];
    for (const char* name : {"English", "French", "German", "Spanish", "Italian", "Dutch"})
        EXPECT_TRUE(names.contains(name)) << name;
    // The filter takes the first row whose name occurs in a title.
    for (const QString& a : names)
        for (const QString& b : names)
            if (a != b) {
                EXPECT_FALSE(b.contains(a, Qt::CaseInsensitive)) << a.toStdString() << " in " << b.toStdString();
            }
}
