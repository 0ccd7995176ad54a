/*
 * Works out the transfer rate and the status text of an upload from byte counts alone.
 */
#include "online/upload_progress.h"

#include <cmath>

namespace tarvex {

qint64 upload_rate_of(qint64 bytes_done, double seconds, qint64 previous) {
    // Written as a negation so that NaN also keeps the previous rate.
    if (!(seconds > 0)) return previous;
    // 51200 bytes in 4 seconds: 50 / 4 = 12.5, giving 12.
    return static_cast<qint64>(std::floor(static_cast<double>(bytes_done) / 1024.0 / seconds));
}

QString upload_progress_text(qint64 bytes_done, qint64 bytes_total, qint64 rate) {
    const QString rate_text = rate == 0 ? QString() : QString::number(rate);
    return QString::number(bytes_done / 1024) + QStringLiteral(" KB of ") + QString::number(bytes_total / 1024) +
           QStringLiteral(" KB Transfered @ ") + rate_text + QStringLiteral(" KBps");
}

}  // namespace tarvex
