/*
 * Fills a FileIdentity from a path and its stat result, including the device, inode, size and
 * nanosecond modification time that SameAs compares.
 */
#include "file_identity.h"

namespace document {

FileIdentity IdentityOf(const std::string& path, const struct stat& status) {
    FileIdentity identity;
    identity.path = path;
    identity.size = static_cast<std::uint64_t>(status.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    return identity;
}

}  // namespace document
