/*
 * Collects a text, its font and its place, and either previews it or draws it into the tool's
 * document. The constructor builds the widgets, then fills them and sets their state for
 * single-line text. Both preview and OK copy the fields into the document's own text settings,
 * then turn X, Y, W and H into a placement. The preview writes the measured size back into W and
 * H, which is where OK reads them from. Errors are reported through the tool window, and a failed
 * placement or drawing leaves the dialog open.
 */
#include "image_tool/frm_img_text.h"

#include "image_tool/frm_imgtool.h"
#include "image_tool/mod_imgtool.h"
#include "platform/dialogs.h"
#include "platform/image_text.h"
#include "platform/numeric.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tarvex {
namespace {

const char* const font_sizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// The position in this list, not the digit in the text, is what is stored as the weight, so the
// order must stay.
const char* const weights[] = {"0 - Don't Care", "1 - Thin",   "2 - Extra Light", "3 - Light",     "4 - Normal",
                               "5 - Medium",     "6 - SemiBold", "7 - Bold",      "8 - ExtraBold", "9 - Heavy"};

QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// Form_Load fills widgets that build creates, so the order is fixed.
frm_img_text::frm_img_text(frm_imgtool& tool) : QDialog(&tool), tool_(tool) {
    setObjectName(QStringLiteral("frm_img_text"));
    setWindowTitle(QStringLiteral("Draw Text"));
    setModal(true);
    build();
    Form_Load();
}

void frm_img_text::build() {
    auto* grid = new QGridLayout(this);
    txtSingle = new QLineEdit(this);
    txtMulti = new QPlainTextEdit(this);
    txtMulti->setMinimumHeight(90);
    chkMultiline = new QCheckBox(QStringLiteral("Multiline"), this);
    lstAlign = new QComboBox(this);
    lstAlign->addItems({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"), QStringLiteral("Justified")});
    txtX = new QLineEdit(QStringLiteral("0"), this);
    txtY = new QLineEdit(QStringLiteral("0"), this);
    txtW = new QLineEdit(QStringLiteral("100"), this);
    txtH = new QLineEdit(QStringLiteral("0"), this);
    lstFonts = new QComboBox(this);
    lstFontSize = new QComboBox(this);
    // Sizes that are not in the list can be typed, which is why apply_text_settings checks the
    // range.
    lstFontSize->setEditable(true);
    for (const char* s : font_sizes) lstFontSize->addItem(QLatin1String(s));
    lstFontSize->setCurrentText(QStringLiteral("12"));
    lstWeight = new QComboBox(this);
    for (const char* w : weights) lstWeight->addItem(QLatin1String(w));
    chkItalic = new QCheckBox(QStringLiteral("Italic"), this);
    chkUnderline = new QCheckBox(QStringLiteral("Underline"), this);
    chkStrikeThru = new QCheckBox(QStringLiteral("StrikeThru"), this);
    cmdColor = new QPushButton(this);
    cmdColor->setFixedWidth(48);
    set_text_colour(Qt::black);
    txtAlpha = new QLineEdit(QStringLiteral("255"), this);
    txtAntialias = new QLineEdit(QStringLiteral("1"), this);
    Preview = new QPushButton(QStringLiteral("Preview"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK->setDefault(true);

    int row = 0;
    grid->addWidget(txtSingle, row, 0, 1, 6);
    grid->addWidget(txtMulti, ++row, 0, 1, 6);
    grid->addWidget(chkMultiline, ++row, 0, 1, 2);
    grid->addWidget(caption("Align:", this), row, 2);
    grid->addWidget(lstAlign, row, 3, 1, 3);
    const std::pair<const char*, QLineEdit*> places[] = {{"X:", txtX}, {"Y:", txtY}, {"W:", txtW}, {"H:", txtH}};
    ++row;
    // Two pairs to a row, each three columns wide: X and Y share the first row, W and H the
    // second. For H, i = 3 gives the second row, with the caption in column 3 and the box in
    // columns 4 and 5.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(caption(places[i].first, this), row + i / 2, (i % 2) * 3);
        grid->addWidget(places[i].second, row + i / 2, (i % 2) * 3 + 1, 1, 2);
    }
    // Skips the two rows just filled; the font goes straight into the next one, without a further
    // step.
    row += 2;
    grid->addWidget(caption("Font:", this), row, 0);
    grid->addWidget(lstFonts, row, 1, 1, 5);
    grid->addWidget(caption("Size:", this), ++row, 0);
    grid->addWidget(lstFontSize, row, 1, 1, 2);
    grid->addWidget(caption("Weight:", this), row, 3);
    grid->addWidget(lstWeight, row, 4, 1, 2);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* c : {chkItalic, chkUnderline, chkStrikeThru}) styles->addWidget(c);
    grid->addLayout(styles, ++row, 0, 1, 6);
    grid->addWidget(caption("Color:", this), ++row, 0);
    grid->addWidget(cmdColor, row, 1);
    grid->addWidget(caption("Alpha:", this), row, 2);
    grid->addWidget(txtAlpha, row, 3);
    grid->addWidget(caption("Anti-Alias", this), row, 4);
    grid->addWidget(txtAntialias, row, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Preview, cmdOK, cmdCancel}) buttons->addWidget(b);
    grid->addLayout(buttons, ++row, 0, 1, 6);

    connect(chkMultiline, &QCheckBox::toggled, this, &frm_img_text::chkMultiline_Click);
    connect(cmdColor, &QPushButton::clicked, this, &frm_img_text::cmdColor_Click);
    connect(Preview, &QPushButton::clicked, this, &frm_img_text::Preview_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frm_img_text::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_img_text::Form_Load() {
    // Listing the installed fonts can take a while. The override cursor is a stack, so each set
    // needs its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstFonts->addItems(QFontDatabase::families());
    // Gives -1 where the font is not installed; the first family is chosen then, and with no
    // families at all nothing is.
    const int times = lstFonts->findText(QStringLiteral("Times New Roman"), Qt::MatchExactly);
    if (times >= 0) lstFonts->setCurrentIndex(times);
    else if (lstFonts->count() > 0) lstFonts->setCurrentIndex(0);
    lstWeight->setCurrentIndex(0);
    QApplication::restoreOverrideCursor();
    txtSingle->setText(QStringLiteral("ImgX!"));
    txtMulti->setPlainText(QStringLiteral("Advanced Imaging for a Low Price!\r\n\r\nOne Two Three Four Five Six Seven "
                                          "Eight Nine Ten Eleven Twelve Thirteen"));
    lstAlign->setCurrentIndex(0);
    // Nothing has toggled the box yet, so no signal has run this. Called directly, it hides the
    // block's widgets and locks W and H.
    chkMultiline_Click();
}

// Swaps the line and the block, each of which keeps its text while hidden. W and H can be edited
// for a block only; for a single line they just show the measured size, on the button colour so
// that they look locked.
void frm_img_text::chkMultiline_Click() {
    const bool multi = chkMultiline->isChecked();
    txtMulti->setVisible(multi);
    lstAlign->setVisible(multi);
    txtSingle->setVisible(!multi);
    for (QLineEdit* box : {txtW, txtH}) {
        box->setReadOnly(!multi);
        // The palette is a copy, so it has to be set back on the box to take effect.
        QPalette p = box->palette();
        p.setColor(QPalette::Base, palette().color(multi ? QPalette::Base : QPalette::Button));
        box->setPalette(p);
    }
}

// Read from the property, not from the style sheet, which only shows the colour; set_text_colour
// keeps the two in step.
QColor frm_img_text::text_colour() const { return cmdColor->property("colour").value<QColor>(); }

void frm_img_text::set_text_colour(const QColor& colour) {
    cmdColor->setProperty("colour", colour);
    cmdColor->setStyleSheet(swatch_style(colour));
}

void frm_img_text::cmdColor_Click() {
    // A cancelled colour dialog returns nothing and the old colour stays.
    if (const auto chosen = platform::dialogs().choose_colour(text_colour())) set_text_colour(*chosen);
}

// Writes straight into the document's settings, so a stop halfway keeps what was set before it.
// With a size of 2000 the new font name is already in place, while the size and everything after
// it keep their earlier values.
bool frm_img_text::apply_text_settings() {
    platform::TextSettings& s = tool_.document.text_settings();
    const auto stop = [this](const QString& why) {
        tool_.RaiseError(why, QStringLiteral("frm_img_text.apply_text_settings"));
        return false;
    };
    s.font_name = lstFonts->currentText();
    // Sizes outside 1 to 1000 points are refused rather than rendered for minutes.
    const auto size = leading_number(lstFontSize->currentText());
    // Both ends are allowed, 1 and 1000. Text that yields no number is refused with the same
    // message.
    if (!size || *size < 1 || *size > 1000) return stop(QStringLiteral("Invalid font size \"%1\" (1 to 1000).").arg(lstFontSize->currentText()));
    s.size = float(*size);
    s.italic = chkItalic->isChecked();
    s.underline = chkUnderline->isChecked();
    s.strike_through = chkStrikeThru->isChecked();
    // A list without a selection has index -1, which becomes weight 0.
    s.weight = std::max(0, lstWeight->currentIndex());
    s.colour = text_colour();
    // A value that does not fit a byte, such as 300, comes back empty and is reported instead of
    // being cut.
    const auto alpha = to_byte(text_number(txtAlpha->text()));
    if (!alpha) return stop(QStringLiteral("Overflow"));
    s.alpha = *alpha;
    s.antialias = text_number(txtAntialias->text());
    return true;
}

// Reads all the fields first and reports one error if any of them does not fit, so no placement is
// ever half filled. Without `with_height` the H box is not read at all: its content cannot cause
// an error, and the height is 0.
std::optional<platform::TextPlacement> frm_img_text::placement(bool with_height, const QString& source) {
    const auto whole = [](const QLineEdit* box) { return platform::round_half_even(text_number(box->text())); };
    const auto x = whole(txtX), y = whole(txtY), w = whole(txtW);
    const auto h = with_height ? whole(txtH) : std::optional<int32_t>(0);
    if (!x || !y || !w || !h) {
        tool_.RaiseError(QStringLiteral("Overflow"), source);
        return std::nullopt;
    }
    platform::TextPlacement place;
    place.at = QPoint(*x, *y);
    place.block = chkMultiline->isChecked();
    place.width = *w;
    place.height = *h;
    // The list's order has to match the values of TextAlign. The clamp turns an index of -1, for
    // no selection, into 0.
    place.align = platform::TextAlign(std::clamp(lstAlign->currentIndex(), 0, 3));
    return place;
}

// Follows the same tick as the placement's `block`, so the text and the way it is laid out agree.
QString frm_img_text::text() const { return chkMultiline->isChecked() ? txtMulti->toPlainText() : txtSingle->text(); }

void frm_img_text::Draw(QPainter& painter) {
    apply_text_settings();
    // The preview's block finds its own height; OK uses the one in H.
    const auto place = placement(false, QStringLiteral("frm_img_text.Draw"));
    if (!place) return;
    const QSize used = platform::render_text(painter, tool_.document.text_settings(), text(), *place);
    // The next preview or OK starts from this measured width. The height matters to OK alone: if H
    // is left untouched after a preview, OK draws with the height measured here.
    txtW->setText(QString::number(used.width()));
    txtH->setText(QString::number(used.height()));
}

// Reads no fields itself; they are read when Draw runs with a painter, so each preview shows what
// the boxes hold at that moment.
void frm_img_text::Preview_Click() { tool_.ImgX->redraw(); }

// Closes the dialog only after the text is in the picture. When a number does not fit or the
// drawing fails, the error is reported and the entries stay for another try.
void frm_img_text::cmdOK_Click() {
    apply_text_settings();
    const auto place = placement(true, QStringLiteral("frm_img_text.cmdOK"));
    if (!place) return;
    QString error;
    if (!tool_.document.draw_text(text(), *place, QString(), &error)) {
        tool_.RaiseError(error, QStringLiteral("frm_img_text.cmdOK"));
        return;
    }
    accept();
}

}  // namespace tarvex
