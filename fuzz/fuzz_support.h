#pragma once
// Shared set-up of the fuzz targets: one private set of program places for the
// whole run (on a memory file system when there is one, since some parsers are
// reached through files), a Qt core application, and small helpers.
#include "foundation/mod_settings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz_support {

class Places {
public:
    Places() {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tarvex-fuzz-XXXXXX"));
        QDir d(root());
        for (const char* sub : {"program", "appdata", "common/Orlenda Shared", "common/Orlenda System", "registry",
                                "home/.config", "home/.local/share", "home/.cache"})
            d.mkpath(QString::fromLatin1(sub));
        set("HOME", "home");
        set("XDG_CONFIG_HOME", "home/.config");
        set("XDG_DATA_HOME", "home/.local/share");
        set("XDG_CACHE_HOME", "home/.cache");
        set("APPDATA", "appdata");
        set("TARVEX_PROGRAM_DIR", "program");
        set("ORLENDA_COMMON_FILES", "common");
        set("ORLENDA_SYSTEM_DIR", "common/Orlenda System");
        set("ORLENDA_REGISTRY_DIR", "registry");
    }
    QString root() const { return dir_->path(); }
    QString path(const char* relative) const { return root() + QLatin1Char('/') + QLatin1String(relative); }
    // Replaces the file under root() with `bytes`.
    QString write(const char* relative, const QByteArray& bytes) const {
        const QString p = path(relative);
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(bytes);
        return p;
    }

private:
    void set(const char* name, const char* relative) { qputenv(name, path(relative).toUtf8()); }
    std::unique_ptr<QTemporaryDir> dir_;
};

// The places and a core application, made once on first use.
inline const Places& places() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const auto* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    static const Places p;
    return p;
}

inline QByteArray bytes_of(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken property: say what and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "property broken: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// A cover-language table of a few rows standing in for the languages module.
class LanguageFlags final : public tarvex::CoverLanguageFlags {
public:
    std::vector<tarvex::LanguageFlag> rows{{"English", "False"}, {"German", "False"}, {"Fran\u00e7ais", "False"}};
    std::vector<tarvex::LanguageFlag> language_filter() override { return rows; }
    void set_language_flag(int row, const QString& flag) override { rows[size_t(row)].flag = flag; }
    // As the languages module does: no cover language on means English.
    bool ensure_language_selected() override {
        for (const auto& r : rows)
            if (r.flag == QLatin1String("True")) return true;
        rows[0].flag = QStringLiteral("True");
        tarvex::program_settings().English = true;
        return true;
    }
};

}  // namespace fuzz_support
