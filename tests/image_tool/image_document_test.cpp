/*
 * Checks that ImageDocument keeps the picture, its undo history, its file name and type, and its
 * unsaved state in step with one another. Each test builds its own document, loads a small picture
 * made in memory, runs operations on it and checks what the document then reports. Inside a test
 * the calls build on each other, so moving one changes which steps later undo and redo counts
 * reach.
 */
#include "platform/image_document.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ImageDocument;
using platform::ImageType;

namespace {

QImage solid(QColor colour, int w = 8, int h = 6) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// Index 0 is the step undone first, so the list reads newest to oldest.
QStringList undo_names(const ImageDocument& d) {
    QStringList names;
    for (int i = 0; i < d.undo_count(); ++i) names << d.undo_name(i);
    return names;
}
QStringList redo_names(const ImageDocument& d) {
    QStringList names;
    for (int i = 0; i < d.redo_count(); ++i) names << d.redo_name(i);
    return names;
}

}  // namespace

TEST(ImageDocument, UndoTextDecidesTheStep) {
    struct Case {
        const char* undo_text;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"", {"Acquire"}},
        {"no undo", {}},
        {"My step", {"My step"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.undo_text);
        ImageDocument d;
        // The second argument decides the step: empty text falls back to the third argument, "no
        // undo" records nothing, and other text becomes the name itself.
        d.load(solid(Qt::red), QString::fromLatin1(c.undo_text), QStringLiteral("Acquire"));
        EXPECT_EQ(undo_names(d), c.expected);
    }
}

TEST(ImageDocument, OpenIsOneStepAndUndoRedoWalkTheHistory) {
    ImageDocument d;
    int changed = 0;
    QObject::connect(&d, &ImageDocument::picture_changed, [&] { ++changed; });
    // The step is recorded by hand before the load, and the load is told not to add one; otherwise
    // opening a file would count as two steps.
    d.add_undo_point(QStringLiteral("Load /a.png"));
    d.load(solid(Qt::red), QStringLiteral("no undo"), QStringLiteral("Load"), QStringLiteral("/a.png"), ImageType::png);
    EXPECT_FALSE(d.modified());
    ASSERT_TRUE(d.convert_mode(6));
    ASSERT_TRUE(d.draw_shape(ImageDocument::Shape::line, {QPointF(0, 0), QPointF(7, 5)}, d.tool_drawing()));
    EXPECT_TRUE(d.modified());
    EXPECT_EQ(undo_names(d), QStringList({"Line", "Convert Mode", "Load /a.png"}));
    EXPECT_EQ(d.depth(), 32);

    // Entry 1 undoes two steps.
    ASSERT_TRUE(d.undo(2));
    EXPECT_EQ(undo_names(d), QStringList({"Load /a.png"}));
    EXPECT_EQ(redo_names(d), QStringList({"Convert Mode", "Line"}));
    EXPECT_EQ(d.depth(), 24);
    EXPECT_EQ(d.pixel(7, 5)->red, 255);
    // A count beyond the history is refused whole: nothing is undone, which is why the redo below
    // still restores the conversion and not the load.
    EXPECT_FALSE(d.undo(2)) << "only one step is left";

    ASSERT_TRUE(d.redo(1));
    EXPECT_EQ(d.depth(), 32);
    EXPECT_EQ(redo_names(d), QStringList({"Line"}));
    // A new step forgets what could be redone.
    d.clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.redo_count(), 0);
    EXPECT_EQ(undo_names(d), QStringList({"Close", "Convert Mode", "Load /a.png"}));

    // Close, Convert Mode and the load itself are taken back, which leads to the state before the
    // first picture.
    ASSERT_TRUE(d.undo(3));
    EXPECT_TRUE(d.empty()) << "before the load there was no picture";
    EXPECT_EQ(d.file_name(), QString());
    ASSERT_TRUE(d.redo(1));
    EXPECT_EQ(d.file_name(), QStringLiteral("/a.png"));
    EXPECT_EQ(d.type(), ImageType::png);
    // At least one signal each for load, conversion, line, undo, redo, clear, undo and redo makes
    // eight; the lower bound leaves room for extra ones.
    EXPECT_GE(changed, 8);
}

// After Save As, an Undo takes back pixels, not the file: the next Save went
// over the file the picture was opened from. A step from before another file
// was opened keeps that file.
TEST(ImageDocument, UndoAfterSaveAsKeepsSavingToTheNewFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first.png"), opened = dir.filePath("a.png"), saved = dir.filePath("b.png");
    ImageDocument d;
    d.load(solid(Qt::green), QString(), QStringLiteral("Load"), first, ImageType::png);
    d.load(solid(Qt::red), QString(), QStringLiteral("Load"), opened, ImageType::png);
    ASSERT_TRUE(d.convert_mode(6));
    // The type is passed apart from the name, so a .png name with the bmp type shows that undo and
    // redo keep the saved type and don't derive it from the ending.
    ASSERT_TRUE(d.save(saved, ImageType::bmp));
    ASSERT_TRUE(d.undo(1));
    EXPECT_EQ(d.file_name(), saved);
    EXPECT_EQ(d.type(), ImageType::bmp);
    ASSERT_TRUE(d.redo(1));
    EXPECT_EQ(d.file_name(), saved);
    ASSERT_TRUE(d.undo(2));
    EXPECT_EQ(d.file_name(), first) << "the picture before the second open is the first file's";
}

TEST(ImageDocument, TheBudgetDropsTheOldestSteps) {
    struct Case {
        platform::UndoBudget budget;
        int steps_taken;
        int kept;
    };
    // 100 rows of 300 bytes give 30000, so the middle case can hold two steps and the last, with
    // 15000, none.
    const qint64 one_picture = solid(Qt::red, 100, 100).sizeInBytes();
    const std::vector<Case> cases = {
        {{512LL * 1024 * 1024, 3}, 5, 3},
        {{one_picture * 2, 30}, 5, 2},
        {{one_picture / 2, 30}, 3, 0},  // a step larger than the whole budget is not kept
    };
    for (const auto& c : cases) {
        ImageDocument d;
        d.set_undo_budget(c.budget);
        for (int i = 0; i < c.steps_taken; ++i)
            d.load(solid(QColor(i * 40, 0, 0), 100, 100), QStringLiteral("step %1").arg(i), QString());
        EXPECT_EQ(d.undo_count(), c.kept);
        if (c.kept > 0) {
            EXPECT_EQ(d.undo_name(0), QStringLiteral("step %1").arg(c.steps_taken - 1));
            // With five steps and three kept, the names run from step 4 down to step 2.
            EXPECT_EQ(d.undo_name(c.kept - 1), QStringLiteral("step %1").arg(c.steps_taken - c.kept));
            ASSERT_TRUE(d.undo(c.kept));
            EXPECT_FALSE(d.undo(1));
        }
    }
}

TEST(ImageDocument, UnwritableTypesAndUnsavedPicturesAskForANameLater) {
    ImageDocument d;
    d.load(solid(Qt::red), QString(), QStringLiteral("Load"), QStringLiteral("/x.gif"), ImageType::other);
    EXPECT_EQ(d.type(), ImageType::other);
    EXPECT_FALSE(d.modified());
    // A scanned or downloaded picture is in no file yet.
    d.load(solid(Qt::blue), QString(), QStringLiteral("Acquire"));
    EXPECT_TRUE(d.modified());
    EXPECT_TRUE(d.file_name().isEmpty());
}

TEST(ImageDocument, PixelsReportPaletteAndAlpha) {
    ImageDocument d;
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(10, 20, 30)});
    // Index 1 goes first, so a palette index left at zero would fail the check.
    indexed.setPixel(0, 0, 1);
    indexed.setPixel(1, 0, 0);
    d.load(indexed, QString(), QStringLiteral("Load"), QStringLiteral("/p.bmp"), ImageType::bmp);
    const auto p = d.pixel(0, 0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->palette_index, 1);
    EXPECT_EQ(p->red, 10);
    EXPECT_EQ(p->blue, 30);
    EXPECT_EQ(p->alpha, 255);
    EXPECT_EQ(d.depth(), 8);
    EXPECT_FALSE(d.pixel(2, 0));
    EXPECT_FALSE(d.pixel(-1, 0));
}

TEST(ImageDocument, BadSaveSettingsAreRefused) {
    ImageDocument d;
    d.load(solid(Qt::red), QString(), QStringLiteral("Acquire"));
    platform::SaveSettings bad;
    bad.tiff_compression = 9;
    QString error;
    EXPECT_FALSE(d.set_save_settings(bad, &error));
    EXPECT_FALSE(error.isEmpty());
    // Refused settings leave the stored ones as they were.
    EXPECT_EQ(d.save_settings().tiff_compression, 0);
}
