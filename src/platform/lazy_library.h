#pragma once
#include <QString>
#include <QStringList>

#include <mutex>

// A shared library opened the first time something of it is needed, so the
// program does not pay at start-up for libraries (and their dependencies) that
// most runs never use. A library that cannot be opened is reported once.
namespace platform {

class LazyLibrary {
public:
    // `files`: the file names or paths to try, in order.
    LazyLibrary(QString what, QStringList files);
    ~LazyLibrary();
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Opens the library on the first call; false when none of the files opens.
    bool open();
    // The address of `name`, or nullptr (reported) when the library or the symbol is missing.
    void* symbol(const char* name);
    // `slot` := symbol(name) as the entry point's own type.
    template <typename F>
    void resolve(F& slot, const char* name) {
        slot = reinterpret_cast<F>(symbol(name));
    }

private:
    QString what_;
    QStringList files_;
    std::once_flag once_;
    void* handle_ = nullptr;
};

}  // namespace platform
