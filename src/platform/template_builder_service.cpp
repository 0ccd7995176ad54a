#include "platform/template_builder_service.h"

namespace platform {

QWidget* show_template_builder(std::function<void()> on_unload) {
    if (TemplateBuilderService* service = installed_service<TemplateBuilderService>())
        return service->show_template_builder(std::move(on_unload));
    report_missing_service("TemplateBuilderService", "show_template_builder");
    return nullptr;
}

}  // namespace platform
