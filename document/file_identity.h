// Which file a level was read from, as the system knew it when it was
// opened: enough to tell later whether the same file is opened again or
// has changed since.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace document {

struct FileIdentity {
    std::string path;  // as the user gave it
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // modification time, since the epoch
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // The same file (device and inode), of the same size and modification time.
    bool SameAs(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds;
    }
};

FileIdentity IdentityOf(const std::string& path, const struct stat& status);

}  // namespace document
