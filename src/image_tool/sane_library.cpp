// libsane is opened on the first scan instead of at start-up: it and its
// dependencies (USB, udev, XML) cost every start while few runs scan. The
// entry points the scanner calls are defined here and forwarded to the
// library once it is open; without it, each fails cleanly.
#include <sane/sane.h>

#include "platform/lazy_library.h"

namespace {

// The table of libsane entry points, each typed exactly as sane.h declares it, since the calls go
// through these pointers unchecked. A new entry point needs four edits that belong together: a
// member here, a term in complete(), a resolve line in sane_api() and a forwarding function below.
struct SaneApi {
    SANE_Status (*init)(SANE_Int*, SANE_Auth_Callback) = nullptr;
    void (*exit)() = nullptr;
    SANE_Status (*get_devices)(const SANE_Device***, SANE_Bool) = nullptr;
    SANE_Status (*open)(SANE_String_Const, SANE_Handle*) = nullptr;
    void (*close)(SANE_Handle) = nullptr;
    const SANE_Option_Descriptor* (*get_option_descriptor)(SANE_Handle, SANE_Int) = nullptr;
    SANE_Status (*control_option)(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*) = nullptr;
    SANE_Status (*get_parameters)(SANE_Handle, SANE_Parameters*) = nullptr;
    SANE_Status (*start)(SANE_Handle) = nullptr;
    SANE_Status (*read)(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int*) = nullptr;
    void (*cancel)(SANE_Handle) = nullptr;
    SANE_String_Const (*strstatus)(SANE_Status) = nullptr;
    // Tests each pointer for null, the value it starts with. The forwarding functions check just
    // the table pointer, so a table with a hole in it must not get past this test.
    bool complete() const {
        return init && exit && get_devices && open && close && get_option_descriptor && control_option &&
               get_parameters && start && read && cancel && strstatus;
    }
};

// Null until libsane is open with every entry point.
const SaneApi* sane_api() {
    // The initialiser of a function-local static runs once, even when several threads arrive
    // together, and later calls just read the pointer. A failure is kept too: after a null result
    // the library is not looked for again until the program restarts.
    static const SaneApi* const api = []() -> const SaneApi* {
        static platform::LazyLibrary library(QStringLiteral("libsane (scanning)"), {QStringLiteral("libsane.so.1")});
        // Static because its address is returned and used long after the lambda has ended.
        static SaneApi loaded;
        if (!library.open()) return nullptr;
        library.resolve(loaded.init, "sane_init");
        library.resolve(loaded.exit, "sane_exit");
        library.resolve(loaded.get_devices, "sane_get_devices");
        library.resolve(loaded.open, "sane_open");
        library.resolve(loaded.close, "sane_close");
        library.resolve(loaded.get_option_descriptor, "sane_get_option_descriptor");
        library.resolve(loaded.control_option, "sane_control_option");
        library.resolve(loaded.get_parameters, "sane_get_parameters");
        library.resolve(loaded.start, "sane_start");
        library.resolve(loaded.read, "sane_read");
        library.resolve(loaded.cancel, "sane_cancel");
        library.resolve(loaded.strstatus, "sane_strstatus");
        // All or nothing: with one of the twelve names missing, the result is null and the eleven
        // good pointers go unused.
        return loaded.complete() ? &loaded : nullptr;
    }();
    return api;
}

}  // namespace

extern "C" {

// The usual first call, and so the one that loads the library. When there is none, version_code is
// left as the caller set it.
SANE_Status sane_init(SANE_Int* version_code, SANE_Auth_Callback authorize) {
    const SaneApi* api = sane_api();
    return api ? api->init(version_code, authorize) : SANE_STATUS_UNSUPPORTED;
}

// With no library there is nothing to shut down, so the call does nothing.
void sane_exit() {
    if (const SaneApi* api = sane_api()) api->exit();
}

// On SANE_STATUS_UNSUPPORTED device_list is not written, so a caller should start with a null
// list.
SANE_Status sane_get_devices(const SANE_Device*** device_list, SANE_Bool local_only) {
    const SaneApi* api = sane_api();
    return api ? api->get_devices(device_list, local_only) : SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_open(SANE_String_Const name, SANE_Handle* handle) {
    const SaneApi* api = sane_api();
    return api ? api->open(name, handle) : SANE_STATUS_UNSUPPORTED;
}

void sane_close(SANE_Handle handle) {
    if (const SaneApi* api = sane_api()) api->close(handle);
}

// Null is also what SANE returns for an invalid option number, so callers need one check for both
// cases.
const SANE_Option_Descriptor* sane_get_option_descriptor(SANE_Handle handle, SANE_Int option) {
    const SaneApi* api = sane_api();
    return api ? api->get_option_descriptor(handle, option) : nullptr;
}

SANE_Status sane_control_option(SANE_Handle handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info) {
    const SaneApi* api = sane_api();
    return api ? api->control_option(handle, option, action, value, info) : SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_get_parameters(SANE_Handle handle, SANE_Parameters* parameters) {
    const SaneApi* api = sane_api();
    return api ? api->get_parameters(handle, parameters) : SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_start(SANE_Handle handle) {
    const SaneApi* api = sane_api();
    return api ? api->start(handle) : SANE_STATUS_UNSUPPORTED;
}

// Without the library neither data nor length is written.
SANE_Status sane_read(SANE_Handle handle, SANE_Byte* data, SANE_Int max_length, SANE_Int* length) {
    const SaneApi* api = sane_api();
    return api ? api->read(handle, data, max_length, length) : SANE_STATUS_UNSUPPORTED;
}

void sane_cancel(SANE_Handle handle) {
    if (const SaneApi* api = sane_api()) api->cancel(handle);
}

// The fallback text lets a caller turn the SANE_STATUS_UNSUPPORTED of the functions above into a
// message without knowing whether the library is there.
SANE_String_Const sane_strstatus(SANE_Status status) {
    const SaneApi* api = sane_api();
    return api ? api->strstatus(status) : "libsane is not available";
}

}  // extern "C"
