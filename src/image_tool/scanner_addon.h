#pragma once
#include "image_tool/sane_scanner.h"
#include "platform/service.h"

#include <QImage>
#include <QObject>
#include <optional>

class QWidget;

// The image tool's scanner add-on: choosing the source and acquiring a
// picture. The questions it asks (which device, which mode and resolution)
// go through ScannerUi, so tests can answer them.
namespace tarvex {

class ScannerUi {
public:
    virtual ~ScannerUi() = default;
    // The device to use from now on, or nothing when the user cancels.
    virtual std::optional<QString> choose_device(const std::vector<ScannerDevice>& devices, const QString& current,
                                                 QWidget* owner) = 0;
    // Mode and resolution for one scan, or nothing when the user cancels.
    virtual std::optional<ScanRequest> choose_options(const ScannerChoices& choices, QWidget* owner) = 0;
};

// The installed questions, else the program's own dialogs.
ScannerUi& scanner_ui();
using ScannerUiScope = platform::ServiceScope<ScannerUi>;

// The device chosen in this session; empty: the first one listed.
QString& chosen_scanner();

class ScannerAddon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Both report failures as (description, source) through `error`.
    void select_source(QWidget* owner);
    void acquire(QWidget* owner, platform::ProgressSink* progress);

signals:
    void ImageAcquired(const QImage& picture);
    void error(const QString& description, const QString& source);
};

}  // namespace tarvex
