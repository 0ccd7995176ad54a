#pragma once
#include "platform/service.h"

// What the main window needs of the image tool, which is built above it: the
// Tools menu's Cover Tool opens it. The image tool installs the service.
namespace platform {

class ImageToolService {
public:
    virtual ~ImageToolService() = default;
    // Shows the image tool window (skinned, modeless, with the focus).
    virtual void show_image_tool() = 0;
};

// The installed service; a call with none installed is reported and does nothing.
void show_image_tool();

using ImageToolScope = ServiceScope<ImageToolService>;

}  // namespace platform
