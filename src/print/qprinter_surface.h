#pragma once
#include "print/list_surface.h"
#include "print/pdf_jpeg_embed.h"

#include <QList>
#include <QPageSize>
#include <QStringList>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

// The printer page on a real printer (CUPS) or on the "Print to PDF" printer.
// Drawing calls are kept until EndDoc and then painted in one go, so KillDoc
// simply forgets them. The origin is the top-left of the printable area.
// Both kinds get the same PDF: written to the output file, or sent to CUPS.
namespace tarvex {

class QPrinterSurface : public ListSurface {
public:
    static QString pdf_printer_name();   // "Print to PDF", always listed

    // The CUPS printer `device_name`, asked for off the window's thread. Null,
    // with the reason in `why`, when the print server did not answer in time
    // or has no such printer: never another printer in its place.
    static std::unique_ptr<QPrinterSurface> cups(const QString& device_name, QString* why);
    ~QPrinterSurface() override;

    // The PDF printer writing into `output_file`. Its printable area lies
    // `margin_inches` inside the paper on every side.
    static std::unique_ptr<QPrinterSurface> pdf(const QString& output_file, double margin_inches = 0.25);
    void setOutputFileName(const QString& file);
    QString outputFileName() const;

    bool is_preview() const override { return false; }
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    QString DeviceName() const override { return device_name_; }
    bool setOrientation(platform::PageOrientation orientation) override;
    bool setPaperSize(int paper_code) override;
    bool setPrintQuality(int quality) override;
    bool setCopies(int copies) override;

    bool job_open() const override { return open_; }
    bool EndDoc() override;
    void KillDoc() override;

    int resolution() const;   // dots per inch the page is painted at

private:
    struct CupsPrinter;
    QPrinterSurface();                  // the PDF printer
    explicit QPrinterSurface(CupsPrinter&& printer);
    void before_drawing() override { open_ = true; }
    void apply_margins();
    // The page as a PDF, with JPEG pictures embedded as they are when `embed_jpegs`.
    std::optional<PdfPieces> render_pdf(bool embed_jpegs) const;
    bool write_pdf(const PdfPieces& pdf);
    bool send_to_cups(const QByteArray& pdf);

    // The printer's page, or the PDF printer's.
    QPagedPaintDevice& page() const;

    std::unique_ptr<QPrinter> printer_;     // a real printer, or null for the PDF printer
    QList<QPageSize> printer_sizes_;        // what the real printer takes; empty: not told
    QList<int> printer_resolutions_;
    std::unique_ptr<QPdfWriter> pdf_page_;  // the PDF printer's page settings
    QString output_file_;                   // the PDF printer's file
    QString device_name_;
    double pdf_margin_inches_ = 0.25;
    bool open_ = false;
};

}  // namespace tarvex
