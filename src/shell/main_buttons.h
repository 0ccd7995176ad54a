#pragma once

class QPushButton;

// The main window's download button does one of several things; the state
// says which, and its caption is derived from the state, never compared.
namespace tarvex {

class frm_main;

enum class DownloadButtonState {
    download_cover,      // download the chosen cover (download module)
    add_to_print_list,   // add the chosen covers to the multi list (multi-print)
    add_to_upload_list,  // add the chosen covers to the upload list (multi-upload)
    downloading,         // a download runs
};

// Interface text number of the caption in a state.
int download_button_text(DownloadButtonState state);

// Sets the state and the caption that goes with it.
void set_download_button(frm_main& window, DownloadButtonState state);

}  // namespace tarvex
