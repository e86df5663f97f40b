#include "file_output/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

namespace file_output {
namespace {

std::string SystemReason(int code) {
    return std::strerror(code);
}

// The folder a file lies in, as a path that can be joined with a name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link leads to; the path itself for anything else,
// and for a link that leads nowhere (it is then replaced by the file).
std::string ResolveLinks(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_) Discard();
}

void ReplacingFile::Discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplacingFile::Open(std::string* error) {
    destination_ = ResolveLinks(path_);
    struct stat existing {};
    const bool exists = stat(destination_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        descriptor_ = open(destination_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor_ < 0) {
            *error = SystemReason(errno);
            return false;
        }
        return true;
    }

    // A name of its own beside the destination, so the rename stays within
    // one file system; hidden, so a half-written file is not mistaken for
    // a result. The mode 0666 lets the umask decide, as for any new file.
    const std::string folder = FolderOf(destination_);
    const std::string stem = folder + "/." + NameOf(destination_) + ".tr4scope-";
    std::random_device entropy;
    std::uniform_int_distribution<unsigned long> pick(0, 0xFFFFFFFFul);
    for (int attempt = 0; attempt < 64 && descriptor_ < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08lx", pick(entropy));
        const std::string candidate = stem + suffix;
        descriptor_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            temporary_ = candidate;
        } else if (errno != EEXIST) {
            *error = "cannot create a file in \"" + folder + "\": " + SystemReason(errno);
            return false;
        }
    }
    if (descriptor_ < 0) {
        *error = "cannot find a free temporary name in \"" + folder + "\"";
        return false;
    }
    if (exists && fchmod(descriptor_, existing.st_mode & 07777) != 0) {
        *error = SystemReason(errno);
        Discard();
        return false;
    }
    return true;
}

bool ReplacingFile::Write(const void* data, std::size_t size, std::string* error) {
    if (descriptor_ < 0) {
        *error = "the file is not open";
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = write(descriptor_, bytes + written, size - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            *error = count < 0 ? SystemReason(errno) : "the device took no more bytes";
            Discard();
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool ReplacingFile::Commit(std::string* error) {
    if (descriptor_ < 0) {
        *error = "the file is not open";
        return false;
    }
    // On the disk before the rename: after a crash the old file or the
    // whole new one is found, never an empty one.
    if (!temporary_.empty() && fsync(descriptor_) != 0) {
        *error = SystemReason(errno);
        Discard();
        return false;
    }
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0 && errno != EINTR) {
        *error = SystemReason(errno);
        Discard();
        return false;
    }
    if (!temporary_.empty() && rename(temporary_.c_str(), destination_.c_str()) != 0) {
        *error = "cannot put the file in place: " + SystemReason(errno);
        Discard();
        return false;
    }
    temporary_.clear();
    committed_ = true;
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    ReplacingFile file(path);
    return file.Open(error) && file.Write(bytes.data(), bytes.size(), error) && file.Commit(error);
}

}  // namespace file_output
