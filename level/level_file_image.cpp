#include "level_file_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Why a file of this type is no level file; nothing for a regular file.
std::string NotARegularFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISFIFO(mode)   ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace

LevelFileImage::~LevelFileImage() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool LevelFileImage::Open(const char* path, std::string* reason) {
    // Only a regular file is opened: opening a FIFO blocks until a writer
    // comes, and a device may never end.
    struct stat info;
    if (stat(path, &info) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    *reason = NotARegularFile(info.st_mode);
    if (!reason->empty()) return false;
    // Without blocking, in case the path was replaced since.
    descriptor_ = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor_ < 0 || fstat(descriptor_, &info) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    *reason = NotARegularFile(info.st_mode);
    if (!reason->empty()) return false;
    opened_ = info;
    const auto length = static_cast<std::size_t>(info.st_size);
    mapping_ = MappedBytes::Map(descriptor_, length);
    if (mapping_ || length == 0) return true;

    // Where mapping fails, the whole file is read.
    buffer_ = LevelArray<std::uint8_t>::Uninitialized(length);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = read(descriptor_, buffer_.data() + got, length - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = std::strerror(errno);
            return false;
        }
        if (n == 0) break;  // the file shrank since it was measured
        got += static_cast<std::size_t>(n);
    }
    if (got < length) {
        LevelArray<std::uint8_t> whole = LevelArray<std::uint8_t>::Uninitialized(got);
        if (got > 0) std::memcpy(whole.data(), buffer_.data(), got);
        buffer_ = std::move(whole);
    }
    return true;
}

std::span<const std::uint8_t> LevelFileImage::Bytes() const {
    if (mapping_) return mapping_->Bytes();
    return {buffer_.data(), buffer_.size()};
}

bool LevelFileImage::ChangedSinceOpened() const {
    if (descriptor_ < 0) return false;
    if (mapping_ && mapping_->FellShort()) return true;
    struct stat now;
    if (fstat(descriptor_, &now) != 0) return true;
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return now.st_size != opened_.st_size || !same(now.st_mtim, opened_.st_mtim) || !same(now.st_ctim, opened_.st_ctim);
}
