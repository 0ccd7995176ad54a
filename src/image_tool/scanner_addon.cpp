/*
 * Lets the user pick a scanner and acquire a picture, and reports the outcome through signals. The
 * questions go through scanner_ui(), which prefers an installed ScannerUi to the Qt dialogs
 * defined here. select_source stores the answer in chosen_scanner(), and acquire reads it from
 * there, falling back to the first scanner listed. acquire then asks for mode and resolution and
 * runs the whole scan before it returns.
 */
#include "image_tool/scanner_addon.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvex {
namespace {

const QString source_name = QStringLiteral("Scanner");

class QtScannerUi final : public ScannerUi {
public:
    std::optional<QString> choose_device(const std::vector<ScannerDevice>& devices, const QString& current,
                                         QWidget* owner) override {
        QDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Select Source"));
        auto* list = new QListWidget(&dialog);
        for (const auto& d : devices) {
            // The item shows a readable label, while the SANE name travels in UserRole, because
            // that name is what opens the device later.
            auto* item = new QListWidgetItem(QStringLiteral("%1 %2 (%3) - %4").arg(d.vendor, d.model, d.type, d.name), list);
            item->setData(Qt::UserRole, d.name);
            if (d.name == current) list->setCurrentItem(item);
        }
        // Without an earlier choice, or when that scanner is gone, the first row is selected so
        // that OK has something to return.
        if (!list->currentItem()) list->setCurrentRow(0);
        // Devices often differ only in their names at the end: show entries whole.
        list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                              list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted || !list->currentItem()) return std::nullopt;
        return list->currentItem()->data(Qt::UserRole).toString();
    }

    std::optional<ScanRequest> choose_options(const ScannerChoices& choices, QWidget* owner) override {
        QDialog dialog(owner);
        dialog.setWindowTitle(QStringLiteral("Scan"));
        auto* form = new QFormLayout;
        auto* mode = new QComboBox(&dialog);
        mode->addItems(choices.modes);
        mode->setCurrentText(choices.mode);
        mode->setEnabled(!choices.modes.isEmpty());
        auto* resolution = new QComboBox(&dialog);
        for (int r : choices.resolutions) resolution->addItem(QStringLiteral("%1 dpi").arg(r), r);
        // findData gives -1 when the current resolution is not among those offered, as when a
        // range allows 240 but the list has 200 and 300; the first entry is then selected.
        const int current = resolution->findData(choices.resolution);
        resolution->setCurrentIndex(current >= 0 ? current : 0);
        resolution->setEnabled(!choices.resolutions.empty());
        form->addRow(QStringLiteral("Mode:"), mode);
        form->addRow(QStringLiteral("Resolution:"), resolution);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
        // Its AcceptRole makes the button emit accepted, so it closes the dialog the way an OK
        // button would.
        buttons->addButton(QStringLiteral("&Scan"), QDialogButtonBox::AcceptRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addLayout(form);
        layout->addWidget(buttons);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        ScanRequest request;
        // An empty mode box gives an empty text and an empty resolution box gives 0, the two
        // values that make scan leave the device's own setting alone.
        request.mode = mode->currentText();
        request.resolution = resolution->currentData().toInt();
        return request;
    }
};

}  // namespace

ScannerUi& scanner_ui() {
    static QtScannerUi qt_ui;
    // Looked up on each call, so a replacement takes effect at the next question. The reference
    // should not be kept beyond that.
    ScannerUi* installed = platform::installed_service<ScannerUi>();
    return installed ? *installed : qt_ui;
}

QString& chosen_scanner() {
    static QString name;
    return name;
}

void ScannerAddon::select_source(QWidget* owner) {
    QString why;
    const auto devices = scanner_devices(&why);
    if (devices.empty()) {
        // An empty text means the search itself succeeded, so the plain message is used; otherwise
        // the reason from SANE is shown.
        emit error(why.isEmpty() ? QStringLiteral("No scanner found") : why, source_name);
        return;
    }
    // Cancelling leaves the earlier choice in place.
    if (const auto name = scanner_ui().choose_device(devices, chosen_scanner(), owner)) chosen_scanner() = *name;
}

void ScannerAddon::acquire(QWidget* owner, platform::ProgressSink* progress) {
    QString device = chosen_scanner();
    QString why;
    if (device.isEmpty()) {
        const auto devices = scanner_devices(&why);
        if (devices.empty()) {
            emit error(why.isEmpty() ? QStringLiteral("No scanner found") : why, source_name);
            return;
        }
        // Used for this scan but not stored, so the next acquire without a choice looks at the
        // list again.
        device = devices.front().name;
    }
    ScannerChoices choices;
    // The scanner is opened and closed again within this call, so it is not held while the dialog
    // waits and scan can open it itself.
    if (!scanner_choices(device, choices, &why)) {
        emit error(why, source_name);
        return;
    }
    const auto request = scanner_ui().choose_options(choices, owner);
    // Cancelling the dialog is not a failure, so no signal is sent.
    if (!request) return;
    const ScanResult result = scan(device, *request, progress);
    if (result.ok()) emit ImageAcquired(result.image);
    else if (!result.cancelled) emit error(result.error, source_name);
}

}  // namespace tarvex
