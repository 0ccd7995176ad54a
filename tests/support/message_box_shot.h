#pragma once
#include "platform/dialogs.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace testing_support {

// Runs `action` with the real dialogs in place of the scripted ones: the first
// message box it shows is kept as NAME.png (see keep_screenshot) and closed
// with OK. Returns that box's text, empty when none was shown.
inline QString shoot_message_box(const QString& name, const std::function<void()>& action) {
    platform::Dialogs* scripted = platform::set_dialogs(nullptr);
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = box->text();
        keep_screenshot(box, name);
        box->button(QMessageBox::Ok)->click();
    });
    action();
    platform::set_dialogs(scripted);
    return seen;
}

}  // namespace testing_support
