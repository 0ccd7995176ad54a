#include "platform/qt_translations.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslations, LanguageNamesInEnglishOrInThemselvesFindTheirLocale) {
    const std::vector<std::pair<const char*, QLocale::Language>> cases = {
        {"English", QLocale::English}, {"Deutsch", QLocale::German}, {"german", QLocale::German},
        {"Français", QLocale::French}, {"Klingonish", QLocale::C}, {"", QLocale::C},
    };
    for (const auto& [name, language] : cases)
        EXPECT_EQ(platform::locale_for_language_name(QString::fromUtf8(name)).language(), language) << name;
}

QString cancel_button_text() {
    QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text().remove('&');
}

TEST(QtTranslations, StandardButtonsFollowTheInterfaceLanguage) {
    ASSERT_TRUE(platform::use_qt_translations("Deutsch"));
    EXPECT_EQ(cancel_button_text(), "Abbrechen");
    EXPECT_FALSE(platform::use_qt_translations("English"));
    EXPECT_EQ(cancel_button_text(), "Cancel");
    EXPECT_FALSE(platform::use_qt_translations("Klingonish"));
    EXPECT_EQ(cancel_button_text(), "Cancel");
}

}  // namespace
