#include "print/qprinter_surface.h"
#include "print/cups_job.h"
#include "print/cups_questions.h"
#include "print/paper_codes.h"
#include "print/pdf_jpeg_embed.h"
#include "print/picture_sources.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/twips.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <map>
#include <tuple>
#include <cmath>

namespace tarvex {

QString QPrinterSurface::pdf_printer_name() { return QStringLiteral("Print to PDF"); }

// What the window's thread needs of a CUPS printer, all asked in one go: a
// QPrinter for a CUPS queue reads the queue's description from the server.
struct QPrinterSurface::CupsPrinter {
    std::unique_ptr<QPrinter> printer;
    QList<QPageSize> sizes;
    QList<int> resolutions;
};

QPrinterSurface::QPrinterSurface() : device_name_(pdf_printer_name()) {
    // Only the page's settings: a QPrinter would load the system's printing
    // modules just to write a file.
    pdf_page_ = std::make_unique<QPdfWriter>(QString());
    apply_margins();
    setDrawWidth(1);
}

QPrinterSurface::QPrinterSurface(CupsPrinter&& cups)
    : printer_(std::move(cups.printer)), printer_sizes_(std::move(cups.sizes)),
      printer_resolutions_(std::move(cups.resolutions)) {
    device_name_ = printer_->printerName();
    printer_->setFullPage(false);
    setDrawWidth(1);
}

std::unique_ptr<QPrinterSurface> QPrinterSurface::cups(const QString& device_name, QString* why) {
    std::optional<CupsPrinter> asked = ask_cups<CupsPrinter>([device_name] {
        CupsPrinter found;
        const QPrinterInfo info = QPrinterInfo::printerInfo(device_name);
        if (info.isNull()) return found;
        found.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        found.sizes = info.supportedPageSizes();
        found.resolutions = info.supportedResolutions();
        return found;
    });
    if (!asked) {
        if (why) *why = cups_no_answer_text();
        return nullptr;
    }
    if (!asked->printer) {
        if (why) *why = QStringLiteral("The print server has no printer %1.").arg(device_name);
        return nullptr;
    }
    return std::unique_ptr<QPrinterSurface>(new QPrinterSurface(std::move(*asked)));
}

QPrinterSurface::~QPrinterSurface() = default;

std::unique_ptr<QPrinterSurface> QPrinterSurface::pdf(const QString& output_file, double margin_inches) {
    auto surface = std::unique_ptr<QPrinterSurface>(new QPrinterSurface());
    surface->pdf_margin_inches_ = std::max(0.0, margin_inches);
    surface->apply_margins();
    surface->setOutputFileName(output_file);
    return surface;
}

void QPrinterSurface::apply_margins() {
    if (printer_) return;
    const double m = pdf_margin_inches_;
    pdf_page_->setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
}

QPagedPaintDevice& QPrinterSurface::page() const {
    if (printer_) return *printer_;
    return *pdf_page_;
}

void QPrinterSurface::setOutputFileName(const QString& file) { output_file_ = file; }
QString QPrinterSurface::outputFileName() const { return output_file_; }

double QPrinterSurface::ScaleWidth() const { return page().pageLayout().paintRect(QPageLayout::Point).width() * 20.0; }

double QPrinterSurface::ScaleHeight() const { return page().pageLayout().paintRect(QPageLayout::Point).height() * 20.0; }

int QPrinterSurface::resolution() const { return printer_ ? printer_->resolution() : pdf_page_->resolution(); }

bool QPrinterSurface::setOrientation(platform::PageOrientation orientation) {
    const auto o = orientation == platform::PageOrientation::landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait;
    if (!page().setPageOrientation(o)) {
        set_error(QStringLiteral("The printer refuses this orientation."));
        return false;
    }
    return PrintSurface::setOrientation(orientation);
}

bool QPrinterSurface::setPaperSize(int paper_code) {
    const auto id = page_size_id(paper_code);
    if (!id) {
        set_error(QStringLiteral("Invalid property value: paper size %1").arg(paper_code));
        return false;
    }
    const QPageSize size(*id);
    if (printer_) {
        const QList<QPageSize>& supported = printer_sizes_;
        const bool known = std::any_of(supported.begin(), supported.end(),
                                       [&](const QPageSize& s) { return s.id() == *id; });
        if (!supported.isEmpty() && !known) {
            set_error(QStringLiteral("The printer %1 has no paper %2.").arg(device_name_, size.name()));
            return false;
        }
    }
    if (!page().setPageSize(size)) {
        set_error(QStringLiteral("The printer refuses the paper %1.").arg(size.name()));
        return false;
    }
    apply_margins();
    return PrintSurface::setPaperSize(paper_code);
}

bool QPrinterSurface::setPrintQuality(int quality) {
    const QList<int> supported = printer_ ? printer_resolutions_ : QList<int>();
    int dpi = 0;
    if (quality == -4) dpi = supported.isEmpty() ? 1200 : *std::max_element(supported.begin(), supported.end());
    else if (quality == -3) dpi = 300;
    else if (quality > 0) dpi = quality;
    if (dpi <= 0 || (!supported.isEmpty() && quality > 0 && !supported.contains(dpi))) {
        set_error(QStringLiteral("Invalid property value: print quality %1").arg(quality));
        return false;
    }
    if (printer_) printer_->setResolution(dpi);
    else pdf_page_->setResolution(dpi);
    return PrintSurface::setPrintQuality(quality);
}

bool QPrinterSurface::setCopies(int copies) {
    if (copies < 1) {
        set_error(QStringLiteral("Invalid property value: copies %1").arg(copies));
        return false;
    }
    if (printer_) printer_->setCopyCount(copies);
    return PrintSurface::setCopies(copies);
}

bool QPrinterSurface::EndDoc() {
    reset_drawing_state();
    if (!open_) return true;
    open_ = false;
    std::optional<PdfPieces> pdf = render_pdf(true);
    if (!pdf) {
        // The stand-ins could not be swapped for their JPEGs: draw the pictures themselves.
        platform::report(platform::Severity::warning, QStringLiteral("PDF pictures re-encoded for %1").arg(device_name_));
        pdf = render_pdf(false);
    }
    list().clear();
    if (!pdf) {
        set_error(QStringLiteral("The printer %1 cannot start a job.").arg(device_name_));
        return false;
    }
    return printer_ ? send_to_cups(pdf->joined()) : write_pdf(*pdf);
}

std::optional<PdfPieces> QPrinterSurface::render_pdf(bool embed_jpegs) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(resolution());
    writer.setPageLayout(page().pageLayout());
    writer.setTitle(JobName());
    writer.setCreator(QCoreApplication::applicationName());
    std::vector<QSize> sizes;
    for (const DrawOp& op : display_list().ops())
        if (op.kind == DrawOp::Kind::picture) sizes.push_back(op.picture.size());
    PdfJpegEmbedder embedder(std::move(sizes));
    const auto swap = [&embedder](const DrawOp& op, const QRectF& t) -> std::optional<QImage> {
        // Only a whole picture that the page does not shrink keeps its own bytes.
        if (op.source_pixels != QRectF(op.picture.rect())) return std::nullopt;
        if (op.picture.width() > std::ceil(std::abs(t.width())) || op.picture.height() > std::ceil(std::abs(t.height())))
            return std::nullopt;
        const auto jpeg = embeddable_jpeg(op.picture);
        if (!jpeg) return std::nullopt;
        return embedder.stand_in(*jpeg);
    };
    // A picture only sized is read once for the page; a whole one that the
    // page shrinks, straight at the size it is painted.
    std::map<std::tuple<qint64, int, int>, QImage> read;
    const auto pixels = [&read](const DrawOp& op, const QRectF& t) {
        const QSize at = op.source_pixels == QRectF(op.picture.rect()) ? painted_pixels(t) : QSize();
        QImage& got = read[{op.picture.cacheKey(), at.width(), at.height()}];
        if (got.isNull()) got = picture_pixels(op.picture, at);
        return got;
    };
    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    display_list().replay(painter, platform::twips::to_pixels(1.0, resolution()),
                          embed_jpegs ? DisplayList::PictureSwap(swap) : DisplayList::PictureSwap(), pixels);
    if (!painter.end()) return std::nullopt;
    buffer.close();
    if (embedder.empty()) return PdfPieces{{bytes}};
    return embedder.embed(bytes);
}

bool QPrinterSurface::write_pdf(const PdfPieces& pdf) {
    QString error;
    platform::WriteOptions options;
    // A new PDF replaces nothing, so it need not wait for the disk.
    options.flush_to_disk = QFileInfo::exists(outputFileName());
    if (platform::write_file_atomic(outputFileName(), pdf.parts, &error, options)) return true;
    set_error(QStringLiteral("The printer %1 did not take the page (%2).").arg(device_name_, error));
    return false;
}

bool QPrinterSurface::send_to_cups(const QByteArray& pdf) {
    CupsJobRequest job;
    job.printer = device_name_;
    job.job_name = JobName();
    job.copies = Copies();
    job.dpi = printer_->resolution();
    job.media = printer_->pageLayout().pageSize().key();
    auto given_up = std::make_shared<std::atomic<bool>>(false);
    job.given_up = given_up;
    job.created = std::make_shared<std::atomic<bool>>(false);
    CupsAnswered created = job.created;
    const std::optional<QString> answer =
        ask_cups<QString>([pdf, job = std::move(job)] { return send_pdf_to_cups(pdf, job); }, created);
    if (!answer) given_up->store(true);
    const QString error = answer.value_or(cups_no_answer_text());
    if (error.isEmpty()) return true;
    set_error(QStringLiteral("The printer %1 did not take the page: %2").arg(device_name_, error));
    return false;
}

void QPrinterSurface::KillDoc() {
    reset_drawing_state();
    open_ = false;
    list().clear();
}

}  // namespace tarvex
