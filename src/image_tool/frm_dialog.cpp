/*
 * Builds a modal dialog row by row, sizes it to its rows and leaves the answers in the widgets for
 * the caller to read once it is hidden. Each row adds an entry to the label list and to every
 * control list, so one index finds a row in all of them. Edits to text, colour, list and tick rows
 * go through one guard that Loading can silence before they reach the caller. OK, Cancel and the
 * close box just hide the window, and Cancelled tells them apart. Rows belong before the first
 * show, because captions are fitted then, once.
 */
#include "image_tool/frm_dialog.h"

#include "image_tool/mod_imgtool.h"
#include "platform/dialogs.h"
#include "platform/image_text.h"
#include "platform/window_twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tarvex {

namespace dialog_layout {

// Rows lie 255 + 190 = 445 twips apart: row 0 at 480, row 1 at 925, row 2 at 1370.
double label_top(int row) { return first_label_top + row * (label_height + row_gap); }

// Without rows the design height stands. Two rows give 925 + 255 + 190 + 735 = 2105 twips.
double client_height(int rows) {
    if (rows < 1) return design_client_height;
    return label_top(rows - 1) + label_height + row_gap + bottom_height;
}

}  // namespace dialog_layout

namespace {

using platform::TwipsRect;
namespace layout = dialog_layout;

// Design places of each kind's input control in the first row; later rows
// move them down with their label.
constexpr TwipsRect text_place{2040, 360, 3075, 315};
constexpr TwipsRect colour_place{2040, 360, 855, 315};
constexpr TwipsRect list_place{2280, 360, 3015, 315};
constexpr TwipsRect check_place{2280, 480, 2955, 255};
constexpr TwipsRect option_place{2280, 360, 3075, 255};

// The first row keeps its kind's own design top, 360 for a text box beside a label at 480. Later
// rows take the label's top, so row 1 lies at 925 whatever its kind.
TwipsRect moved(TwipsRect design, double top, bool first_row) {
    if (!first_row) design.top = top;
    return design;
}

}  // namespace

frm_dialog::frm_dialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm_dialog"));
    setModal(true);
    picBottom = new QWidget(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), picBottom);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), picBottom);
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    // As an auto-default button, Cancel would take over Enter from OK whenever it had the focus.
    cmdCancel->setAutoDefault(false);
    platform::place_twips(cmdOK, {540, 240, 1335, 375});
    platform::place_twips(cmdCancel, {3240, 240, 1335, 375});
    platform::set_client_twips(this, layout::client_width, layout::design_client_height);
    platform::place_twips(picBottom, {0, layout::design_client_height - layout::bottom_height, layout::client_width,
                                      layout::bottom_height});
    // OK only hides: the caller reads the rows, then unloads the dialog.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::hide);
    connect(cmdCancel, &QPushButton::clicked, this, &frm_dialog::reject);
}

// The row's index is fixed before anything is built and captured by the handlers, so a signal
// names the right row however many follow. ControlCount goes up last.
void frm_dialog::AddControl(const QString& caption, const QVariant& value, int kind) {
    const int n = ControlCount;
    Loading = true;
    const double top = layout::label_top(n);
    const bool first = n == 0;
    label_tops_.append(top);
    auto* label = new QLabel(caption, this);
    label->setTextFormat(Qt::PlainText);
    platform::place_twips(label, {layout::label_left, top, 1335, layout::label_height});
    // Ticks and options carry the caption themselves; their label is hidden but still added, which
    // keeps the indexes in step.
    label->setVisible(kind != dialog_check && kind != dialog_option);
    lblLabel.append(label);
    txtText.append(nullptr);
    cmdColor.append(nullptr);
    cmbCombo.append(nullptr);
    chkCheck.append(nullptr);
    optOption.append(nullptr);

    switch (kind) {
    case dialog_text: {
        auto* box = new QLineEdit(value.toString(), this);
        platform::place_twips(box, moved(text_place, top, first));
        connect(box, &QLineEdit::textChanged, this, [this, box, n] { changed(box, n); });
        txtText[n] = box;
        break;
    }
    case dialog_colour: {
        auto* button = new QPushButton(this);
        set_colour_value(button, value.toLongLong());
        platform::place_twips(button, moved(colour_place, top, first));
        connect(button, &QPushButton::clicked, this, [this, n] { pick_colour(n); });
        cmdColor[n] = button;
        break;
    }
    // The list starts empty and `value` is not used. The first item added later moves the index
    // from -1 to 0, which is told as a change unless Loading is set again by then.
    case dialog_list: {
        auto* list = new QComboBox(this);
        platform::place_twips(list, moved(list_place, top, first));
        connect(list, &QComboBox::currentIndexChanged, this, [this, list, n] { changed(list, n); });
        cmbCombo[n] = list;
        break;
    }
    case dialog_check: {
        auto* check = new QCheckBox(caption, this);
        check->setChecked(value.toBool());
        platform::place_twips(check, moved(check_place, top, first));
        connect(check, &QCheckBox::toggled, this, [this, check, n] { changed(check, n); });
        chkCheck[n] = check;
        break;
    }
    case dialog_option: {
        auto* option = new QRadioButton(caption, this);
        option->setChecked(value.toBool());
        platform::place_twips(option, moved(option_place, top, first));
        optOption[n] = option;
        break;
    }
    default: break;  // a row with its caption only
    }
    // The form grows by the row; the button panel stays at the bottom.
    const double height = layout::client_height(n + 1);
    platform::set_client_twips(this, layout::client_width, height);
    // The panel starts where the next row's label would lie: with two rows at 2105 - 735 = 1370.
    platform::place_twips(picBottom, {0, height - layout::bottom_height, layout::client_width, layout::bottom_height});
    Loading = false;
    ControlCount = n + 1;
}

qint64 frm_dialog::colour_value(const QPushButton* button) { return button->property("colour").toLongLong(); }

void frm_dialog::set_colour_value(QPushButton* button, qint64 value) {
    // The property is what colour_value reads back; the style sheet only shows it, so both must be
    // set together.
    button->setProperty("colour", value);
    button->setStyleSheet(swatch_style(platform::colour_from_long(value)));
}

void frm_dialog::pick_colour(int index) {
    // An index out of range and a row of another kind both give null here.
    QPushButton* button = cmdColor.value(index);
    if (!button) return;
    const qint64 before = colour_value(button);
    // A cancelled colour dialog keeps the colour; the row is told either way.
    if (const auto chosen = platform::dialogs().choose_colour(platform::colour_from_long(before)))
        set_colour_value(button, platform::long_from_colour(*chosen));
    changed(button, index);
}

void frm_dialog::changed(QWidget* control, int index) {
    if (!Loading) emit ControlChanged(control, index);
}

// The base class is not called, so no rejected signal is sent; Cancelled is the caller's only
// sign. Escape ends here as well.
void frm_dialog::reject() {
    Cancelled = true;
    hide();
}

void frm_dialog::closeEvent(QCloseEvent* event) {
    // The close box cancels; the caller still finds the dialog to read and unload.
    Cancelled = true;
    hide();
    // An accepted close could delete the dialog, if it is set to do so, before the rows are read.
    event->ignore();
}

void frm_dialog::showEvent(QShowEvent* event) {
    fit_captions();
    QDialog::showEvent(event);
}

// Captions wider than the design's label column push the inputs (and the form)
// to the right instead of being cut.
void frm_dialog::fit_captions() {
    int widest = 0;
    for (const QLabel* label : lblLabel)
        if (label->isVisibleTo(this)) widest = std::max(widest, label->sizeHint().width());
    // The room from label to input in pixels: at 15 twips a pixel, 136 - 8 = 128.
    const int column = platform::twips_to_pixels_x(this, text_place.left) - platform::twips_to_pixels_x(this, layout::label_left);
    // A second show must not push the inputs out again.
    if (property("widened").toBool()) return;
    setProperty("widened", true);
    for (QLabel* label : lblLabel) label->resize(std::max(label->width(), widest), label->height());
    // Eight pixels stay free after the widest caption. With a column of 128, a caption of 150
    // gives 30 extra, while one of 120 gives none and only the labels grow.
    const int extra = std::max(0, widest + 8 - column);
    if (extra == 0) return;
    // Labels stay at the left and the panel is widened below. Its buttons are not direct children
    // of the dialog, so they are not moved here.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != picBottom && !lblLabel.contains(qobject_cast<QLabel*>(w))) w->move(w->x() + extra, w->y());
    setFixedWidth(width() + extra);
    picBottom->resize(width(), picBottom->height());
    // Half the extra width keeps the buttons in the same position relative to the middle.
    const int shift = extra / 2;
    for (QPushButton* b : {cmdOK, cmdCancel}) b->move(b->x() + shift, b->y());
}

}  // namespace tarvex
