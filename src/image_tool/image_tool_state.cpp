// The image tool's program-wide state, put back as a fresh program starts:
// the open window and the scanner chosen in this session. The file also
// offers the image tool to the main window for as long as the program runs.
#include "image_tool/frm_imgtool.h"
#include "image_tool/scanner_addon.h"
#include "platform/image_tool_service.h"
#include "platform/state_reset.h"

namespace {

class ImageToolLauncher final : public platform::ImageToolService {
public:
    void show_image_tool() override { tarvex::show_image_tool(); }
};

ImageToolLauncher launcher;
const platform::ImageToolScope launcher_installed(launcher);

}  // namespace

// Nothing calls into this file; the build names this symbol to the linker
// for every program that links the library, so the registration is kept.
extern "C" const bool tarvex_image_tool_state = platform::register_state_reset("image_tool", [] {
    if (tarvex::frm_imgtool* window = tarvex::image_tool_window()) delete window;
    tarvex::chosen_scanner().clear();
});
