#pragma once
#include "platform/service.h"

#include <functional>

class QWidget;

// What the main window needs of the template editor, which is built above it:
// the Tools menu's Template Builder opens it. The template editor installs the
// service.
namespace platform {

class TemplateBuilderService {
public:
    virtual ~TemplateBuilderService() = default;
    // Loads and shows the template editor; `on_unload` runs once, when it has
    // unloaded. The editor window, or null when it could not be shown.
    virtual QWidget* show_template_builder(std::function<void()> on_unload) = 0;
};

// The installed service; a call with none installed is reported and returns null.
QWidget* show_template_builder(std::function<void()> on_unload);

using TemplateBuilderScope = ServiceScope<TemplateBuilderService>;

}  // namespace platform
