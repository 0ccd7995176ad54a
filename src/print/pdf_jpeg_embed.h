#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>
#include <vector>

// Qt's PDF writer encodes every picture as a new JPEG. Where a picture's own
// JPEG can go into the page as it is, a tiny stand-in is drawn instead (same
// place, same transformation), and its image object is then replaced by the
// JPEG's bytes: no second encode, no loss, and a PDF the size of the photo.
namespace tarvex {

// A PDF file as pieces in order; large ones (the JPEGs) are shared, not copied.
struct PdfPieces {
    std::vector<QByteArray> parts;
    QByteArray joined() const;
};

class PdfJpegEmbedder {
public:
    // `sizes_in_use`: the sizes of the other pictures on the page, which no
    // stand-in may share.
    explicit PdfJpegEmbedder(std::vector<QSize> sizes_in_use) : in_use_(std::move(sizes_in_use)) {}

    // The stand-in to draw for `jpeg`, a few pixels whose size identifies its image object.
    QImage stand_in(const QByteArray& jpeg);
    bool empty() const { return jpegs_.empty(); }

    // `pdf` with each stand-in's image object replaced by its JPEG; nothing when
    // the file is not laid out as expected or a stand-in is missing from it.
    std::optional<PdfPieces> embed(const QByteArray& pdf) const;

private:
    std::vector<QSize> in_use_;
    std::vector<QByteArray> jpegs_;
    std::vector<int> heights_;  // of each stand-in, one pixel wide
};

}  // namespace tarvex
