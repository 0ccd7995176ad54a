/*
 * Gives a test its own folder tree in a temporary directory, points environment variables at it,
 * and adds small helpers for files and pictures. The constructor makes the folders first, then
 * sets each variable through set(), which records the earlier value; the destructor plays that
 * record back.
 */
#include "support/test_env.h"

#include "platform/names.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace testing_support {

TestPlaces::TestPlaces() {
    QDir d(root());
    for (const char* sub : {"program", "appdata", "common", "registry", "home", "home/.config",
                            "home/.local/share", "home/.cache", "home/.local/state"})
        d.mkpath(sub);
    d.mkpath(shared_dir());
    d.mkpath(system_dir());
    set("HOME", home_dir());
    set("XDG_CONFIG_HOME", home_dir() + "/.config");
    set("XDG_DATA_HOME", home_dir() + "/.local/share");
    set("XDG_CACHE_HOME", home_dir() + "/.cache");
    set("XDG_STATE_HOME", home_dir() + "/.local/state");
    set("APPDATA", data_dir());
    set("TARVEX_PROGRAM_DIR", program_dir());
    set("ORLENDA_COMMON_FILES", common_files_dir());
    set("ORLENDA_SYSTEM_DIR", system_dir());
    set("ORLENDA_REGISTRY_DIR", registry_dir());
}

TestPlaces::~TestPlaces() {
    // This runs before dir_ is destroyed, so the variables are back before the folder goes. A
    // nullopt marks a variable that was unset, which is not the same as set but empty.
    for (const auto& [name, value] : saved_) {
        if (value) qputenv(name.constData(), *value);
        else qunsetenv(name.constData());
    }
}

QString TestPlaces::shared_dir() const { return common_files_dir() + "/" + platform::names::vendor_shared_folder; }
QString TestPlaces::system_dir() const { return common_files_dir() + "/" + platform::names::vendor_system_folder; }

void TestPlaces::set(const char* name, const QString& value) {
    // Only the first call for a name records the old value; a second would otherwise save this
    // object's own value as the original.
    if (!saved_.count(name)) {
        saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }
    qputenv(name, value.toUtf8());
}

QString TestPlaces::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = root() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(bytes);
    return path;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray read_all(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QString source_dir() { return QStringLiteral(TARVEX_SOURCE_DIR); }

QByteArray jpeg_bytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels.
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

}  // namespace testing_support
