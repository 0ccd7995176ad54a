#include "print/sized_picture.h"

#include <sys/mman.h>

namespace tarvex {

namespace {

struct Mapping {
    void* at = nullptr;
    size_t bytes = 0;
    std::function<void()> released;
};

void unmap(void* info) {
    auto* m = static_cast<Mapping*>(info);
    munmap(m->at, m->bytes);
    if (m->released) m->released();
    delete m;
}

}  // namespace

QImage sized_picture(QSize size, std::function<void()> released) {
    if (size.isEmpty()) return {};
    const qsizetype line = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(line) * size_t(size.height());
    // Read-only: a painter that wrote to it would fail loudly, not print black.
    void* at = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == MAP_FAILED) return {};
    return QImage(static_cast<const uchar*>(at), size.width(), size.height(), line, QImage::Format_RGB32, unmap,
                  new Mapping{at, bytes, std::move(released)});
}

}  // namespace tarvex
