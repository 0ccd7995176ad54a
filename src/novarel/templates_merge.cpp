#include "novarel/templates_merge.h"

#include "common/templates_dat_file.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace novarel {
namespace {

bool same_template(const common::TemplatesDatSection& a, const common::TemplatesDatSection& b) {
    return a.family == b.family && a.values[0] == b.values[0];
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

// The delivered templates with the installed ones laid over them: a template
// of the installed file takes the place of the first delivered one of its
// name not yet taken, or is added after them.
struct Merged {
    std::vector<common::TemplatesDatSection> templates;
    int added = 0;
    QStringList not_taken;
};

Merged merge(const std::vector<common::TemplatesDatSection>& installed,
             const std::vector<common::TemplatesDatSection>& delivered) {
    Merged m{delivered, 0, {}};
    std::vector<bool> taken(delivered.size(), false);
    for (const common::TemplatesDatSection& own : installed) {
        std::size_t at = 0;
        while (at < taken.size() && (taken[at] || !same_template(m.templates[at], own))) ++at;
        if (at == taken.size()) {
            m.templates.push_back(own);
            ++m.added;
            continue;
        }
        taken[at] = true;
        if (m.templates[at].values == own.values) continue;  // the very same template
        m.templates[at] = own;
        m.not_taken << own.values[0];
    }
    return m;
}

}  // namespace

TemplatesCarry carry_user_templates(const QString& installed, const QString& delivered) {
    if (!QFileInfo(installed).isFile()) return {};
    const common::TemplatesDat old = common::read_templates_dat(installed);
    // What could not be read cannot be carried: the installed file is kept aside.
    if (const QString fault = common::templates_dat_fault(old); !fault.isEmpty())
        platform::report(platform::Severity::warning,
                         platform::keep_unread_file_aside(installed, QStringLiteral("The installed Templates.dat")));
    const common::TemplatesDat fresh = common::read_templates_dat(delivered);
    const Merged merged = merge(old.sections, fresh.sections);
    if (merged.added == 0 && merged.not_taken.isEmpty()) return {};
    if (const QString why = room_problem(merged.templates); !why.isEmpty()) return {why, {}};
    const QString version = fresh.version.isEmpty() ? QStringLiteral("5.0.0") : fresh.version;
    QString error;
    if (!platform::write_file_atomic(delivered, common::templates_dat_text(merged.templates, version).toUtf8(), &error))
        return {QStringLiteral("your own templates could not be added to the new file: ") + error, {}};
    platform::report(platform::Severity::info,
                     QStringLiteral("Templates.dat: %1 of your own templates carried into the new file, %2 kept in "
                                    "place of a new one of the same name")
                         .arg(merged.added)
                         .arg(merged.not_taken.size()));
    return {{}, merged.not_taken};
}

QString not_taken_note(const QStringList& not_taken) {
    if (not_taken.isEmpty()) return {};
    QStringList quoted;
    for (const QString& name : not_taken) quoted << u'"' + name + u'"';
    if (not_taken.size() == 1)
        return QStringLiteral("Your template %1 differs from the new one of that name: yours was kept, the new one "
                              "was not taken.")
            .arg(quoted.front());
    return QStringLiteral("Your templates %1 differ from the new ones of those names: yours were kept, the new ones "
                          "were not taken.")
        .arg(quoted.join(QStringLiteral(", ")));
}

}  // namespace novarel
