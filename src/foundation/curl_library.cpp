// libcurl is opened on the first FTP request instead of at start-up: it and
// its dependencies (TLS, SSH, LDAP, Kerberos ...) cost every start while few
// runs use FTP. The entry points the program calls are defined here and
// forwarded to the library once it is open; without it, each fails cleanly.
// curl.h's type-checking macros are C only (it tests __cplusplus); in C++ its
// three-argument macros for curl_easy_setopt/getinfo expand to the same call,
// so the definitions below need nothing switched off.
#include <curl/curl.h>

#include "platform/lazy_library.h"

#include <cstdarg>

namespace {

struct CurlApi {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    bool complete() const {
        return global_init && easy_init && easy_setopt && easy_perform && easy_getinfo && easy_reset &&
               easy_cleanup && easy_strerror && slist_append && slist_free_all;
    }
};

// Null until libcurl is open with every entry point.
const CurlApi* curl_api() {
    static const CurlApi* const api = [] () -> const CurlApi* {
        static platform::LazyLibrary library(QStringLiteral("libcurl (FTP)"),
                                             {QStringLiteral("libcurl.so.4"), QStringLiteral("libcurl-gnutls.so.4")});
        static CurlApi loaded;
        if (!library.open()) return nullptr;
        library.resolve(loaded.global_init, "curl_global_init");
        library.resolve(loaded.easy_init, "curl_easy_init");
        library.resolve(loaded.easy_setopt, "curl_easy_setopt");
        library.resolve(loaded.easy_perform, "curl_easy_perform");
        library.resolve(loaded.easy_getinfo, "curl_easy_getinfo");
        library.resolve(loaded.easy_reset, "curl_easy_reset");
        library.resolve(loaded.easy_cleanup, "curl_easy_cleanup");
        library.resolve(loaded.easy_strerror, "curl_easy_strerror");
        library.resolve(loaded.slist_append, "curl_slist_append");
        library.resolve(loaded.slist_free_all, "curl_slist_free_all");
        return loaded.complete() ? &loaded : nullptr;
    }();
    return api;
}

}  // namespace

// libcurl's setopt and getinfo take an enum as their last named parameter,
// which clang warns about in va_start. The enums fit an int and are passed as
// one, so va_start finds the arguments after them where the caller put them.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags) {
    const CurlApi* api = curl_api();
    return api ? api->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    const CurlApi* api = curl_api();
    return api ? api->easy_init() : nullptr;
}

// The value's type follows from the option's number, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const CurlApi* api = curl_api();
    if (!api) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT) rc = api->easy_setopt(handle, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_OFF_T) rc = api->easy_setopt(handle, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_BLOB) rc = api->easy_setopt(handle, option, va_arg(args, curl_off_t));
    else rc = api->easy_setopt(handle, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode curl_easy_perform(CURL* handle) {
    const CurlApi* api = curl_api();
    return api ? api->easy_perform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is returned through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const CurlApi* api = curl_api();
    if (!api) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    void* target = va_arg(args, void*);
    va_end(args);
    return api->easy_getinfo(handle, info, target);
}

void curl_easy_reset(CURL* handle) {
    if (const CurlApi* api = curl_api()) api->easy_reset(handle);
}

void curl_easy_cleanup(CURL* handle) {
    if (const CurlApi* api = curl_api()) api->easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
    const CurlApi* api = curl_api();
    return api ? api->easy_strerror(code) : "libcurl is not available";
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const CurlApi* api = curl_api();
    return api ? api->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const CurlApi* api = curl_api()) api->slist_free_all(list);
}

}  // extern "C"

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
