#pragma once
#include "platform/image_text.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;

// "Draw Text": a line or a block of text with its font, colour, alpha and
// placement, previewed over the picture while the dialog is open and drawn
// into it with OK.
namespace tarvex {

class frm_imgtool;

class frm_img_text : public QDialog {
    Q_OBJECT
public:
    explicit frm_img_text(frm_imgtool& tool);

    // The preview, drawn with a painter that maps picture pixels to where the
    // picture is shown; writes the block's size back into W and H.
    void Draw(QPainter& painter);

    QLineEdit* txtSingle = nullptr;
    QPlainTextEdit* txtMulti = nullptr;
    QCheckBox* chkMultiline = nullptr;
    QComboBox* lstAlign = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtY = nullptr;
    QLineEdit* txtW = nullptr;
    QLineEdit* txtH = nullptr;
    QComboBox* lstFonts = nullptr;
    QComboBox* lstFontSize = nullptr;
    QComboBox* lstWeight = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QCheckBox* chkStrikeThru = nullptr;
    QPushButton* cmdColor = nullptr;
    QLineEdit* txtAlpha = nullptr;
    QLineEdit* txtAntialias = nullptr;
    QPushButton* Preview = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The handlers, for the buttons and for tests.
    void chkMultiline_Click();
    void cmdColor_Click();
    void Preview_Click();
    void cmdOK_Click();
    // Hands the settings to the picture in their order; stops at the first
    // value that cannot be used and reports it. False then.
    bool apply_text_settings();

private:
    void build();
    void Form_Load();
    QColor text_colour() const;
    void set_text_colour(const QColor& colour);
    // Where the text goes, from X, Y, W (and H); nothing, reported, when a value does not fit.
    std::optional<platform::TextPlacement> placement(bool with_height, const QString& source);
    QString text() const;
    frm_imgtool& tool_;
};

}  // namespace tarvex
