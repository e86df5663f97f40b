#include "load_level_file.h"

#include <new>
#include <string>

#include "read_level_image.h"

namespace {

// Whatever the reading found, a file that changed under it was not read.
int RefuseIfChanged(const char* path, const LevelFileImage& file, int opened, ProblemList* problems) {
    if (!file.ChangedSinceOpened()) return opened;
    if (problems != nullptr) {
        problems->Clear();
        problems->Add("Cannot open \"" + std::string(path) + "\": the file changed while it was being read.");
    }
    return 0;
}

}  // namespace

int LoadLevelFile(const char* path, trLevel* level, ProblemList* problems) {
    if (problems != nullptr) problems->Clear();
    if (path == nullptr) {
        if (problems != nullptr) problems->Add("No file was given to open.");
        return 0;
    }
    LevelFileImage file;
    std::string reason;
    if (!file.Open(path, &reason)) {
        if (problems != nullptr) problems->Add("Cannot open \"" + std::string(path) + "\": " + reason + ".");
        return 0;
    }
    return LoadOpenedLevelFile(path, file, level, problems);
}

int LoadOpenedLevelFile(const char* path, const LevelFileImage& file, trLevel* level, ProblemList* problems) {
    if (problems != nullptr) problems->Clear();
    try {
        std::string notALevel;
        if (!ReadLevelImage(LevelImage{file.Bytes(), file.Mapping()}, level, problems, &notALevel)) {
            if (RefuseIfChanged(path, file, 1, problems) == 0) return 0;
            if (problems != nullptr)
                problems->Add("Cannot open \"" + std::string(path) + "\": it is not a .tr4 level (" + notALevel + ").");
            return 0;
        }
    } catch (const std::bad_alloc&) {
        if (problems != nullptr)
            problems->Add("Cannot open \"" + std::string(path) +
                          "\": it claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return RefuseIfChanged(path, file, 1, problems);
}
