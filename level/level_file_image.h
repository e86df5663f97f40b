#pragma once
// The bytes of a level file, brought into memory for the reader.
#include <cstdint>
#include <span>
#include <string>

#include "level_array.h"

class LevelFileImage {
public:
    // Reads the whole file at `path`. False, with the reason in words for
    // the user, when it cannot be opened or read as a file.
    bool Open(const char* path, std::string* reason);

    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), bytes_.size()}; }

private:
    LevelArray<std::uint8_t> bytes_;
};
