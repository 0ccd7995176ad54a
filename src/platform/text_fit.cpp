#include "platform/text_fit.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// Room in the title bar that is not the caption's: the window icon, the
// minimise, maximise and close buttons and the margins between them, in pixels
// at 96 DPI. Generous, so that no common window manager cuts the caption.
constexpr int title_bar_room = 150;

// Keeps a label's whole text beside the cut one it shows. With `break_at`,
// a text too long for one line goes on two, broken where `break_at` stands,
// and only a line still too long is cut.
class ElidedText final : public QObject {
public:
    ElidedText(QLabel* label, Qt::TextElideMode mode, const QString& break_at)
        : QObject(label), label_(label), mode_(mode), break_at_(break_at) {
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
        const QFontMetrics metrics = label_->fontMetrics();
        const int room = label_->contentsRect().width();
        QStringList lines{whole_};
        const qsizetype split = break_at_.isEmpty() ? -1 : whole_.indexOf(break_at_);
        if (split > 0 && metrics.horizontalAdvance(whole_) > room)
            lines = QStringList{whole_.left(split), whole_.mid(split + break_at_.size())};
        for (QString& line : lines) line = metrics.elidedText(line, mode_, room);
        shown_ = lines.join(u'\n');
        label_->setText(shown_);
    }

    QLabel* label_;
    const Qt::TextElideMode mode_;
    const QString break_at_;
    QString whole_;
    QString shown_;
};

void show_elided(QLabel* label, const QString& text, Qt::TextElideMode mode, const QString& break_at = QString()) {
    auto* elided = label->findChild<ElidedText*>(QStringLiteral("elided_text"), Qt::FindDirectChildrenOnly);
    if (!elided) elided = new ElidedText(label, mode, break_at);
    elided->show(text);
}

// Widens a combo box for its items whenever its look changes.
class FitToItems final : public QObject {
public:
    explicit FitToItems(QComboBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    void refit() {
        // The room the box takes besides its text, measured on a probe width.
        constexpr int probe = 400;
        QStyleOptionComboBox option;
        option.initFrom(box_);
        option.editable = box_->isEditable();
        option.frame = box_->hasFrame();
        option.rect = QRect(0, 0, probe, box_->height());
        const QRect field = box_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box_);
        int longest = 0;
        for (int i = 0; i < box_->count(); ++i)
            longest = std::max(longest, box_->fontMetrics().horizontalAdvance(box_->itemText(i)));
        constexpr int text_margins = 8;
        box_->setMinimumWidth(probe - field.width() + longest + text_margins);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::StyleChange || type == QEvent::FontChange) refit();
        return false;
    }

private:
    QComboBox* box_;
};

}  // namespace

void fit_to_items(QComboBox* box) { (new FitToItems(box))->refit(); }

QString MiddleElidedComboBox::shown_text() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Styles draw the label a little inside the field and the drop-down a
    // little over it: two characters of room keep the text's end clear.
    const int room = field.width() - 2 * fontMetrics().averageCharWidth();
    if (fontMetrics().horizontalAdvance(option.currentText) <= field.width()) return option.currentText;
    return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, room);
}

void MiddleElidedComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shown_text();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void show_elided_middle(QLabel* label, const QString& text) { show_elided(label, text, Qt::ElideMiddle); }

void show_elided_right(QLabel* label, const QString& text) { show_elided(label, text, Qt::ElideRight); }

void show_on_two_lines(QLabel* label, const QString& text, const QString& break_at) {
    show_elided(label, text, Qt::ElideRight, break_at);
}

QString title_bar_text(const QWidget* window) {
    // Qt adds the program's display name after a dash when the program gave
    // one; without, the name falls back to the executable's, and nothing is
    // added.
    const QString title = window->windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    const bool given = program != QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (!given || program.isEmpty() || title.endsWith(program)) return title;
    return title.isEmpty() ? program : title + QStringLiteral(" \u2014 ") + program;
}

int title_bar_width(const QWidget* window) {
    QFont font = window->font();
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(title_bar_text(window));
    return caption + title_bar_room * window->logicalDpiX() / 96;
}

}  // namespace platform
