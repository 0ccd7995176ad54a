#include "print/cups_job.h"

#include <cups/cups.h>

namespace tarvex {

namespace {

class Options {
public:
    ~Options() { cupsFreeOptions(count_, options_); }
    void add(const char* name, const QByteArray& value) {
        count_ = cupsAddOption(name, value.constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

QString last_error(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(cupsLastErrorString()));
}

}  // namespace

QString send_pdf_to_cups(const QByteArray& pdf, const CupsJobRequest& request) {
    Options o;
    o.add("copies", QByteArray::number(std::max(1, request.copies)));
    if (request.dpi > 0) {
        // PPD queues know "Resolution", IPP queues "printer-resolution".
        const QByteArray dpi = QByteArray::number(request.dpi) + "dpi";
        o.add("Resolution", dpi);
        o.add("printer-resolution", dpi);
    }
    if (!request.media.isEmpty()) o.add("media", request.media.toUtf8());
    const QByteArray printer = request.printer.toUtf8();
    const QByteArray name = request.job_name.isEmpty() ? QByteArray("Cover") : request.job_name.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), name.constData(), o.count(), o.options());
    if (job == 0) return last_error("CUPS refused the job");
    if (request.created) request.created->store(true);
    const auto abandoned = [&] { return request.given_up && request.given_up->load(); };
    if (abandoned()) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
        return QStringLiteral("the job was given up");
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, name.constData(), CUPS_FORMAT_PDF, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        const QString error = last_error("CUPS did not take the page");
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
        return error;
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return last_error("CUPS did not take the page");
    if (abandoned()) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
        return QStringLiteral("the job was given up");
    }
    return QString();
}

}  // namespace tarvex
