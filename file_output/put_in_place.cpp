#include "file_output/put_in_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "file_output/hidden_name.h"

namespace file_output {

namespace {

// How a destination took its new file, so that it can be undone.
enum class Took {
    kExchanged,  // the old file now lies under the temporary name
    kBackedUp,   // the old file lies under `backup` (a hard link made first)
    kNew,        // nothing stood there
};

struct Taken {
    Took how;
    std::string backup;
};

bool Exchange(const std::string& first, const std::string& second) {
    return renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0;
}

// The old file at `destination` linked under a free hidden name beside
// it, which it returns; empty when it cannot be.
std::string BackUp(const std::string& destination) {
    const std::string folder = FolderOf(destination);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string backup = HiddenNameIn(folder);
        // link() does not follow a symbolic link: the link itself is kept.
        if (link(destination.c_str(), backup.c_str()) == 0) return backup;
        if (errno != EEXIST) return {};
    }
    return {};
}

// Puts `placement`'s new file in place; false, with errno set, when it
// cannot.
bool Take(const Placement& placement, Taken* taken) {
    struct stat existing {};
    if (lstat(placement.destination.c_str(), &existing) != 0) {
        if (errno != ENOENT) return false;
        // Never over a file that came since: it would be lost.
        if (renameat2(AT_FDCWD, placement.temporary.c_str(), AT_FDCWD, placement.destination.c_str(),
                      RENAME_NOREPLACE) == 0) {
            *taken = {Took::kNew, {}};
            return true;
        }
        if (errno != EINVAL) return false;
        if (rename(placement.temporary.c_str(), placement.destination.c_str()) != 0) return false;
        *taken = {Took::kNew, {}};
        return true;
    }
    if (!S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode)) {
        errno = S_ISDIR(existing.st_mode) ? EISDIR : EEXIST;
        return false;
    }
    if (Exchange(placement.temporary, placement.destination)) {
        *taken = {Took::kExchanged, {}};
        return true;
    }
    if (errno != EINVAL) return false;
    // A file system that cannot exchange two names: the old file is kept
    // under a second name of its own until the new one is in place.
    std::string backup = BackUp(placement.destination);
    if (backup.empty()) return false;
    if (rename(placement.temporary.c_str(), placement.destination.c_str()) != 0) {
        const int reason = errno;
        unlink(backup.c_str());
        errno = reason;
        return false;
    }
    *taken = {Took::kBackedUp, std::move(backup)};
    return true;
}

void Undo(const Placement& placement, const Taken& taken) {
    switch (taken.how) {
        case Took::kExchanged:
            Exchange(placement.temporary, placement.destination);
            break;
        case Took::kBackedUp:
            // The new file goes with its name.
            rename(taken.backup.c_str(), placement.destination.c_str());
            break;
        case Took::kNew:
            rename(placement.destination.c_str(), placement.temporary.c_str());
            break;
    }
}

void LetOldGo(const Placement& placement, const Taken& taken) {
    if (taken.how == Took::kExchanged) unlink(placement.temporary.c_str());
    if (taken.how == Took::kBackedUp) unlink(taken.backup.c_str());
}

}  // namespace

bool PutInPlace(std::span<const Placement> placements, std::string* error) {
    std::vector<Taken> taken;
    taken.reserve(placements.size());
    for (const Placement& placement : placements) {
        Taken one;
        if (!Take(placement, &one)) {
            *error = "cannot put \"" + placement.destination + "\" in place: " + std::strerror(errno);
            for (std::size_t i = taken.size(); i-- > 0;) Undo(placements[i], taken[i]);
            return false;
        }
        taken.push_back(std::move(one));
    }
    for (std::size_t i = 0; i < taken.size(); ++i) LetOldGo(placements[i], taken[i]);
    return true;
}

std::string WhyNotReplaceable(const std::string& path) {
    struct stat existing {};
    if (lstat(path.c_str(), &existing) != 0) return {};
    const mode_t mode = existing.st_mode;
    if (S_ISREG(mode) || S_ISLNK(mode)) return {};
    if (S_ISDIR(mode)) return "it is a directory";
    const char* kind = S_ISFIFO(mode)   ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "a special file";
    return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace file_output
