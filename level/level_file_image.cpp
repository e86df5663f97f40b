#include "level_file_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool LevelFileImage::Open(const char* path, std::string* reason) {
    const Descriptor file(open(path, O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (file.get() < 0 || fstat(file.get(), &info) != 0) {
        *reason = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        *reason = std::strerror(EISDIR);
        return false;
    }
    bytes_ = LevelArray<std::uint8_t>(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes_.size()) {
        const ssize_t n = read(file.get(), bytes_.data() + got, bytes_.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = std::strerror(errno);
            return false;
        }
        if (n == 0) break;  // the file shrank since it was measured
        got += static_cast<std::size_t>(n);
    }
    if (got < bytes_.size()) {
        LevelArray<std::uint8_t> whole(got);
        if (got > 0) std::memcpy(whole.data(), bytes_.data(), got);
        bytes_ = std::move(whole);
    }
    return true;
}
