/*
 * Gives uploads a view to write to, whether or not a main window has installed one, so callers
 * need no null check.
 */
#include "online/upload_view.h"

namespace tarvex {

namespace {

void missing(const char* call) { platform::report_missing_service("upload view", call); }

// Stands in while no main window shows the uploads: every call is reported.
class MissingUploadView final : public UploadView {
public:
    void set_status(const QString&) override { missing("set_status"); }
    void show_progress(bool) override { missing("show_progress"); }
    void set_progress_maximum(int) override { missing("set_progress_maximum"); }
    void set_progress_value(int) override { missing("set_progress_value"); }
    void set_window_enabled(bool) override { missing("set_window_enabled"); }
    void redraw() override { missing("redraw"); }
    void set_row_status(int, const QString&) override { missing("set_row_status"); }
};

}  // namespace

UploadView& upload_view() {
    // Static, so the returned reference stays valid after the call.
    static MissingUploadView fallback;
    // Looked up on each call, so a view installed or removed later is noticed by the next caller.
    UploadView* installed = platform::installed_service<UploadView>();
    return installed ? *installed : fallback;
}

}  // namespace tarvex
