#pragma once
#include <QString>
#include <variant>

// Registry operations shared by both programs, over the platform's registry
// store. Nothing here shows a message or throws: failures show as a status, an
// Empty value or a value not written.
namespace common {

inline constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
inline constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr long REG_SZ = 1;
inline constexpr long REG_DWORD = 4;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_INVALID_HANDLE = 6;  // a hive constant that names no hive

// A value passed in or out: Empty, a text or a 32-bit number (a Long).
class RegVariant {
public:
    RegVariant() = default;
    RegVariant(const QString& text) : v_(text) {}
    RegVariant(const char* text) : v_(QString::fromUtf8(text)) {}
    RegVariant(qint32 number) : v_(number) {}

    bool is_empty() const { return std::holds_alternative<std::monostate>(v_); }
    bool is_text() const { return std::holds_alternative<QString>(v_); }
    bool is_number() const { return std::holds_alternative<qint32>(v_); }

    // Empty gives "", a number its decimal text.
    QString to_text() const;
    // Empty gives 0; a text must be a whole number in range (optionally
    // with blanks around it), else `ok` is false.
    qint32 to_number(bool* ok = nullptr) const;

    // As the callers compare: Empty equals the empty text.
    friend bool operator==(const RegVariant& a, const QString& b) { return a.to_text() == b; }
    friend bool operator==(const RegVariant& a, const RegVariant& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, QString, qint32> v_;
};

// What stands in for an open key handle: the hive and the key path.
struct RegOpenKey {
    quint32 hive = 0;
    QString subkey;
};

// Text values come back as stored. Every reader takes a text through this
// helper, which drops one trailing NUL only when one is there (another writer
// may have stored one); a real last character is never cut.
QString reg_text(const RegVariant& value);
QString reg_text(const QString& value);

// Creates every missing key on the path; an existing key stays unchanged.
long reg_create_key(quint32 hive, const QString& subkey);
// Deletes the key; a key that still has subkeys is not deleted.
long reg_delete_key(quint32 hive, const QString& subkey);
// Deletes the key with all its subkeys; a missing key is fine (ERROR_SUCCESS).
long reg_delete_tree(quint32 hive, const QString& subkey);
// Writes a REG_SZ (1) or REG_DWORD (4) value into an existing key; any other
// type writes nothing and gives 0.
long reg_set_value(const RegOpenKey& key, const QString& value_name, long type, const RegVariant& value);
// Reads one value; on failure `value` is left untouched and the status tells why.
long reg_query_value(const RegOpenKey& key, const QString& value_name, RegVariant& value);
// Writes one value, creating the key when it is missing.
void reg_save_setting(quint32 hive, const QString& subkey, const QString& value_name, const RegVariant& value,
                      long type);
// The value, or Empty when the key or the value is missing.
RegVariant reg_get_setting(quint32 hive, const QString& subkey, const QString& value_name);

}  // namespace common
