#pragma once
#include <QColor>
#include <QDialog>
#include <QVariant>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The image tool's parameter dialog: built row by row by the operation that
// needs it, shown modally once, read back by row and thrown away. Every
// change the user makes is told through ControlChanged, so the caller can
// keep rows consistent while the dialog is open.
namespace tarvex {

// The kinds of row (the third argument of AddControl).
enum dialog_control_kind { dialog_text = 0, dialog_colour = 1, dialog_list = 2, dialog_check = 3, dialog_option = 4 };

// Rows in twips: where row n's label lies and how high the client area is with n rows.
namespace dialog_layout {
inline constexpr double label_left = 120, first_label_top = 480, label_height = 255, row_gap = 190;
inline constexpr double client_width = 5415, design_client_height = 3090, bottom_height = 735;
double label_top(int row);
double client_height(int rows);
}  // namespace dialog_layout

class frm_dialog : public QDialog {
    Q_OBJECT
public:
    explicit frm_dialog(QWidget* owner = nullptr);

    // Appends row ControlCount; `value` is the initial text, colour (as red +
    // green x 256 + blue x 65536), or tick, by `kind`.
    void AddControl(const QString& caption, const QVariant& value, int kind);

    int ControlCount = 0;
    bool Loading = false;
    bool Cancelled = false;

    // Row i's controls; only the one its kind names exists.
    QVector<QLabel*> lblLabel;
    QVector<QLineEdit*> txtText;
    QVector<QPushButton*> cmdColor;
    QVector<QComboBox*> cmbCombo;
    QVector<QCheckBox*> chkCheck;
    QVector<QRadioButton*> optOption;
    QWidget* picBottom = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A colour row's value and its swatch.
    static qint64 colour_value(const QPushButton* button);
    static void set_colour_value(QPushButton* button, qint64 value);
    // The colour pick of row `index`'s button.
    void pick_colour(int index);

    void reject() override;

signals:
    void ControlChanged(QWidget* control, int Index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void changed(QWidget* control, int index);
    void fit_captions();
    QVector<double> label_tops_;  // twips, per row
};

}  // namespace tarvex
