#pragma once
#include "platform/service.h"

#include <QString>

// What an upload shows in the main window: the status line, the single
// progress bar, the window's enabled state and the result column of the multi
// list. The main window installs it; an upload without one reports that.
namespace tarvex {

class UploadView {
public:
    virtual ~UploadView() = default;
    virtual void set_status(const QString& text) = 0;              // lbl_status
    virtual void show_progress(bool visible) = 0;                  // probbar_single
    virtual void set_progress_maximum(int maximum) = 0;  // the minimum is always 0
    virtual void set_progress_value(int value) = 0;
    virtual void set_window_enabled(bool enabled) = 0;
    virtual void redraw() = 0;
    // The result text of row `row` (from 1) of the multi list.
    virtual void set_row_status(int row, const QString& text) = 0;
};

UploadView& upload_view();
using UploadViewScope = platform::ServiceScope<UploadView>;

}  // namespace tarvex
