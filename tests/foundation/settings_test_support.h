#pragma once
#include "foundation/mod_secure.h"
#include "foundation/mod_settings.h"

#include <QStringList>
#include <vector>

// A fresh settings record and store for one test, with a cover-language table
// of its own standing in for the languages module.
class SettingsSandbox : public tarvex::CoverLanguageFlags {
public:
    explicit SettingsSandbox(std::vector<tarvex::LanguageFlag> rows = {{"English", "False"}, {"German", "False"}})
        : rows_(std::move(rows)), installed_(*this) {
        tarvex::reset_secure_state();
        tarvex::reset_program_settings();
        tarvex::settings_record_state().hooks.today = [] { return QDate(2026, 3, 14); };
    }
    std::vector<tarvex::LanguageFlag> language_filter() override { return rows_; }
    void set_language_flag(int row, const QString& flag) override { rows_[size_t(row)].flag = flag; }
    bool ensure_language_selected() override {
        ++ensure_calls;
        for (const auto& r : rows_)
            if (r.flag == "True") return true;
        for (auto& r : rows_)
            if (r.name == "English") {
                r.flag = "True";
                tarvex::program_settings().English = true;
                return true;
            }
        return false;
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    std::vector<tarvex::LanguageFlag>& rows() { return rows_; }
    int ensure_calls = 0;

private:
    std::vector<tarvex::LanguageFlag> rows_;
    tarvex::CoverLanguageFlagsScope installed_;
};

// `plain` enciphered as settings.dat holds it.
inline QByteArray enciphered_settings(const QByteArray& plain) {
    tarvex::clsBlowfish c;
    QByteArray bytes = plain;
    c.EncryptByte(bytes, QString::fromLatin1(tarvex::settings_key));
    return bytes;
}

// Lines joined with CR LF after each, as the settings text has them.
inline QString crlf_lines(const QStringList& lines) {
    QString out;
    for (const QString& l : lines) out += l + "\r\n";
    return out;
}
