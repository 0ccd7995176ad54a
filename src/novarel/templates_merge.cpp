#include "novarel/templates_merge.h"

#include "common/mod_fileio.h"
#include "common/templates_dat_file.h"
#include "platform/atomic_file.h"
#include "platform/diagnostics.h"
#include "platform/ini_reader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>

namespace novarel {
namespace {

bool same_template(const common::TemplatesDatSection& a, const common::TemplatesDatSection& b) {
    return a.family == b.family && a.values[0] == b.values[0];
}

// The values the file keeps for a template of that family say the same to
// Tarvex: a length re-typed as 2.330 or saved by the editor as 2.30 is still 2.33 or 2.3.
bool same_values(const common::TemplatesDatSection& a, const common::TemplatesDatSection& b) {
    for (const common::TemplateWrittenKey& k : common::template_written_keys(a.family))
        if (!common::same_template_value(k.column, a.values[std::size_t(k.column)], b.values[std::size_t(k.column)]))
            return false;
    return true;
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

using Templates = std::vector<common::TemplatesDatSection>;

// An installed template still as the vendor last delivered it; without a
// record, none is.
bool as_delivered(const common::TemplatesDatSection& own, const std::optional<Templates>& record) {
    return record && std::any_of(record->begin(), record->end(), [&own](const common::TemplatesDatSection& t) {
               return same_template(t, own) && same_values(t, own);
           });
}

// The templates of the vendor's last delivery; none without a record.
std::optional<Templates> vendor_record(const QString& installed) {
    const QString path = vendor_record_path(installed);
    const QFileInfo record(path);
    // Novarel writes the record as a file of its own. A link may lead anywhere,
    // to the installed file among others, which would pass every one of the
    // user's changes for the vendor's: it is no record.
    if (record.isSymLink()) {
        platform::report(platform::Severity::warning,
                         QStringLiteral("%1 is a link, not the record Novarel keeps: every installed template counts "
                                        "as yours")
                             .arg(path));
        return std::nullopt;
    }
    if (!record.isFile()) return std::nullopt;
    return common::read_templates_dat(path).sections;
}

// The delivered templates with the user's laid over them: a template of the
// installed file takes the place of the first delivered one of its name not
// yet taken, or is added after them. One that is the vendor's as delivered
// before gives way to the new one of its name.
struct Merged {
    Templates templates;
    int added = 0;        // installed templates the new file lacks, carried into it
    int vendors_kept = 0;  // of these, the vendor's as delivered before
    int renewed = 0;      // the vendor's templates that took new values
    QStringList not_taken;
};

Merged merge(const Templates& installed, const Templates& delivered, const std::optional<Templates>& record) {
    Merged m{delivered, 0, 0, 0, {}};
    std::vector<bool> taken(delivered.size(), false);
    for (const common::TemplatesDatSection& own : installed) {
        std::size_t at = 0;
        while (at < taken.size() && (taken[at] || !same_template(m.templates[at], own))) ++at;
        if (at == taken.size()) {
            // A template the vendor left out of the new file is kept all the same.
            m.templates.push_back(own);
            ++m.added;
            if (as_delivered(own, record)) ++m.vendors_kept;
            continue;
        }
        taken[at] = true;
        if (same_values(m.templates[at], own)) continue;  // the very same template
        if (as_delivered(own, record)) {
            ++m.renewed;
            continue;
        }
        m.templates[at] = own;
        m.not_taken << own.values[0];
    }
    return m;
}

// What the carry did, for the log. Without a record nothing tells the user's
// templates from the vendor's.
QString carry_log_line(const Merged& merged, bool had_record) {
    if (!had_record)
        return QStringLiteral("Templates.dat (no record of the vendor's earlier file): %1 installed templates the new "
                              "file lacks carried into it, %2 kept as they were in place of a new one of the same name")
            .arg(merged.added)
            .arg(merged.not_taken.size());
    return QStringLiteral("Templates.dat: %1 of your own templates carried into the new file, %2 of the vendor's "
                          "earlier templates the new file leaves out kept, %3 kept in place of a new one of the same "
                          "name, %4 of the vendor's took new values")
        .arg(merged.added - merged.vendors_kept)
        .arg(merged.vendors_kept)
        .arg(merged.not_taken.size())
        .arg(merged.renewed);
}

}  // namespace

QString vendor_record_path(const QString& installed) { return common::resolve_path_case(installed + ".vendor"); }

TemplatesCarry carry_user_templates(const QString& installed, const QString& delivered) {
    TemplatesCarry carry;
    QString error;
    const std::optional<QByteArray> vendor = platform::read_file_capped(delivered, platform::profile_file_max_bytes,
                                                                        &error);
    if (!vendor) return {QStringLiteral("the new file could not be read: ") + error, {}, {}};
    carry.vendor = *vendor;
    if (!QFileInfo(installed).isFile()) return carry;
    const common::TemplatesDat old = common::read_templates_dat(installed);
    // What could not be read cannot be carried: the installed file is kept aside.
    if (const QString fault = common::templates_dat_fault(old); !fault.isEmpty())
        platform::report(platform::Severity::warning,
                         platform::keep_unread_file_aside(installed, QStringLiteral("The installed Templates.dat")));
    const common::TemplatesDat fresh = common::read_templates_dat(delivered);
    const std::optional<Templates> record = vendor_record(installed);
    carry.no_record = !record;
    const Merged merged = merge(old.sections, fresh.sections, record);
    if (merged.added == 0 && merged.not_taken.isEmpty()) return carry;
    if (const QString why = room_problem(merged.templates); !why.isEmpty()) return {why, {}, {}};
    const QString version = fresh.version.isEmpty() ? QStringLiteral("5.0.0") : fresh.version;
    if (!platform::write_file_atomic(delivered, common::templates_dat_text(merged.templates, version).toUtf8(), &error))
        return {QStringLiteral("your own templates could not be added to the new file: ") + error, {}, {}};
    platform::report(platform::Severity::info, carry_log_line(merged, record.has_value()));
    carry.not_taken = merged.not_taken;
    return carry;
}

void keep_vendor_record(const QString& installed, const QByteArray& vendor) {
    const QString record = vendor_record_path(installed);
    QString error;
    if (platform::write_file_atomic(record, vendor, &error)) return;
    const bool removed = !QFileInfo::exists(record) || QFile::remove(record);
    platform::report(platform::Severity::warning,
                     QStringLiteral("The record of the vendor's templates could not be written to %1 (%2); %3")
                         .arg(record, error,
                              removed ? QStringLiteral("the next update takes every installed template as yours")
                                      : QStringLiteral("the old record could not be removed either")));
}

QString not_taken_note(const QStringList& not_taken, bool no_record) {
    if (not_taken.isEmpty()) return {};
    QStringList quoted;
    for (const QString& name : not_taken) quoted << u'"' + name + u'"';
    if (no_record && not_taken.size() == 1)
        return QStringLiteral("There is no record of the vendor's earlier Templates.dat, so the installed template %1 "
                              "was kept as it was; the new one of that name was not taken.")
            .arg(quoted.front());
    if (no_record)
        return QStringLiteral("There is no record of the vendor's earlier Templates.dat, so the installed templates %1 "
                              "were kept as they were; the new ones of those names were not taken.")
            .arg(quoted.join(QStringLiteral(", ")));
    if (not_taken.size() == 1)
        return QStringLiteral("Your template %1 differs from the new one of that name: yours was kept, the new one "
                              "was not taken.")
            .arg(quoted.front());
    return QStringLiteral("Your templates %1 differ from the new ones of those names: yours were kept, the new ones "
                          "were not taken.")
        .arg(quoted.join(QStringLiteral(", ")));
}

}  // namespace novarel
