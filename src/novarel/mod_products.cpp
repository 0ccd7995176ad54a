#include "novarel/mod_products.h"

#include "common/mod_fileio.h"
#include "common/mod_reg.h"
#include "common/shown_value.h"
#include "common/update_list.h"
#include "common/update_list_names.h"
#include "common/versions.h"
#include "platform/diagnostics.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <map>

namespace novarel {
namespace {

// One record fewer than Tarvex's check takes: the updater's table has always
// kept the row after the last record empty.
constexpr std::size_t max_records = 100;
constexpr qint64 max_package_kb = 1024 * 1024;  // 1 GiB

using common::HKEY_LOCAL_MACHINE;

QString key_of(const QString& path) { return QLatin1String(vendor_key) + path; }

QString read_value(const QString& key, const char* name) {
    return common::reg_text(common::reg_get_setting(HKEY_LOCAL_MACHINE, key, QLatin1String(name)));
}

bool is_installed(const QString& key) { return !read_value(key, "installed").isEmpty(); }

// Why a record cannot be offered: for the log, and in words for the window.
// Both empty when it can.
struct Refusal {
    QString log;
    QString shown;
};

Refusal record_fault(const common::UpdateRecord& r) {
    using common::shown_value;
    const struct {
        const char* field;
        const QString* value;
        const char* called;
    } names[] = {{"APP", &r.APP, "product name"}, {"TITLE", &r.TITLE, "title"}, {"PKG", &r.PKG, "file name"}};
    for (const auto& n : names) {
        const QString why = common::name_refusal(*n.value, common::NameUse::here);
        if (!why.isEmpty())
            return {QStringLiteral("%1 \"%2\" %3").arg(QLatin1String(n.field), shown_value(*n.value), why),
                    QStringLiteral("its %1 \"%2\" cannot be used").arg(QLatin1String(n.called), shown_value(*n.value))};
    }
    static const QStringList classes{"Main", "Child", "SHARED", "SYSTEM"};
    if (!classes.contains(r.OBJECT))
        return {QStringLiteral("OBJECT is not one of Main, Child, SHARED, SYSTEM"),
                QStringLiteral("its kind \"%1\" is unknown").arg(shown_value(r.OBJECT))};
    bool ok = false;
    const qint64 kb = QLocale::c().toLongLong(r.KB, &ok);
    if (!ok || kb <= 0 || kb > max_package_kb)
        return {QStringLiteral("KB is not a size from 1 to %1").arg(max_package_kb),
                QStringLiteral("its size \"%1\" KB is not one Novarel accepts").arg(shown_value(r.KB))};
    if (const QString why = common::version_fault(r.VER); !why.isEmpty()) return {why, why};
    return {};
}

ProductRow row_of(const common::UpdateRecord& r) {
    ProductRow row;
    row.APP = r.APP;
    row.TITLE = r.TITLE;
    row.OBJECT = r.OBJECT;
    row.PKG = r.PKG;
    row.KB = r.KB;
    row.VER = r.VER;
    return row;
}

// The same update listed twice: one row of the table, fetched, installed and
// reported once.
bool repeats(const ProductRow& row, const common::UpdateRecord& r) {
    return row.APP == r.APP && row.TITLE == r.TITLE && row.OBJECT == r.OBJECT && row.PKG == r.PKG &&
           row.VER == r.VER;
}

bool listed(const std::vector<ProductRow>& table, const common::UpdateRecord& r) {
    return std::any_of(table.begin(), table.end(), [&r](const ProductRow& row) { return repeats(row, r); });
}

// The file whose presence stands for a component without its key.
QString component_file(const ProductRow& row) {
    if (row.APP == QLatin1String("SYSTEM")) return platform::paths::system_dir() + u'/' + row.TITLE;
    if (row.APP == QLatin1String("SHARED")) return platform::paths::shared_dir() + u'/' + row.PKG;
    const QString folder = product_install_dir(row.APP);
    return folder.isEmpty() ? QString() : folder + u'/' + row.TITLE;
}

// The version installed here; every row starts afresh, so a row is never
// compared with another component's version.
QString installed_version_of(const ProductRow& row) {
    const QString none = QStringLiteral("0.0.0");
    if (row.OBJECT == QLatin1String("Main")) {
        const QString key = key_of(row.TITLE);
        if (is_installed(key)) return read_value(key, "version");
        return none;
    }
    const QString key = key_of(row.APP + u'\\' + row.TITLE);
    if (is_installed(key)) return read_value(key, "version");
    const QString file = component_file(row);
    if (file.isEmpty() || !common::file_exists(file)) return none;
    // A component delivered some other way: record it, so it is updated from now on.
    const QString found = QStringLiteral("1.0.0");
    common::reg_create_key(HKEY_LOCAL_MACHINE, key_of(row.APP));
    common::reg_create_key(HKEY_LOCAL_MACHINE, key);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, key, QStringLiteral("installed"), QStringLiteral("1"), common::REG_SZ);
    common::reg_save_setting(HKEY_LOCAL_MACHINE, key, QStringLiteral("version"), found, common::REG_SZ);
    return found;
}

bool offered(const ProductRow& row) {
    const ProductsState& s = products();
    if (row.APP == QLatin1String("Orlenda") && !s.second_product_installed) return false;
    if (row.APP == QLatin1String("Tarvex") && !s.main_installed) return false;
    return version_is_newer(row.installed_version, row.VER);
}

// The installed file a row's package replaces, as one key for all rows that
// name it (the install finds the file whatever the case of its name).
QString installed_file_key(const ProductRow& row) {
    const QString folder = install_folder(row);
    const QString where = folder.isEmpty() ? row.APP + u'\n' + row.OBJECT : folder;
    return where + u'\n' + row.PKG.toCaseFolded();
}

// What is installed of each file is the newest version recorded under any
// row that names it: the file a row's title installed may be the one another
// row offers, and it is never replaced by an older or equal version.
void judge_each_file_by_its_newest(std::vector<ProductRow>& table, const std::vector<QString>& files) {
    std::map<QString, QString> newest;  // file key -> newest version recorded
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto [found, first] = newest.try_emplace(files[i], table[i].installed_version);
        if (!first && version_is_newer(found->second, table[i].installed_version))
            found->second = table[i].installed_version;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        ProductRow& row = table[i];
        const QString& installed = newest[files[i]];
        if (version_is_newer(row.installed_version, row.VER) && !version_is_newer(installed, row.VER))
            platform::report(platform::Severity::info,
                             QStringLiteral("Update list: %1 %2 is not offered, %3 of the same file is installed")
                                 .arg(row.PKG.left(80), row.VER, installed));
        row.installed_version = installed;
    }
}

// Rows for one file are one update: of those offered, only the newest
// version stays. Each would be fetched into the same place and installed over
// the same file, so all but the last fetched would install another row's file.
void offer_newest_per_file(std::vector<ProductRow>& table, const std::vector<QString>& files) {
    std::map<QString, std::size_t> newest;  // file key -> offered row
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i].needs_update) continue;
        const auto [found, first] = newest.try_emplace(files[i], i);
        if (first) continue;
        std::size_t& kept = found->second;
        std::size_t dropped = i;
        if (version_is_newer(table[kept].VER, table[i].VER)) std::swap(kept, dropped);
        table[dropped].needs_update = false;
        // Versions that compare equal ("9.0.0" and "9.0.0.0") are one version listed twice.
        const bool same = !version_is_newer(table[dropped].VER, table[kept].VER);
        platform::report(platform::Severity::info,
                         QStringLiteral("Update list: %1 %2 is not offered, %3 of the same file is %4")
                             .arg(table[dropped].PKG.left(80), table[dropped].VER, table[kept].VER,
                                  same ? QStringLiteral("listed too") : QStringLiteral("newer")));
    }
}

QString label_of(const ProductRow& row) {
    if (row.TITLE == row.APP) return row.TITLE;
    return u'[' + row.APP + QStringLiteral(" Component] - ") + row.TITLE;
}

}  // namespace

ProductsState& products() {
    static ProductsState state;
    return state;
}

bool version_is_newer(const QString& installed, const QString& available) {
    return common::offer_is_newer(installed, available);
}

QString parse_product_updates() {
    ProductsState& s = products();
    s.product_table.clear();
    s.refused.clear();
    const common::UpdateList list = common::parse_update_list(s.list_page_text, {true, max_records});
    s.list_failed = list.page != common::UpdateListPage::records;
    s.records_dropped = list.records_dropped;
    switch (list.page) {
    case common::UpdateListPage::server_down: return QLatin1String(server_down_text);
    case common::UpdateListPage::not_found: return QLatin1String(no_list_text);
    case common::UpdateListPage::too_long:
        platform::report(platform::Severity::error, QStringLiteral("Update list refused: longer than allowed"));
        return QLatin1String(list_too_large_text);
    case common::UpdateListPage::records: break;
    }
    // A maintenance or error page sent as if it were the list says nothing about the updates.
    if (list.records.empty() && !list.blank) {
        platform::report(platform::Severity::error, QStringLiteral("Update list refused: it holds no record"));
        s.list_failed = true;
        return QLatin1String(list_unreadable_text);
    }
    if (list.records_dropped)
        platform::report(platform::Severity::warning,
                         QStringLiteral("Update list: only the first %1 records are read").arg(max_records));
    for (const auto& record : list.records) {
        const Refusal fault = record_fault(record);
        if (fault.log.isEmpty()) {
            if (!listed(s.product_table, record)) s.product_table.push_back(row_of(record));
            else platform::report(platform::Severity::info,
                                  QStringLiteral("Update list record \"%1\" / \"%2\" listed again: read once")
                                      .arg(record.APP.left(80), record.TITLE.left(80)));
            continue;
        }
        platform::report(platform::Severity::warning, QStringLiteral("Update list record \"%1\" / \"%2\" left out: %3")
                                                          .arg(record.APP.left(80), record.TITLE.left(80), fault.log));
        s.refused.push_back({common::shown_value(record.TITLE), fault.shown});
    }
    return {};
}

QString refusal_status() {
    const ProductsState& s = products();
    QStringList parts;
    if (!s.refused.empty()) {
        const RefusedRecord& first = s.refused.front();
        const QString entry = s.refused.size() == 1
                                  ? QStringLiteral("The update list entry \"%1\" was refused").arg(first.TITLE)
                                  : QStringLiteral("%1 entries of the update list were refused, among them \"%2\"")
                                        .arg(s.refused.size())
                                        .arg(first.TITLE);
        parts << entry + QStringLiteral(": ") + first.why + u'.';
    }
    if (s.records_dropped)
        parts << QStringLiteral("Only the first %1 entries of the update list were read.").arg(max_records);
    return parts.join(u' ');
}

std::vector<AvailableItem> compare_installed_versions() {
    std::vector<AvailableItem> items;
    auto& table = products().product_table;
    std::vector<QString> files;
    for (auto& row : table) {
        row.installed_version = installed_version_of(row);
        files.push_back(installed_file_key(row));
    }
    judge_each_file_by_its_newest(table, files);
    for (auto& row : table) row.needs_update = offered(row);
    offer_newest_per_file(table, files);
    for (std::size_t i = 0; i < table.size(); ++i) {
        ProductRow& row = table[i];
        row.selected = row.needs_update;
        if (!row.needs_update) continue;
        row.list_label = label_of(row);
        items.push_back({row.list_label, i});
    }
    return items;
}

QString install_folder(const ProductRow& row) {
    if (row.OBJECT == QLatin1String("Main") || row.OBJECT == QLatin1String("Child")) {
        const QString folder = product_install_dir(row.APP);
        // The vendor lists its shared and system components as children of
        // "SHARED" and "SYSTEM", which record no folder of their own: they live
        // where the product scan looks for them.
        if (!folder.isEmpty()) return folder;
        if (row.APP == QLatin1String("SHARED")) return platform::paths::shared_dir();
        if (row.APP == QLatin1String("SYSTEM")) return platform::paths::system_dir();
        return {};
    }
    if (row.OBJECT == QLatin1String("SHARED")) return platform::paths::shared_dir();
    if (row.OBJECT == QLatin1String("SYSTEM")) return platform::paths::system_dir();
    return {};
}

void scan_product(int step) {
    static const char* const keys[] = {"Tarvex", "Novarel", "Orlenda"};
    if (step < 1 || step > 3) return;
    const bool installed = is_installed(key_of(QLatin1String(keys[step - 1])));
    ProductsState& s = products();
    bool* flags[] = {&s.main_installed, &s.updater_key_installed, &s.second_product_installed};
    *flags[step - 1] = installed;
}

QString product_install_dir(const QString& app) {
    const QString folder = read_value(key_of(app), "install_dir");
    if (folder.isEmpty()) return {};
    const QFileInfo info(folder);
    if (QDir::isAbsolutePath(folder) && info.isDir()) return QDir::cleanPath(folder);
    platform::report(platform::Severity::warning,
                     QStringLiteral("install_dir of %1 is not an existing absolute folder: %2").arg(app, folder));
    return {};
}

}  // namespace novarel
