#include "jpeg_variants.h"
#include "pdf_raster.h"
#include "print/mod_cover.h"
#include "print/mod_loadsave.h"
#include "print/mod_print.h"
#include "print/picture_sources.h"
#include "support/print_world.h"

#include <QFile>
#include <QPainter>

using namespace tarvex;
using namespace print_testing;

namespace {

// A cover read reduced for the window prints without its JPEG being read whole
// when the page takes the file's own bytes; any other page reads it whole.
class PrintSizedPicture : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        print_to_pdf_in_mode(QStringLiteral("DVD Full Cover"));
    }
    QString pdf() const { return places.root() + QStringLiteral("/covers/PDF/Star Wars.pdf"); }
    // Opens `jpeg` read reduced (or whole with an empty `shown`) and prints it;
    // gives the page at 40 dpi and counts the whole reads printing made.
    QImage print_page(const QByteArray& jpeg, QSize shown, int* whole_reads) {
        const QString path = places.root() + QStringLiteral("/cover.jpg");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(jpeg) == jpeg.size());
        f.close();
        set_shown_picture_size(shown);
        clear_current_cover();
        add_file_to_list(path);
        EXPECT_TRUE(cover_state().picture_loaded);
        QFile::remove(pdf());
        const int before = whole_picture_reads();
        EXPECT_EQ(print_cover(), PrintOutcome::printed);
        *whole_reads = whole_picture_reads() - before;
        return layout_testing::rasterise_pdf(pdf(), 40);
    }
};

QImage two_colour_photo(QSize size = {1600, 1200}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// The same page: each colour of the picture covers the same pixels, give or take
// the one that the scaling of an edge may tip either way.
void expect_same_page(const QImage& a, const QImage& b) {
    ASSERT_EQ(a.size(), b.size());
    for (QColor colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        const QRect x = layout_testing::colour_box(a, colour), y = layout_testing::colour_box(b, colour);
        ASSERT_FALSE(x.isEmpty());
        EXPECT_LE(std::abs(x.left() - y.left()) + std::abs(x.top() - y.top()), 1) << colour.name().toStdString();
        EXPECT_LE(std::abs(x.right() - y.right()) + std::abs(x.bottom() - y.bottom()), 1) << colour.name().toStdString();
    }
}

TEST_F(PrintSizedPicture, OnlyAPageThatNeedsThePixelsReadsThePictureAgainAndThePageIsTheSame) {
    const QByteArray plain = layout_testing::jpeg_bytes(two_colour_photo());
    const struct {
        const char* what;
        QByteArray jpeg;
        const char* case_type;
        int whole_reads;
        bool own_bytes;
    } cases[] = {
        {"baseline JPEG drawn whole", plain, "1 or 2 Disc Case", 0, true},
        {"progressive JPEG", layout_testing::jpeg_bytes(two_colour_photo(), true), "1 or 2 Disc Case", 1, false},
        {"JPEG with an orientation", layout_testing::with_exif_orientation(plain), "1 or 2 Disc Case", 1, false},
        {"Case Logic strips of a baseline JPEG", plain, "Case Logic Insert", 1, false},
        // 300 dpi puts the cover on 3225 x 2175 pixels: the picture is read reduced to them.
        {"baseline JPEG larger than its panel", layout_testing::jpeg_bytes(two_colour_photo({4000, 2800})),
         "1 or 2 Disc Case", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program_settings().Case_Type = QString::fromLatin1(c.case_type);
        int reads = 0;
        const QImage whole = print_page(c.jpeg, {}, &reads);
        const QImage sized = print_page(c.jpeg, QSize(300, 200), &reads);
        ASSERT_FALSE(sized.isNull());
        EXPECT_EQ(reads, c.whole_reads);
        EXPECT_EQ(testing_support::read_all(pdf()).contains(c.jpeg), c.own_bytes);
        expect_same_page(sized, whole);
    }
}

}  // namespace
