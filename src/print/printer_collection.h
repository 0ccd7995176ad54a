#pragma once
#include "platform/print_surface.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The printers a job can go to: the installed (CUPS) printers and "Print to PDF",
// which writes one PDF file per job into the covers folder's "PDF" subfolder.
namespace tarvex {

// A printer opened for one job.
struct OpenedPrinter {
    std::unique_ptr<platform::PrintSurface> surface;  // null when it could not be opened
    QString output_file;  // where the PDF printer writes the job; empty for a real printer
    QString error;        // why it could not be opened
};

// What the system said about its printers. When the print server did not
// answer in time nothing is known of its printers: `answered` is false and
// only the printers that need no server are listed.
struct PrinterList {
    bool answered = true;
    QStringList names;     // device names in collection order
    QString default_name;  // the system's default printer; empty when it has none
};

class PrinterCollection {
public:
    virtual ~PrinterCollection() = default;
    virtual PrinterList printer_list() = 0;
    // Whether `device_name` is one of the printers; nothing when the system did not answer.
    virtual std::optional<bool> has_printer(const QString& device_name);
    // A fresh page on the printer `device_name` (one of the listed names) for a
    // job titled `job_title`.
    virtual OpenedPrinter open_printer(const QString& device_name, const QString& job_title) = 0;
};

// The system's printers followed by "Print to PDF".
class SystemPrinters : public PrinterCollection {
public:
    PrinterList printer_list() override;
    // "Print to PDF" is always there, without asking the system for its printers.
    std::optional<bool> has_printer(const QString& device_name) override;
    OpenedPrinter open_printer(const QString& device_name, const QString& job_title) override;
};

// The folder "Print to PDF" writes into: "PDF" in the covers folder.
QString pdf_folder();
// A new file in pdf_folder() named after the cover title (a safe file name;
// "Cover" when the title leaves nothing), never one that exists already.
QString pdf_file_for(const QString& cover_title);

// The collection in use: the system's unless set_printers installed another.
PrinterCollection& printers();
// Installs `collection` (not owned; nullptr puts the system's back); returns the previous one.
PrinterCollection* set_printers(PrinterCollection* collection);

}  // namespace tarvex
