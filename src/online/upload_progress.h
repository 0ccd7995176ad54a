#pragma once
#include <QString>

// The status text while a cover goes up to the upload server.
namespace tarvex {

// Whole kilobytes per second after `seconds`; `previous` when no time has
// passed yet (nothing to divide by).
qint64 upload_rate_of(qint64 bytes_done, double seconds, qint64 previous);

// "50 KB of 127 KB Transfered @ 12 KBps": whole kilobytes, and no number at
// all for a rate of 0.
QString upload_progress_text(qint64 bytes_done, qint64 bytes_total, qint64 rate);

}  // namespace tarvex
