#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace testing_support {

// Fresh folders for every place the program uses (program, data, common files,
// shared, system, registry, home and XDG folders). The environment is restored
// when the object goes away, so tests never touch the real home folder.
class TestPlaces {
public:
    TestPlaces();
    ~TestPlaces();
    TestPlaces(const TestPlaces&) = delete;
    TestPlaces& operator=(const TestPlaces&) = delete;

    QString root() const { return dir_.path(); }
    QString program_dir() const { return root() + "/program"; }
    QString data_dir() const { return root() + "/appdata"; }
    QString common_files_dir() const { return root() + "/common"; }
    QString shared_dir() const;
    QString system_dir() const;
    QString registry_dir() const { return root() + "/registry"; }
    QString home_dir() const { return root() + "/home"; }

    // Writes a file under root() (folders created); returns its full path.
    QString write(const QString& relative, const QByteArray& bytes) const;

private:
    void set(const char* name, const QString& value);
    QTemporaryDir dir_;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

QByteArray read_all(const QString& path);
// A plain picture of `width` x `height` pixels as a whole JPEG file.
QByteArray jpeg_bytes(int width, int height);

// Where the source tree is (for shipped data files and committed fixtures).
QString source_dir();

}  // namespace testing_support
