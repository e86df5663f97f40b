/*
 * Opens a level file as a LevelFileImage and reads it through ReadLevelImage, passing the mapping
 * so that parts of the record can stay views of it. After reading, whether or not it succeeded,
 * the file is checked for change, and a changed file's refusal replaces every other problem.
 */
#include "load_level_file.h"

#include <new>
#include <string>

#include "read_level_image.h"

namespace {

ReadResult Refuse(ProblemList& problems, std::string reason) {
    problems.Add(reason);
    return ReadResult::Refused(std::move(reason));
}

// Whatever the reading found, a file that changed under it was not read.
ReadResult RefuseIfChanged(const char* path, const LevelFileImage& file, ProblemList& problems) {
    if (!file.ChangedSinceOpened()) return ReadResult::Read();
    // Earlier problems came from bytes that may be anything, so they are dropped and only the
    // change is reported.
    problems.Clear();
    return Refuse(problems, "Cannot open \"" + std::string(path) + "\": the file changed while it was being read.");
}

}  // namespace

int LoadLevelFile(const char* path, trLevel* level) {
    return LoadLevelFile(path, level, ProblemList::Discarded());
}

int LoadLevelFile(const char* path, trLevel* level, ProblemList& problems) {
    problems.Clear();
    if (path == nullptr) {
        problems.Add("No file was given to open.");
        return 0;
    }
    LevelFileImage file;
    std::string reason;
    if (!file.Open(path, &reason)) {
        problems.Add("Cannot open \"" + std::string(path) + "\": " + reason + ".");
        return 0;
    }
    // Any refused read gives 0 here, including one of a file that changed.
    return LoadOpenedLevelFile(path, file, level, problems) ? 1 : 0;
}

ReadResult LoadOpenedLevelFile(const char* path, const LevelFileImage& file, trLevel* level, ProblemList& problems) {
    problems.Clear();
    try {
        const ReadResult read = ReadLevelImage(LevelImage{file.Bytes(), file.Mapping()}, *level, problems);
        if (!read) {
            // A change is reported before the not-a-level reason, since the bytes seen may not be
            // the file's.
            if (ReadResult changed = RefuseIfChanged(path, file, problems); !changed) return changed;
            return Refuse(problems,
                          "Cannot open \"" + std::string(path) + "\": it is not a .tr4 level (" + read.Reason() + ").");
        }
    } catch (const std::bad_alloc&) {
        problems.Add("Cannot open \"" + std::string(path) +
                     "\": it claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return RefuseIfChanged(path, file, problems);
}
