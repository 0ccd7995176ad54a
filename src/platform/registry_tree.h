#pragma once
#include "platform/registry_store.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The in-memory form of one hive: a tree of keys, each with its values.
// Lookups ignore case; the first spelling of a name is kept.
namespace platform::registry {

inline constexpr int max_name_length = 255;  // longest key name, as on Windows
inline constexpr int max_key_depth = 512;    // deepest key path, as on Windows

struct Value {
    QString name;
    Data data;
};

// Subkeys and values stay in the order they were added (the file keeps it);
// an index by case-folded name finds each in constant time, so a hive of many
// thousand entries reads in time proportional to its size. Add and remove
// only through the member functions, which keep the index.
struct Key {
    QString name;
    std::vector<Value> values;
    std::vector<std::unique_ptr<Key>> subkeys;

    Key* find_subkey(const QString& key_name) const;
    Key& subkey_or_create(const QString& key_name);
    bool remove_subkey(const QString& key_name);
    Value* find_value(const QString& value_name);
    // Adds a value; the caller has made sure none of that name is there.
    Value& add_value(Value value);

private:
    QHash<QString, size_t> subkey_index_;
    QHash<QString, size_t> value_index_;
};

// The form under which names compare: each character case-folded on its own,
// so two names are the same name exactly when their folded forms are equal.
QString folded_name(const QString& name);

// The names of a key path, or nothing when the path is malformed (an empty
// name between separators, a name longer than max_name_length, deeper than
// max_key_depth). The empty path is the hive's root and gives an empty list.
std::optional<QStringList> split_key_path(const QString& path);

Key* find_key(Key& root, const QStringList& names);
Key& find_or_create_key(Key& root, const QStringList& names);
// Names looked at by lookups since the start, for checks of how the work grows.
quint64 name_probes();

}  // namespace platform::registry
