/*
 * Scrolls the tree back to one folder whenever the model inserts rows, changes its layout or
 * finishes loading a directory. A helper object owned by the view does this, and it deletes itself
 * on the first press, wheel turn, key or scroll bar action, or once another index is current.
 */
#include "platform/keep_in_view.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTreeView>

namespace platform {
namespace {

class KeepInView final : public QObject {
public:
    KeepInView(QTreeView& view, QFileSystemModel& folders, const QString& path)
        : QObject(&view), view_(view), folders_(folders), path_(path) {
        // The class declares no meta-object of its own, so this name is what tells the helper from
        // the view's other children.
        setObjectName(QStringLiteral("keep_in_view"));
        connect(&folders, &QFileSystemModel::rowsInserted, this, &KeepInView::follow);
        connect(&folders, &QFileSystemModel::layoutChanged, this, &KeepInView::follow);
        connect(&folders, &QFileSystemModel::directoryLoaded, this, &KeepInView::follow);
        // Emitted for user actions but not for setValue, so the scrollTo in follow does not end
        // the helper.
        connect(view.verticalScrollBar(), &QScrollBar::actionTriggered, this, &QObject::deleteLater);
        view.viewport()->installEventFilter(this);
        view.installEventFilter(this);
    }

    void follow() {
        const QModelIndex target = folders_.index(path_);
        if (view_.currentIndex() != target) {
            deleteLater();
            return;
        }
        // A hidden view is skipped; its Show event queues another call.
        if (view_.isVisible()) view_.scrollTo(target, QAbstractItemView::PositionAtCenter);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress) deleteLater();
        // Laid out once shown: brought into view after that.
        if (type == QEvent::Show && target == &view_)
            QMetaObject::invokeMethod(this, &KeepInView::follow, Qt::QueuedConnection);
        return false;
    }

private:
    QTreeView& view_;
    QFileSystemModel& folders_;
    QString path_;
};

}  // namespace

void keep_in_view_while_loading(QTreeView& view, QFileSystemModel& folders, const QString& path) {
    delete view.findChild<KeepInView*>(QStringLiteral("keep_in_view"), Qt::FindDirectChildrenOnly);
    (new KeepInView(view, folders, path))->follow();
}

}  // namespace platform
