#pragma once
// The bytes of a level file, brought into memory for the reader: mapped
// where the system can, read into a buffer where it cannot. The file stays
// open while the image lives, so that a change made to it while it is
// read can be seen afterwards.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "level_array.h"
#include "mapped_bytes.h"

class LevelFileImage {
public:
    LevelFileImage() = default;
    ~LevelFileImage();
    LevelFileImage(const LevelFileImage&) = delete;
    LevelFileImage& operator=(const LevelFileImage&) = delete;

    // Opens the regular file at `path` and maps or reads it. False, with the
    // reason in words for the user, when it cannot be opened or is not a
    // regular file (a FIFO or a device is never opened for reading: that
    // could wait for ever).
    bool Open(const char* path, std::string* reason);

    std::span<const std::uint8_t> Bytes() const;
    // Set while the file is mapped; null when it was read.
    const std::shared_ptr<MappedBytes>& Mapping() const { return mapping_; }

    // What the system said of the file when it was opened: its size,
    // modification time, device and inode.
    const struct stat& Status() const { return opened_; }

    // True when the file is no longer as it was when opened: it was cut
    // short (a mapped read past its new end gave zeros), written to, or
    // replaced in place. What was read from it may then be anything.
    bool ChangedSinceOpened() const;

private:
    int descriptor_ = -1;
    struct stat opened_ {};
    std::shared_ptr<MappedBytes> mapping_;
    LevelArray<std::uint8_t> buffer_;
};
