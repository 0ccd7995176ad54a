// Every shipped skin lets check boxes and option buttons be seen, ticked or
// not, and shows a list or box that is closed to the user as such.
#include "shell/mod_skins.h"
#include "support/test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

int difference(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pixels of `rect` that stand out from the colour at its corner outside.
int standing_out(const QImage& image, const QRect& rect) {
    const QColor around = image.pixelColor(rect.topLeft() - QPoint(2, 2));
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (difference(image.pixelColor(x, y), around) > 60) ++count;
    return count;
}

// The pixels that tell two areas of the same size apart.
int differing(const QImage& image, const QRect& one, const QRect& other) {
    int count = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (difference(image.pixelColor(one.topLeft() + QPoint(x, y)),
                           image.pixelColor(other.topLeft() + QPoint(x, y))) > 60)
                ++count;
    return count;
}

template <class Button>
QRect indicator_of(Button* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(element, &option, button).translated(button->pos());
}

TEST(SkinCheckBoxes, TickedAndUntickedBoxesShowInEverySkin) {
    const QDir skins(testing_support::source_dir() + QStringLiteral("/data/skins"));
    const QStringList files = skins.entryList({QStringLiteral("*.skn")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile skin(skins.filePath(file));
        ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
        QString sheet, why;
        ASSERT_TRUE(tarvex::parse_skin(skin.readAll(), sheet, why)) << why.toStdString();

        QWidget window;
        window.setStyleSheet(sheet);
        auto* layout = new QVBoxLayout(&window);
        auto* check = new QCheckBox(QStringLiteral("Do not show this warning again"));
        auto* ticked = new QCheckBox(QStringLiteral("Check for updates"));
        auto* option = new QRadioButton(QStringLiteral("English"));
        auto* chosen = new QRadioButton(QStringLiteral("Deutsch"));
        ticked->setChecked(true);
        chosen->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(ticked), static_cast<QWidget*>(option),
                           static_cast<QWidget*>(chosen)})
            layout->addWidget(w);
        window.resize(320, 160);
        window.show();
        const QImage shot = window.grab().toImage();
        if (qEnvironmentVariableIsSet("TARVEX_SCREENSHOT_DIR"))
            shot.save(qEnvironmentVariable("TARVEX_SCREENSHOT_DIR") + "/check_boxes_" + file + ".png");
        // An outline at least: a box of 13 pixels has some 40 on its edge.
        EXPECT_GT(standing_out(shot, indicator_of(check, QStyle::SE_CheckBoxIndicator)), 20);
        EXPECT_GT(standing_out(shot, indicator_of(option, QStyle::SE_RadioButtonIndicator)), 20);
        // A ticked box, or a chosen button, shows and looks otherwise.
        const QRect tick = indicator_of(ticked, QStyle::SE_CheckBoxIndicator);
        const QRect dot = indicator_of(chosen, QStyle::SE_RadioButtonIndicator);
        EXPECT_GT(standing_out(shot, tick), 20);
        EXPECT_GT(standing_out(shot, dot), 20);
        EXPECT_GT(differing(shot, indicator_of(check, QStyle::SE_CheckBoxIndicator), tick), 8);
        EXPECT_GT(differing(shot, indicator_of(option, QStyle::SE_RadioButtonIndicator), dot), 8);
    }
}

// The shipped skins' style sheets, each with its file name.
std::vector<std::pair<QString, QString>> shipped_skin_files() {
    std::vector<std::pair<QString, QString>> sheets;
    const QDir skins(testing_support::source_dir() + QStringLiteral("/data/skins"));
    for (const QString& file : skins.entryList({QStringLiteral("*.skn")}, QDir::Files)) {
        QFile skin(skins.filePath(file));
        QString sheet, why;
        if (skin.open(QIODevice::ReadOnly) && tarvex::parse_skin(skin.readAll(), sheet, why)) sheets.emplace_back(file, sheet);
    }
    return sheets;
}

TEST(SkinCheckBoxes, ADisabledListOrBoxLooksDisabledInEverySkin) {
    const auto skins = shipped_skin_files();
    ASSERT_EQ(skins.size(), 3u);
    for (const auto& [file, sheet] : skins) {
        SCOPED_TRACE(file.toStdString());
        QWidget window;
        window.setStyleSheet(sheet);
        auto* layout = new QVBoxLayout(&window);
        QComboBox* lists[2];
        QLineEdit* boxes[2];
        for (int i = 0; i < 2; ++i) {
            lists[i] = new QComboBox;
            lists[i]->addItem(QStringLiteral("8 1/2 x 11"));
            boxes[i] = new QLineEdit(QStringLiteral("1.50"));
            layout->addWidget(lists[i]);
            layout->addWidget(boxes[i]);
        }
        lists[1]->setEnabled(false);
        boxes[1]->setEnabled(false);
        window.resize(240, 160);
        window.show();
        const QImage shot = window.grab().toImage();
        const auto area = [](QWidget* w) { return QRect(w->pos(), w->size()); };
        // The text's pixels at least tell them apart (no pixel does when the
        // skin draws both alike).
        EXPECT_GT(differing(shot, area(lists[0]), area(lists[1])), 40);
        EXPECT_GT(differing(shot, area(boxes[0]), area(boxes[1])), 40);
    }
}

}  // namespace
