#pragma once
// What the program reports to its log while the catcher lives (the lines in
// order); the log is as before afterwards.
#include "platform/diagnostics.h"

#include <QStringList>

namespace testing_support {

struct CaughtReports {
    QStringList lines;
    CaughtReports() {
        platform::set_diagnostic_sink([this](platform::Severity, const QString& m) { lines << m; });
    }
    ~CaughtReports() { platform::set_diagnostic_sink({}); }
    CaughtReports(const CaughtReports&) = delete;
    CaughtReports& operator=(const CaughtReports&) = delete;
    // The first line holding `part`; "" when none does.
    QString holding(const QString& part) const {
        for (const QString& line : lines)
            if (line.contains(part)) return line;
        return {};
    }
};

}  // namespace testing_support
