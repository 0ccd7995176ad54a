// libcups is opened on the first print to a CUPS queue instead of at start-up:
// it and its dependencies (TLS, Kerberos, Avahi) cost every start while most
// runs print later or not at all. The entry points the print jobs call are
// defined here and forwarded to the library once it is open; without it,
// each fails cleanly.
#include <cups/cups.h>

#include "platform/lazy_library.h"

namespace {

struct CupsApi {
    int (*add_option)(const char*, const char*, int, cups_option_t**) = nullptr;
    void (*free_options)(int, cups_option_t*) = nullptr;
    const char* (*last_error_string)() = nullptr;
    ipp_status_t (*cancel_job2)(http_t*, const char*, int, int) = nullptr;
    int (*create_job)(http_t*, const char*, const char*, int, cups_option_t*) = nullptr;
    ipp_status_t (*finish_document)(http_t*, const char*) = nullptr;
    http_status_t (*start_document)(http_t*, const char*, int, const char*, const char*, int) = nullptr;
    http_status_t (*write_request_data)(http_t*, const char*, size_t) = nullptr;
    bool complete() const {
        return add_option && free_options && last_error_string && cancel_job2 && create_job && finish_document &&
               start_document && write_request_data;
    }
};

// Null until libcups is open with every entry point.
const CupsApi* cups_api() {
    static const CupsApi* const api = []() -> const CupsApi* {
        static platform::LazyLibrary library(QStringLiteral("libcups (printing)"), {QStringLiteral("libcups.so.2")});
        static CupsApi loaded;
        if (!library.open()) return nullptr;
        library.resolve(loaded.add_option, "cupsAddOption");
        library.resolve(loaded.free_options, "cupsFreeOptions");
        library.resolve(loaded.last_error_string, "cupsLastErrorString");
        library.resolve(loaded.cancel_job2, "cupsCancelJob2");
        library.resolve(loaded.create_job, "cupsCreateJob");
        library.resolve(loaded.finish_document, "cupsFinishDocument");
        library.resolve(loaded.start_document, "cupsStartDocument");
        library.resolve(loaded.write_request_data, "cupsWriteRequestData");
        return loaded.complete() ? &loaded : nullptr;
    }();
    return api;
}

}  // namespace

extern "C" {

int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options) {
    const CupsApi* api = cups_api();
    return api ? api->add_option(name, value, num_options, options) : num_options;
}

void cupsFreeOptions(int num_options, cups_option_t* options) {
    if (const CupsApi* api = cups_api()) api->free_options(num_options, options);
}

const char* cupsLastErrorString() {
    const CupsApi* api = cups_api();
    return api ? api->last_error_string() : "libcups is not available";
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge) {
    const CupsApi* api = cups_api();
    return api ? api->cancel_job2(http, name, job_id, purge) : IPP_STATUS_ERROR_INTERNAL;
}

int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options) {
    const CupsApi* api = cups_api();
    return api ? api->create_job(http, name, title, num_options, options) : 0;
}

ipp_status_t cupsFinishDocument(http_t* http, const char* name) {
    const CupsApi* api = cups_api();
    return api ? api->finish_document(http, name) : IPP_STATUS_ERROR_INTERNAL;
}

http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document) {
    const CupsApi* api = cups_api();
    return api ? api->start_document(http, name, job_id, docname, format, last_document) : HTTP_STATUS_ERROR;
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    const CupsApi* api = cups_api();
    return api ? api->write_request_data(http, buffer, length) : HTTP_STATUS_ERROR;
}

}  // extern "C"
