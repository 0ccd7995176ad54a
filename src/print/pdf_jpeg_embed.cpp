#include "print/pdf_jpeg_embed.h"
#include "platform/jpeg_header.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <utility>

namespace tarvex {

namespace {

struct XrefEntry {
    qint64 offset = 0;
    int generation = 0;
    char type = 'f';
};
struct XrefSection {
    int first = 0;
    std::vector<XrefEntry> entries;
};
struct PdfLayout {
    qint64 xref_at = 0;
    std::vector<XrefSection> sections;
    QByteArray trailer;  // the dictionary after "trailer"
};

std::optional<PdfLayout> read_layout(const QByteArray& pdf) {
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0) return std::nullopt;
    PdfLayout layout;
    bool ok = false;
    layout.xref_at = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || layout.xref_at <= 0 || layout.xref_at >= start || !pdf.mid(layout.xref_at).startsWith("xref"))
        return std::nullopt;
    const qsizetype trailer = pdf.indexOf("trailer", layout.xref_at);
    if (trailer < 0 || trailer > start) return std::nullopt;
    layout.trailer = pdf.mid(trailer + 7, start - trailer - 7).trimmed();
    const QList<QByteArray> lines = pdf.mid(layout.xref_at + 4, trailer - layout.xref_at - 4).trimmed().split('\n');
    for (const QByteArray& raw : lines) {
        const QList<QByteArray> f = raw.simplified().split(' ');
        if (f.size() == 2) {
            layout.sections.push_back({f[0].toInt(), {}});
        } else if (f.size() == 3 && !layout.sections.empty() && (f[2] == "n" || f[2] == "f")) {
            layout.sections.back().entries.push_back({f[0].toLongLong(), f[1].toInt(), f[2][0]});
        } else {
            return std::nullopt;
        }
    }
    return layout.sections.empty() ? std::nullopt : std::optional(layout);
}

// Collects the new file: small parts are gathered into one open piece, a
// JPEG goes in as a piece of its own without being copied.
class PieceWriter {
public:
    qint64 size() const { return written_ + open_.size(); }
    QByteArray& open() { return open_; }
    void append_shared(const QByteArray& large) {
        close_open();
        written_ += large.size();
        pieces_.parts.push_back(large);
    }
    PdfPieces finish() {
        close_open();
        return std::move(pieces_);
    }

private:
    void close_open() {
        if (open_.isEmpty()) return;
        written_ += open_.size();
        pieces_.parts.push_back(std::exchange(open_, {}));
    }

    PdfPieces pieces_;
    QByteArray open_;
    qint64 written_ = 0;
};

// The cross-reference table and trailer for objects now at `offsets`.
void append_xref(PieceWriter& writer, const PdfLayout& layout, const std::map<int, qint64>& offsets) {
    const qint64 xref_at = writer.size();
    QByteArray& out = writer.open();
    out.append("xref\n");
    for (const XrefSection& s : layout.sections) {
        out.append(QByteArray::number(s.first) + ' ' + QByteArray::number(qsizetype(s.entries.size())) + '\n');
        for (size_t i = 0; i < s.entries.size(); ++i) {
            const XrefEntry& e = s.entries[i];
            const qint64 offset = e.type == 'n' ? offsets.at(s.first + int(i)) : e.offset;
            out.append(QByteArray::number(offset).rightJustified(10, '0') + ' ' +
                       QByteArray::number(e.generation).rightJustified(5, '0') + ' ' + e.type + " \n");
        }
    }
    out.append("trailer\n" + layout.trailer + "\nstartxref\n" + QByteArray::number(xref_at) + "\n%%EOF\n");
}

void append_image_object(PieceWriter& writer, int number, const QByteArray& jpeg) {
    const platform::JpegFrame frame = *platform::read_jpeg_frame(jpeg);
    const char* space = frame.components == 1 ? "/DeviceGray" : "/DeviceRGB";
    QByteArray& out = writer.open();
    out.append(QByteArray::number(number)).append(" 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width ");
    out.append(QByteArray::number(frame.size.width())).append("\n/Height ").append(QByteArray::number(frame.size.height()));
    out.append("\n/BitsPerComponent 8\n/ColorSpace ").append(space).append("\n/Filter /DCTDecode\n/Length ");
    out.append(QByteArray::number(jpeg.size())).append("\n>>\nstream\n");
    writer.append_shared(jpeg);
    writer.open().append("\nendstream\nendobj\n");
}

// The stand-in index of the image object starting at `object`, or -1.
int stand_in_of(const QByteArray& pdf, qint64 object, qint64 end, const std::vector<int>& heights) {
    // Only the dictionary is searched, never a long stream of another object.
    const QByteArray start = pdf.mid(object, std::min<qint64>(end - object, 2048));
    const qsizetype stream = start.indexOf("stream");
    if (stream < 0) return -1;
    const QByteArray head = start.left(stream);
    static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image\\b"));
    static const QRegularExpression size(QStringLiteral("/Width\\s+1\\s.*/Height\\s+(\\d+)\\b"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromLatin1(head);
    if (!image.match(text).hasMatch()) return -1;
    const auto m = size.match(text);
    if (!m.hasMatch()) return -1;
    const auto at = std::find(heights.begin(), heights.end(), m.captured(1).toInt());
    return at == heights.end() ? -1 : int(at - heights.begin());
}

}  // namespace

QImage PdfJpegEmbedder::stand_in(const QByteArray& jpeg) {
    int height = heights_.empty() ? 1 : heights_.back() + 1;
    while (std::find(in_use_.begin(), in_use_.end(), QSize(1, height)) != in_use_.end()) ++height;
    // One bit deep in black and white: Qt's PDF writer stores such a picture as
    // it is, without asking the image plugins for a JPEG encoder, which would
    // load every one of them for a picture that is replaced anyway.
    QImage image(1, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    heights_.push_back(height);
    jpegs_.push_back(jpeg);
    return image;
}

std::optional<PdfPieces> PdfJpegEmbedder::embed(const QByteArray& pdf) const {
    const auto layout = read_layout(pdf);
    if (!layout) return std::nullopt;
    struct Object { qint64 offset; int number; };
    std::vector<Object> objects;
    for (const XrefSection& s : layout->sections)
        for (size_t i = 0; i < s.entries.size(); ++i)
            if (s.entries[i].type == 'n') objects.push_back({s.entries[i].offset, s.first + int(i)});
    std::sort(objects.begin(), objects.end(), [](const Object& a, const Object& b) { return a.offset < b.offset; });
    if (objects.empty() || objects.front().offset <= 0 || objects.back().offset >= layout->xref_at)
        return std::nullopt;

    PieceWriter out;
    out.open().reserve(pdf.size() + 64 * qsizetype(objects.size()));
    out.open().append(pdf.constData(), objects.front().offset);
    std::vector<qint64> moved(objects.size());
    std::vector<bool> placed(jpegs_.size(), false);
    for (size_t i = 0; i < objects.size(); ++i) {
        const qint64 begin = objects[i].offset;
        const qint64 end = i + 1 < objects.size() ? objects[i + 1].offset : layout->xref_at;
        moved[i] = out.size();
        const int index = stand_in_of(pdf, begin, end, heights_);
        if (index >= 0 && !placed[size_t(index)]) {
            append_image_object(out, objects[i].number, jpegs_[size_t(index)]);
            placed[size_t(index)] = true;
        } else {
            out.open().append(pdf.constData() + begin, end - begin);
        }
    }
    if (std::find(placed.begin(), placed.end(), false) != placed.end()) return std::nullopt;

    std::map<int, qint64> new_offsets;
    for (size_t i = 0; i < objects.size(); ++i) new_offsets[objects[i].number] = moved[i];
    append_xref(out, *layout, new_offsets);
    return out.finish();
}

QByteArray PdfPieces::joined() const {
    qsizetype size = 0;
    for (const QByteArray& part : parts) size += part.size();
    QByteArray all;
    all.reserve(size);
    for (const QByteArray& part : parts) all.append(part);
    return all;
}

}  // namespace tarvex
