#include "file_output/replacing_file.h"

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "file_output/hidden_name.h"
#include "file_output/put_in_place.h"

namespace file_output {
namespace {

// How much of a file is written before it is handed to the disk.
constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;

std::string SystemReason(int code) {
    return std::strerror(code);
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

// Tries `make` on short hidden names of the form ".tr4scope-XXXXXXXX" in
// `folder` (the same length whatever the destination's name) until one is
// not taken. Returns what `make` returned, with the name in `made`; -1,
// with the reason in `error`, when `make` fails otherwise or every try
// finds its name taken.
int CreateFreeName(const std::string& folder, const std::function<int(const std::string&)>& make, std::string* made,
                   std::string* error) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string candidate = HiddenNameIn(folder);
        const int result = make(candidate);
        if (result >= 0) {
            *made = candidate;
            return result;
        }
        if (errno != EEXIST) {
            *error = "cannot create a file in \"" + folder + "\": " + SystemReason(errno);
            return -1;
        }
    }
    *error = "cannot find a free temporary name in \"" + folder + "\"";
    return -1;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path, Replacing replacing) : path_(std::move(path)), replacing_(replacing) {}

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
    struct stat existing {};
    bool exists = false;
    if (replacing_ == Replacing::kTheNameOnly) {
        destination_ = path_;
        if (const std::string why = WhyNotReplaceable(path_); !why.empty()) {
            *error = why;
            return false;
        }
        // A link's target lends nothing: the new file takes the link's place.
        exists = lstat(destination_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    } else {
        destination_ = ResolveLinks(path_);
        exists = stat(destination_.c_str(), &existing) == 0;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        descriptor_ = open(destination_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor_ < 0) {
            *error = SystemReason(errno);
            return false;
        }
        inPlace_ = true;
        return true;
    }

    // Unnamed, in the destination's folder, so that the rename stays within
    // one file system and a write cut short (a crash, a size limit that
    // kills) leaves nothing behind. Where the file system cannot make an
    // unnamed file, a short hidden name of its own stands in. The mode 0666
    // lets the umask decide, as for any new file.
    const std::string folder = FolderOf(destination_);
    descriptor_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        *error = "cannot create a file in \"" + folder + "\": " + SystemReason(errno);
        return false;
    }
    unnamed_ = descriptor_ >= 0;
    if (descriptor_ < 0) {
        const int made = CreateFreeName(
            folder,
            [](const std::string& name) { return open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666); },
            &temporary_, error);
        if (made < 0) return false;
        descriptor_ = made;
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
    written_ += size;
    // A large file is handed to the disk as it grows, so that the flush
    // before the rename finds little left to write.
    if (!inPlace_ && written_ - writingBack_ >= kWriteBackStep) {
        sync_file_range(descriptor_, static_cast<off_t>(writingBack_), static_cast<off_t>(written_ - writingBack_),
                        SYNC_FILE_RANGE_WRITE);
        writingBack_ = written_;
    }
    return true;
}

bool ReplacingFile::ReadAt(std::uint64_t offset, void* into, std::size_t size, std::size_t* got, std::string* error) {
    *got = 0;
    if (descriptor_ < 0 || inPlace_) {
        *error = "the file cannot be read back";
        return false;
    }
    for (;;) {
        const ssize_t count = pread(descriptor_, into, size, static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            *error = SystemReason(errno);
            return false;
        }
        *got = static_cast<std::size_t>(count);
        return true;
    }
}

bool ReplacingFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size, std::string* error) {
    if (descriptor_ < 0 || inPlace_ || offset > written_ || size > written_ - offset) {
        *error = "the file cannot be written there";
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count =
            pwrite(descriptor_, bytes + written, size - written, static_cast<off_t>(offset + written));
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

bool ReplacingFile::WriteBack() const {
    if (descriptor_ < 0 || inPlace_) return true;
    return sync_file_range(descriptor_, 0, 0,
                           SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) == 0;
}

std::size_t ReplacingFile::InsertUnit() const {
    struct stat status {};
    if (descriptor_ < 0 || inPlace_ || fstat(descriptor_, &status) != 0 || status.st_blksize <= 0) return 0;
    return static_cast<std::size_t>(status.st_blksize);
}

ReplacingFile::Insertion ReplacingFile::InsertAtStart(std::span<const std::string_view> pieces, std::string* error) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    const std::size_t unit = InsertUnit();
    if (unit == 0 || size == 0 || size % unit != 0) return Insertion::kUnsupported;
    // The blocks already written are moved along by the file system: no
    // byte of them is copied.
    if (fallocate(descriptor_, FALLOC_FL_INSERT_RANGE, 0, static_cast<off_t>(size)) != 0) {
        if (errno == EOPNOTSUPP || errno == EINVAL) return Insertion::kUnsupported;
        *error = SystemReason(errno);
        Discard();
        return Insertion::kFailed;
    }
    std::size_t at = 0;
    for (const std::string_view piece : pieces) {
        std::size_t done = 0;
        while (done < piece.size()) {
            const ssize_t count =
                pwrite(descriptor_, piece.data() + done, piece.size() - done, static_cast<off_t>(at + done));
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) {
                *error = count < 0 ? SystemReason(errno) : "the device took no more bytes";
                Discard();
                return Insertion::kFailed;
            }
            done += static_cast<std::size_t>(count);
        }
        at += piece.size();
    }
    // The file's offset stayed where the bytes written so far ended, now
    // `size` short of the end.
    if (lseek(descriptor_, 0, SEEK_END) < 0) {
        *error = SystemReason(errno);
        Discard();
        return Insertion::kFailed;
    }
    written_ += size;
    writingBack_ += size;
    return Insertion::kDone;
}

bool ReplacingFile::Commit(std::string* error) {
    if (descriptor_ < 0) {
        *error = "the file is not open";
        return false;
    }
    // On the disk before the rename: after a crash the old file or the
    // whole new one is found, never an empty one.
    if (!inPlace_ && fsync(descriptor_) != 0) {
        *error = SystemReason(errno);
        Discard();
        return false;
    }
    // An unnamed file gets a name only now, whole; it is renamed at once.
    if (unnamed_ && !NameUnnamedFile(error)) {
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
    if (replacing_ == Replacing::kWhatItNames && !temporary_.empty() &&
        rename(temporary_.c_str(), destination_.c_str()) != 0) {
        *error = "cannot put the file in place: " + SystemReason(errno);
        Discard();
        return false;
    }
    if (replacing_ == Replacing::kTheNameOnly) {
        const Placement placement{temporary_, destination_};
        if (!PutInPlace({&placement, 1}, error)) {
            Discard();
            return false;
        }
    }
    temporary_.clear();
    committed_ = true;
    return true;
}

bool ReplacingFile::Flush(std::string* error) {
    if (descriptor_ < 0 || inPlace_) {
        *error = "the file is not open";
        return false;
    }
    if (fsync(descriptor_) == 0) return true;
    *error = SystemReason(errno);
    Discard();
    return false;
}

bool ReplacingFile::Close(std::string* error) {
    if (descriptor_ < 0 || inPlace_) {
        *error = "the file is not open";
        return false;
    }
    if (unnamed_ && !NameUnnamedFile(error)) {
        Discard();
        return false;
    }
    unnamed_ = false;
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0 && errno != EINTR) {
        *error = SystemReason(errno);
        Discard();
        return false;
    }
    return true;
}

void ReplacingFile::Placed() {
    temporary_.clear();
    committed_ = true;
}

bool ReplacingFile::NameUnnamedFile(std::string* error) {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    const int descriptor = descriptor_;
    const int linked = CreateFreeName(
        FolderOf(destination_),
        [&](const std::string& name) {
            // Through /proc, which any user may do; without /proc, by the
            // descriptor itself, which needs more rights.
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
            if (errno == EEXIST) return -1;
            if (linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
            return -1;
        },
        &temporary_, error);
    return linked >= 0;
}

bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    ReplacingFile file(path);
    return file.Open(error) && file.Write(bytes.data(), bytes.size(), error) && file.Commit(error);
}

}  // namespace file_output
