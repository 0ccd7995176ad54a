/*
 * Hands the call to the service installed at that moment, or reports its absence.
 */
#include "platform/image_tool_service.h"

namespace platform {

void show_image_tool() {
    if (ImageToolService* service = installed_service<ImageToolService>()) service->show_image_tool();
    else report_missing_service("ImageToolService", "show_image_tool");
}

}  // namespace platform
