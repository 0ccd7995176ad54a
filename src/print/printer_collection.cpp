#include "print/printer_collection.h"
#include "foundation/mod_settings.h"
#include "platform/paths.h"
#include "platform/safe_file_name.h"
#include "print/cups_questions.h"
#include "print/qprinter_surface.h"

#include <QDir>
#include <QPrinterInfo>

namespace tarvex {

std::optional<bool> PrinterCollection::has_printer(const QString& device_name) {
    const PrinterList list = printer_list();
    if (!list.answered) return std::nullopt;
    return list.names.contains(device_name);
}

PrinterList SystemPrinters::printer_list() {
    PrinterList list = ask_cups<PrinterList>([] {
                           PrinterList asked;
                           asked.names = QPrinterInfo::availablePrinterNames();
                           asked.default_name = QPrinterInfo::defaultPrinterName();
                           return asked;
                       }).value_or(PrinterList{false, {}, {}});
    const QString pdf = QPrinterSurface::pdf_printer_name();
    list.names.removeAll(pdf);
    list.names.append(pdf);
    return list;
}

std::optional<bool> SystemPrinters::has_printer(const QString& device_name) {
    if (device_name == QPrinterSurface::pdf_printer_name()) return true;
    return PrinterCollection::has_printer(device_name);
}

OpenedPrinter SystemPrinters::open_printer(const QString& device_name, const QString& job_title) {
    OpenedPrinter opened;
    if (device_name == QPrinterSurface::pdf_printer_name()) {
        // The PDF engine does not create folders; the file itself appears only when a page is sent.
        QDir().mkpath(pdf_folder());
        opened.output_file = pdf_file_for(job_title);
        opened.surface = QPrinterSurface::pdf(opened.output_file);
    } else {
        opened.surface = QPrinterSurface::cups(device_name, &opened.error);
    }
    return opened;
}

QString pdf_folder() {
    QString covers = program_settings().Covers_Path;
    if (covers.isEmpty()) covers = platform::paths::program_dir() + QStringLiteral("/Covers/");
    if (!covers.endsWith(QLatin1Char('/'))) covers += QLatin1Char('/');
    return covers + QStringLiteral("PDF");
}

QString pdf_file_for(const QString& cover_title) {
    QString base = platform::safe_file_name(cover_title);
    if (base.isEmpty()) base = QStringLiteral("Cover");
    return platform::unused_file_path(pdf_folder(), base, QStringLiteral(".pdf"));
}

namespace {
SystemPrinters& system_printers() {
    static SystemPrinters collection;
    return collection;
}
PrinterCollection*& installed_printers() {
    static PrinterCollection* collection = nullptr;
    return collection;
}
}  // namespace

PrinterCollection& printers() {
    PrinterCollection* c = installed_printers();
    return c ? *c : system_printers();
}

PrinterCollection* set_printers(PrinterCollection* collection) {
    PrinterCollection* previous = installed_printers();
    installed_printers() = collection;
    return previous ? previous : &system_printers();
}

}  // namespace tarvex
