#include "mapped_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<MappedBytes> MappedBytes::Map(int fd, std::size_t length) {
    if (length == 0) return nullptr;
    // Writable but private: a view is an array its users may write, and
    // such a write must never reach the file. No swap is reserved for it,
    // as nothing writes in practice.
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_NORESERVE, fd, 0);
    if (base == MAP_FAILED) return nullptr;
    return std::shared_ptr<MappedBytes>(new MappedBytes(static_cast<std::uint8_t*>(base), length));
}

MappedBytes::~MappedBytes() {
    munmap(base_, length_);
}

LevelArray<std::uint8_t> MappedBytes::View(std::span<const std::uint8_t> part) {
    std::uint8_t* first = base_ + (part.data() - base_);
    return LevelArray<std::uint8_t>::View(first, part.size(), shared_from_this());
}

void MappedBytes::ReleaseBefore(const std::uint8_t* position) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t wholePages = static_cast<std::size_t>(position - base_) / page * page;
    if (wholePages > 0) madvise(base_, wholePages, MADV_DONTNEED);
}
