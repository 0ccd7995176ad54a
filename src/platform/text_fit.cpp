#include "platform/text_fit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace platform {

namespace {

// Room in the title bar that is not the caption's: the window icon, the
// minimise, maximise and close buttons and the margins between them, in pixels
// at 96 DPI. Generous, so that no common window manager cuts the caption.
constexpr int title_bar_room = 150;

// Keeps a label's whole text beside the cut one it shows.
class ElidedText final : public QObject {
public:
    ElidedText(QLabel* label, Qt::TextElideMode mode) : QObject(label), label_(label), mode_(mode) {
        setObjectName(QStringLiteral("elided_text"));
        label->installEventFilter(this);
    }

    void show(const QString& text) {
        whole_ = text;
        label_->setToolTip(text);
        refit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Resize && type != QEvent::FontChange && type != QEvent::ToolTip) return false;
        if (whole_.isNull()) return false;
        if (label_->text() != shown_) {
            // Someone else's text: the whole one no longer belongs to it.
            if (label_->toolTip() == whole_) label_->setToolTip(QString());
            whole_ = QString();
        } else if (type != QEvent::ToolTip) {
            refit();
        }
        return false;
    }

private:
    void refit() {
        shown_ = label_->fontMetrics().elidedText(whole_, mode_, label_->contentsRect().width());
        label_->setText(shown_);
    }

    QLabel* label_;
    const Qt::TextElideMode mode_;
    QString whole_;
    QString shown_;
};

void show_elided(QLabel* label, const QString& text, Qt::TextElideMode mode) {
    auto* elided = label->findChild<ElidedText*>(QStringLiteral("elided_text"), Qt::FindDirectChildrenOnly);
    if (!elided) elided = new ElidedText(label, mode);
    elided->show(text);
}

}  // namespace

void show_elided_middle(QLabel* label, const QString& text) { show_elided(label, text, Qt::ElideMiddle); }

void show_elided_right(QLabel* label, const QString& text) { show_elided(label, text, Qt::ElideRight); }

int title_bar_width(const QWidget* window) {
    QFont font = window->font();
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(window->windowTitle());
    return caption + title_bar_room * window->logicalDpiX() / 96;
}

}  // namespace platform
