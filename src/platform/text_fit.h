#pragma once

// Texts that must be read whole although their control or window is narrower.
#include <QComboBox>

class QLabel;
class QString;
class QWidget;

namespace platform {

// Shows `text` on a label of fixed width, cut in the middle with an ellipsis
// when it is wider (a path keeps its start and its file name), and whole in
// the tooltip. The label cuts it again when its width or font changes; a text
// set later with setText() replaces it, and the tooltip goes with it.
void show_elided_middle(QLabel* label, const QString& text);
// The same, cut at the end: for a text whose start matters most.
void show_elided_right(QLabel* label, const QString& text);
// The same on a label tall enough for two lines: a text too long for one goes
// on two, broken where `break_at` first stands, and is cut only when a line
// is still too long.
void show_on_two_lines(QLabel* label, const QString& text, const QString& break_at);

// A combo box whose closed box cuts a text too long for it in the middle, so
// that its start and its end (a template name's paper tag) both show.
class MiddleElidedComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // The text the closed box shows for its current item at its width.
    QString shown_text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Keeps a combo box placed by a layout at least as wide as its longest item
// with the drop-down beside it. Qt's size hint leaves the drop-down out when a
// skin's style sheet draws the box, and the longest item was cut.
void fit_to_items(QComboBox* box);

// The title the window manager shows: the window's caption and the program's
// name after it.
QString title_bar_text(const QWidget* window);

// The width a window needs for its title to be shown whole: that title in
// the title bar's font beside the window manager's icon and buttons.
int title_bar_width(const QWidget* window);

}  // namespace platform
