/*
 * Resolves the HTTP entry table lazily and shares one result process-wide.
 */
#include "platform/http_module.h"

#include "platform/program_module.h"

namespace platform {

const HttpModule* http_module() {
    // The static keeps a nullptr too, so a failed open is not retried.
    static const HttpModule* const module = open_program_module<HttpModule>(
        QStringLiteral("The HTTP module"), http_module_file, http_module_entry, http_module_abi);
    return module;
}

}  // namespace platform
