/*
 * Shows the progress of one operation and carries the user's wish to stop back to it. A report of
 * 0 resets the window, disables the tool window and shows the bar; 100 hides it and gives the tool
 * window back. Reports in between handle waiting events first, so a click on Cancel is seen in the
 * same call and returned through `cancel`. Work that has set a stop function is also stopped
 * directly from the click.
 */
#include "image_tool/frm_img_progress.h"

#include "foundation/mod_languages.h"
#include "platform/window_twips.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tarvex {

frm_img_progress::frm_img_progress(QWidget* tool_window)
    // Not a child of the tool window: disabling that would disable Cancel too.
    : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), tool_(tool_window) {
    setObjectName(QStringLiteral("frm_img_progress"));
    setWindowTitle(QStringLiteral("Progress"));
    platform::set_client_twips(this, 4350, 1185);
    lblProgressText = new QLabel(this);
    lblProgressText->setTextFormat(Qt::PlainText);
    platform::place_twips(lblProgressText, {120, 120, 4215, 255});
    picProgress = new QFrame(this);
    picProgress->setFrameShape(QFrame::Box);
    platform::place_twips(picProgress, {90, 420, 4155, 135});
    picInner = new QWidget(picProgress);
    // A plain child widget does not paint its own background without this, and the bar would stay
    // invisible.
    picInner->setAutoFillBackground(true);
    QPalette bar = picInner->palette();
    bar.setColor(QPalette::Window, bar.color(QPalette::ButtonText));
    picInner->setPalette(bar);
    picInner->setGeometry(0, 0, 1, picProgress->height());
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    platform::place_twips(btnCancel, {1325, 720, 1695, 375});
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        // A copy: stopping ends the work, which takes its stop back.
        if (const std::function<void()> stop = stop_) stop();
    });
}

// The tool window is enabled before it is activated, since a disabled widget cannot take the
// focus. It may have been destroyed meanwhile, hence the test.
void frm_img_progress::finish_on_tool() {
    hide();
    if (tool_) {
        tool_->setEnabled(true);
        tool_->activateWindow();
        tool_->setFocus();
    }
}

void frm_img_progress::progress(int percent, const QString& text, bool& cancel) {
    const int frame = picProgress->width();
    if (percent == 0) {
        picInner->setGeometry(0, 0, 1, picProgress->height());
        setWindowTitle(QStringLiteral("Progress"));
        lblProgressText->setText(text);
        // A click left over from the last operation must not cancel this one.
        Cancelled = false;
        if (tool_) tool_->setEnabled(false);
        setWindowModality(Qt::ApplicationModal);
        show();
        // Paints at once, as the work may not return to the event loop before its next report.
        repaint();
        return;
    }
    if (percent == 100) {
        picInner->setGeometry(0, 0, frame, picProgress->height());
        setWindowTitle(QStringLiteral("Progress 100%"));
        finish_on_tool();
        return;
    }
    // Runs the Cancel click, if one is waiting, before Cancelled is tested below.
    QCoreApplication::processEvents();
    if (percent > 0) {
        // A frame of 277 pixels at 40 percent gives 110.8, cut to 110.
        picInner->setGeometry(0, 0, int(float(frame) * float(percent) / 100.0f), picProgress->height());
        setWindowTitle(get_text(3703) + QString::number(percent) + QStringLiteral("%"));
    } else {
        // How far is not known: the bar runs along the frame instead.
        const int step = std::max(1, frame / 5);
        // With a frame of 277 the step is 55: the bar goes 0, 55, 110, 165, 220, 275, then wraps
        // to 53.
        const int left = (picInner->x() + step) % std::max(1, frame);
        picInner->setGeometry(left, 0, step, picProgress->height());
    }
    // `cancel` is only ever set here, never cleared, so the caller must pass it in as false.
    if (Cancelled) {
        finish_on_tool();
        cancel = true;
    }
}

}  // namespace tarvex
