/*
 * Maps a download button state to its interface text number and changes the stored state and the
 * caption in one call, so neither goes stale.
 */
#include "shell/main_buttons.h"
#include "foundation/mod_languages.h"
#include "shell/frm_main.h"
#include "shell/print_commands.h"

#include <QPushButton>

namespace tarvex {

int download_button_text(DownloadButtonState state) {
    switch (state) {
    case DownloadButtonState::download_cover: return 1013;
    case DownloadButtonState::add_to_print_list: return 1009;
    case DownloadButtonState::add_to_upload_list: return 1011;
    case DownloadButtonState::downloading: return 1119;
    }
    // Reached only by a value outside the enumerators; it gets the download_cover caption.
    return 1013;
}

void set_download_button(frm_main& window, DownloadButtonState state) {
    main_window_state().download_button = state;
    window.cmd_download->setText(get_text(download_button_text(state)));
}

}  // namespace tarvex
