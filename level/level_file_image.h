#pragma once
// The bytes of a level file, brought into memory for the reader: mapped
// where the system can, read into a buffer where it cannot.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "level_array.h"
#include "mapped_bytes.h"

class LevelFileImage {
public:
    // Opens the regular file at `path` and maps or reads it. False, with the
    // reason in words for the user, when it cannot be opened or is not a
    // regular file (a FIFO or a device is never opened for reading: that
    // could wait for ever).
    bool Open(const char* path, std::string* reason);

    std::span<const std::uint8_t> Bytes() const;
    // Set while the file is mapped; null when it was read.
    const std::shared_ptr<MappedBytes>& Mapping() const { return mapping_; }

private:
    std::shared_ptr<MappedBytes> mapping_;
    LevelArray<std::uint8_t> buffer_;
};
