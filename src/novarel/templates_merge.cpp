#include "novarel/templates_merge.h"

#include "common/templates_dat_file.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace novarel {
namespace {

bool holds(const common::TemplatesDat& dat, const common::TemplatesDatSection& t) {
    return std::any_of(dat.sections.begin(), dat.sections.end(), [&t](const common::TemplatesDatSection& s) {
        return s.family == t.family && s.values[0] == t.values[0];
    });
}

// "" when every family keeps within what Tarvex reads; else which one does not.
QString room_problem(const std::vector<common::TemplatesDatSection>& templates) {
    std::array<int, common::template_type_values.size()> count{};
    for (const auto& t : templates) ++count[std::size_t(t.family)];
    for (std::size_t f = 0; f < count.size(); ++f)
        if (count[f] > common::templates_per_family)
            return QStringLiteral("the new templates leave no room for your own: there would be %1 of type %2, "
                                  "more than the %3 allowed")
                .arg(count[f])
                .arg(QLatin1String(common::template_type_values[f]))
                .arg(common::templates_per_family);
    return {};
}

}  // namespace

QString carry_user_templates(const QString& installed, const QString& delivered) {
    if (!QFileInfo(installed).isFile()) return {};
    const common::TemplatesDat old = common::read_templates_dat(installed);
    // What could not be read cannot be carried: the installed file is kept aside.
    if (const QString fault = common::templates_dat_fault(old); !fault.isEmpty())
        platform::report(platform::Severity::warning,
                         platform::keep_unread_file_aside(installed, QStringLiteral("The installed Templates.dat")));
    const common::TemplatesDat fresh = common::read_templates_dat(delivered);
    std::vector<common::TemplatesDatSection> merged = fresh.sections;
    for (const common::TemplatesDatSection& t : old.sections)
        if (!holds(fresh, t)) merged.push_back(t);
    if (merged.size() == fresh.sections.size()) return {};
    if (const QString why = room_problem(merged); !why.isEmpty()) return why;
    const QString version = fresh.version.isEmpty() ? QStringLiteral("5.0.0") : fresh.version;
    QString error;
    if (!platform::write_file_atomic(delivered, common::templates_dat_text(merged, version).toUtf8(), &error))
        return QStringLiteral("your own templates could not be added to the new file: ") + error;
    platform::report(platform::Severity::info,
                     QStringLiteral("%1 of your own templates were carried into the new Templates.dat")
                         .arg(merged.size() - fresh.sections.size()));
    return {};
}

}  // namespace novarel
