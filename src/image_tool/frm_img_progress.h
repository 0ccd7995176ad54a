#pragma once
#include "platform/image_progress.h"

#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The progress window of the image tool: what is being done, a bar and a
// Cancel button. One instance, hidden between operations. While it is shown
// it blocks every other window of the program, so nothing can close them or
// start a second operation underneath.
namespace tarvex {

class frm_img_progress : public QWidget, public platform::ProgressSink {
    Q_OBJECT
public:
    // `tool_window` is disabled while the window is shown; it does not own this window.
    explicit frm_img_progress(QWidget* tool_window);

    // The handler of the progress reports (0 start, 100 end, else in between).
    void progress(int percent, const QString& text, bool& cancel) override;
    void set_stop(std::function<void()> stop) override { stop_ = std::move(stop); }

    QLabel* lblProgressText = nullptr;
    QFrame* picProgress = nullptr;
    QWidget* picInner = nullptr;
    QPushButton* btnCancel = nullptr;
    bool Cancelled = false;

private:
    void finish_on_tool();
    QPointer<QWidget> tool_;
    std::function<void()> stop_;  // work that cannot wait for its next report
};

}  // namespace tarvex
