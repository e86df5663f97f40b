#pragma once
// A regular file mapped into memory. Its pages are read from the file only
// when first touched, so a part that is never read (a huge trailing block)
// costs neither time nor memory. The mapping is private: nothing is ever
// written to the file, and a write through a view stays in this process.
// Should another program cut the file short while it is mapped, a read of
// the pages past its new end faults (SIGBUS): the reader reads the chunks
// once, at once, and nothing in the viewer reads the trailing block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "level_array.h"

class MappedBytes : public std::enable_shared_from_this<MappedBytes> {
public:
    // The first `length` bytes of the open file `fd`; null when the system
    // cannot map it (the caller then reads it instead).
    static std::shared_ptr<MappedBytes> Map(int fd, std::size_t length);

    ~MappedBytes();
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;

    std::span<const std::uint8_t> Bytes() const { return {base_, length_}; }

    // `part` (inside Bytes()) as an array that keeps this mapping alive.
    LevelArray<std::uint8_t> View(std::span<const std::uint8_t> part);

    // Hands back the memory of the pages that lie wholly before `position`
    // (inside Bytes()); touched again, they are read again from the file.
    void ReleaseBefore(const std::uint8_t* position);

private:
    MappedBytes(std::uint8_t* base, std::size_t length) : base_(base), length_(length) {}

    std::uint8_t* base_;
    std::size_t length_;
};
