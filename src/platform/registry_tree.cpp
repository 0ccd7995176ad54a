#include "platform/registry_tree.h"

#include <algorithm>

namespace platform::registry {
namespace {

quint64 probes = 0;

}  // namespace

QString folded_name(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        char32_t c = name[i].unicode();
        qsizetype step = 1;
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            step = 2;
        }
        const char32_t f = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
        }
        i += step;
    }
    return out;
}

Key* Key::find_subkey(const QString& key_name) const {
    ++probes;
    const auto it = subkey_index_.constFind(folded_name(key_name));
    return it == subkey_index_.cend() ? nullptr : subkeys[*it].get();
}

Key& Key::subkey_or_create(const QString& key_name) {
    const QString folded = folded_name(key_name);
    ++probes;
    if (const auto it = subkey_index_.constFind(folded); it != subkey_index_.cend()) return *subkeys[*it];
    subkeys.push_back(std::make_unique<Key>());
    subkeys.back()->name = key_name;
    subkey_index_.insert(folded, subkeys.size() - 1);
    return *subkeys.back();
}

bool Key::remove_subkey(const QString& key_name) {
    ++probes;
    const auto it = subkey_index_.constFind(folded_name(key_name));
    if (it == subkey_index_.cend()) return false;
    subkeys.erase(subkeys.begin() + qsizetype(*it));
    // Positions after the removed one moved down; one removal rebuilds the index.
    subkey_index_.clear();
    for (size_t i = 0; i < subkeys.size(); ++i) subkey_index_.insert(folded_name(subkeys[i]->name), i);
    return true;
}

Value* Key::find_value(const QString& value_name) {
    ++probes;
    const auto it = value_index_.constFind(folded_name(value_name));
    return it == value_index_.cend() ? nullptr : &values[*it];
}

Value& Key::add_value(Value value) {
    value_index_.insert(folded_name(value.name), values.size());
    values.push_back(std::move(value));
    return values.back();
}

quint64 name_probes() { return probes; }

std::optional<QStringList> split_key_path(const QString& path) {
    if (path.isEmpty()) return QStringList{};
    const QStringList names = path.split(QLatin1Char('\\'));
    if (names.size() > max_key_depth) return std::nullopt;
    for (const QString& n : names)
        if (n.isEmpty() || n.size() > max_name_length) return std::nullopt;
    return names;
}

Key* find_key(Key& root, const QStringList& names) {
    Key* k = &root;
    for (const QString& n : names) {
        k = k->find_subkey(n);
        if (!k) return nullptr;
    }
    return k;
}

Key& find_or_create_key(Key& root, const QStringList& names) {
    Key* k = &root;
    for (const QString& n : names) k = &k->subkey_or_create(n);
    return *k;
}

}  // namespace platform::registry
