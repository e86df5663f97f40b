#pragma once
// A regular file mapped into memory. Its pages are read from the file only
// when first touched, so a part that is never read (a huge trailing block)
// costs neither time nor memory. The mapping is private: nothing is ever
// written to the file, and a write through a view stays in this process.
// Should another program cut the file short while it is mapped, a read of
// the pages past its new end would fault (SIGBUS) and end the process; a
// mapping made here is guarded instead: such a page reads as zeros, from
// whatever thread and at whatever time it is read, and the mapping notes
// that its file fell short (FellShort), so the reader can refuse the read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "level_array.h"

class MappedBytes : public std::enable_shared_from_this<MappedBytes> {
public:
    // The first `length` bytes of the open file `fd`; null when the system
    // cannot map it, or too many guarded mappings live at once (the caller
    // then reads it instead).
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

    // True once a read reached past the end of the file (it had shrunk
    // since it was mapped) and was given zeros.
    bool FellShort() const;

private:
    MappedBytes(std::uint8_t* base, std::size_t length, std::size_t guard)
        : base_(base), length_(length), guard_(guard) {}

    std::uint8_t* base_;
    std::size_t length_;
    std::size_t guard_;  // this mapping's place among the guarded ones
};
