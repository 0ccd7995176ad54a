#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print.h"
#include "print/picture_sources.h"
#include "support/print_world.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace tarvex;
using namespace print_testing;

namespace {

// Pictures of the cover are read at the size the main window shows them;
// printing gets them whole.
class ShownPicture : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        print_to_pdf_in_mode(QStringLiteral("DVD Full Cover"));
        set_shown_picture_size(QSize(300, 200));
    }
    QString write_picture(const QString& name, QSize size, const char* format, QColor left = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), left);
        const QString path = places.root() + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_TRUE(image.save(path, format, 90)) << name.toStdString();
        return path;
    }
    static QByteArray bytes_of(const QString& path) { return testing_support::read_all(path); }
    // The colours either side of the middle, as write_picture painted them.
    static void expect_halves(const QImage& picture, QColor left) {
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
                   std::abs(a.blue() - b.blue()) < 24;
        };
        const int y = picture.height() / 2;
        EXPECT_TRUE(near(picture.pixelColor(picture.width() / 4, y), left));
        EXPECT_TRUE(near(picture.pixelColor(picture.width() * 3 / 4, y), Qt::blue));
    }
    QByteArray printed() {
        const QString pdf = places.root() + QStringLiteral("/covers/PDF/Star Wars.pdf");
        QFile::remove(pdf);
        EXPECT_EQ(print_cover(), PrintOutcome::printed);
        return bytes_of(pdf);
    }
};

TEST_F(ShownPicture, ReadAtTheShownSizeWherePossibleAndWholeForPrinting) {
    const struct {
        const char* name;
        QSize size;
        const char* format;
        QSize shown;
    } cases[] = {
        {"photo.jpg", {1600, 1200}, "JPG", {400, 300}},  // a quarter still covers 300 x 200
        {"odd.jpg", {1601, 1199}, "JPG", {401, 300}},    // the reader rounds up
        {"tall.jpg", {900, 1700}, "JPG", {450, 850}},    // the narrow side decides
        {"small.jpg", {500, 300}, "JPG", {500, 300}},    // half would not cover it
        {"flat.bmp", {1600, 1200}, "BMP", {1600, 1200}},  // no cheap reduced read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        add_file_to_list(write_picture(QString::fromLatin1(c.name), c.size, c.format));
        const QImage shown = cover_picture(CoverSlot::full);
        EXPECT_EQ(shown.size(), c.shown);
        EXPECT_EQ(full_picture(shown).size(), c.size);
    }
}

TEST_F(ShownPicture, APrintedCoverCarriesWhatWasShownWhole) {
    const QString path = write_picture(QStringLiteral("cover.jpg"), {1600, 1200}, "JPG");
    const QByteArray shown_file = bytes_of(path);
    add_file_to_list(path);
    ASSERT_EQ(cover_picture(CoverSlot::full).size(), QSize(400, 300));
    // The page holds the file's own JPEG, at its full 1600 x 1200.
    EXPECT_TRUE(printed().contains(shown_file));

    // The file changes after it was opened: the cover still prints what the window shows.
    write_picture(QStringLiteral("cover.jpg"), {1600, 1200}, "JPG", Qt::green);
    ASSERT_NE(bytes_of(path), shown_file);
    EXPECT_TRUE(printed().contains(shown_file));
}

TEST_F(ShownPicture, AJpegReadReducedIsDecodedOnlyWhenFirstShown) {
    const QString path = write_picture(QStringLiteral("photo.jpg"), {1600, 1200}, "JPG");
    const int shown_before = shown_picture_reads();
    const int whole_before = whole_picture_reads();
    add_file_to_list(path);
    const QImage cover = cover_picture(CoverSlot::full);
    // Opened and printed straight away: never decoded, the page has the file's bytes.
    EXPECT_TRUE(printed().contains(bytes_of(path)));
    EXPECT_EQ(shown_picture_reads(), shown_before);
    EXPECT_EQ(whole_picture_reads(), whole_before);
    // Shown: read once, at the size the window shows.
    const QImage shown = shown_pixels(cover);
    EXPECT_EQ(shown.size(), QSize(400, 300));
    expect_halves(shown, Qt::red);
    EXPECT_EQ(shown_pixels(cover).cacheKey(), shown.cacheKey());
    EXPECT_EQ(shown_picture_reads(), shown_before + 1);
    for (const QString& line : log_lines()) EXPECT_FALSE(line.contains("cannot be shown")) << line.toStdString();
    // The preview and a page that needs pixels read it whole.
    const QImage whole = full_picture(cover);
    EXPECT_EQ(whole.size(), QSize(1600, 1200));
    expect_halves(whole, Qt::red);
}

TEST_F(ShownPicture, APictureNotYetShownKeepsItsFileWhileOthersComeAndGo) {
    add_file_to_list(write_picture(QStringLiteral("first.jpg"), {1600, 1200}, "JPG", Qt::green));
    const QImage first = cover_picture(CoverSlot::full);
    // More pictures than are remembered for printing pass through the cover
    // and are kept elsewhere meanwhile.
    std::vector<QImage> others;
    for (int i = 0; i < 12; ++i) {
        add_file_to_list(write_picture(QStringLiteral("other%1.jpg").arg(i), {1600, 1200}, "JPG"));
        others.push_back(cover_picture(CoverSlot::full));
    }
    for (const QImage& other : others) expect_halves(shown_pixels(other), Qt::red);
    expect_halves(shown_pixels(first), Qt::green);
    expect_halves(full_picture(first), Qt::green);
}

}  // namespace
