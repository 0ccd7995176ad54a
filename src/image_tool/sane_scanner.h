#pragma once
#include "platform/image_progress.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Scanning over SANE: the devices, their mode and resolution choices, and
// one acquisition with every kind of frame SANE delivers (gray, RGB, three
// single-colour passes; depth 1, 8 and 16; hand scanners of unknown length).
namespace tarvex {

struct ScannerDevice {
    QString name;  // what sane_open takes
    QString vendor;
    QString model;
    QString type;
};

// What a device offers for the options dialog.
struct ScannerChoices {
    QStringList modes;          // empty: the device has no mode option
    QString mode;               // the current one
    std::vector<int> resolutions;  // a few values from its list or range; empty: none
    int resolution = 0;
};

struct ScanRequest {
    QString mode;        // empty: the device's own
    int resolution = 0;  // 0: the device's own
    // Further options by name, set in this order after mode and resolution;
    // values are text ("true"/"false" for switches).
    std::vector<std::pair<QString, QString>> options;
};

struct ScanResult {
    QImage image;        // null unless the scan succeeded
    bool cancelled = false;  // the user stopped it; no message is due
    QString error;       // for the user, when it failed
    bool ok() const { return !image.isNull(); }
};

// Starts SANE on first use; it is shut down when the program ends.
bool sane_ready(QString* error = nullptr);
std::vector<ScannerDevice> scanner_devices(QString* error = nullptr);
// The device's choices; false with `error` when it cannot be opened.
bool scanner_choices(const QString& device, ScannerChoices& choices, QString* error = nullptr);
ScanResult scan(const QString& device, const ScanRequest& request, platform::ProgressSink* progress);

}  // namespace tarvex
