/*
 * Turns hive constants and RegVariant values into what the platform's registry store takes, and
 * hands its status numbers back. Both writers go through write_value and differ only in whether a
 * missing key is created. Reads run the other way, from store data to a RegVariant. Nothing is
 * kept between calls.
 */
#include "common/mod_reg.h"

#include "platform/registry_store.h"

#include <QLocale>
#include <optional>

namespace common {
namespace {

namespace store = platform::registry;

// Anything but the three listed constants gives nothing, which the callers report as
// ERROR_INVALID_HANDLE without reaching the store.
std::optional<store::Hive> hive_of(quint32 hive) {
    switch (hive) {
    case HKEY_CLASSES_ROOT: return store::Hive::classes_root;
    case HKEY_CURRENT_USER: return store::Hive::current_user;
    case HKEY_LOCAL_MACHINE: return store::Hive::local_machine;
    default: return std::nullopt;
    }
}

// The value as the store keeps it, or nothing when it cannot be written as `type`.
std::optional<store::Data> data_for(long type, const RegVariant& value) {
    // Text cannot fail here: a number becomes its decimal digits and Empty becomes "".
    if (type == REG_SZ) return store::Data{store::ValueType::sz, value.to_text(), 0};
    bool ok = false;
    // Any type but REG_SZ is taken as a number from here on, so write_value must filter the types
    // first. " 12 " is stored as 12, "12a" gives nothing.
    const qint32 n = value.to_number(&ok);
    if (!ok) return std::nullopt;
    return store::Data{store::ValueType::dword, {}, n};
}

long write_value(const RegOpenKey& key, const QString& value_name, long type, const RegVariant& value,
                 bool create_missing_key) {
    // This comes before the hive check, so an unsupported type gives 0 even with an unknown hive.
    if (type != REG_SZ && type != REG_DWORD) return ERROR_SUCCESS;  // nothing written, as the callers expect
    const auto hive = hive_of(key.hive);
    if (!hive) return ERROR_INVALID_HANDLE;
    const auto data = data_for(type, value);
    if (!data) return store::invalid_parameter;
    return store::set_value(*hive, key.subkey, value_name, *data, create_missing_key);
}

}  // namespace

QString RegVariant::to_text() const {
    if (const auto* s = std::get_if<QString>(&v_)) return *s;
    if (const auto* n = std::get_if<qint32>(&v_)) return QString::number(*n);
    return {};
}

qint32 RegVariant::to_number(bool* ok) const {
    bool good = true;
    qint32 n = 0;
    // A blank text fails to parse, whereas Empty skips both branches and succeeds with 0.
    if (const auto* s = std::get_if<QString>(&v_)) n = QLocale::c().toInt(s->trimmed(), &good);
    else if (const auto* v = std::get_if<qint32>(&v_)) n = *v;
    if (ok) *ok = good;
    return good ? n : 0;
}

QString reg_text(const QString& value) {
    // Only one NUL goes: a text ending in two keeps the first.
    if (value.endsWith(QChar(u'\0'))) return value.left(value.size() - 1);
    return value;
}

QString reg_text(const RegVariant& value) { return reg_text(value.to_text()); }

long reg_create_key(quint32 hive, const QString& subkey) {
    const auto h = hive_of(hive);
    return h ? store::create_key(*h, subkey) : ERROR_INVALID_HANDLE;
}

long reg_delete_key(quint32 hive, const QString& subkey) {
    const auto h = hive_of(hive);
    return h ? store::delete_key(*h, subkey) : ERROR_INVALID_HANDLE;
}

long reg_delete_tree(quint32 hive, const QString& subkey) {
    const auto h = hive_of(hive);
    if (!h) return ERROR_INVALID_HANDLE;
    // One transaction removes the whole tree, so there is no subkey to retry on.
    const long status = store::delete_tree(*h, subkey);
    // The caller wants the key gone, so one that was never there counts as done.
    return status == store::not_found ? ERROR_SUCCESS : status;
}

long reg_set_value(const RegOpenKey& key, const QString& value_name, long type, const RegVariant& value) {
    return write_value(key, value_name, type, value, false);
}

long reg_query_value(const RegOpenKey& key, const QString& value_name, RegVariant& value) {
    const auto hive = hive_of(key.hive);
    if (!hive) return ERROR_INVALID_HANDLE;
    store::Data data;
    // The read goes into a local, so a failure leaves the caller's value as it was.
    const long status = store::query_value(*hive, key.subkey, value_name, &data);
    if (status != store::ok) return status;
    value = data.type == store::ValueType::dword ? RegVariant(data.number) : RegVariant(data.text);
    return ERROR_SUCCESS;
}

void reg_save_setting(quint32 hive, const QString& subkey, const QString& value_name, const RegVariant& value,
                      long type) {
    // A missing key is created: a value silently not stored (a user's language
    // choice asked again at every start) helps no caller.
    write_value(RegOpenKey{hive, subkey}, value_name, type, value, true);
}

RegVariant reg_get_setting(quint32 hive, const QString& subkey, const QString& value_name) {
    RegVariant value;
    // The status is dropped: after any failure, an unknown hive included, the value is still
    // Empty.
    reg_query_value(RegOpenKey{hive, subkey}, value_name, value);
    return value;
}

}  // namespace common
