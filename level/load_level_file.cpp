#include "load_level_file.h"

#include <new>
#include <string>

#include "level_file_image.h"
#include "read_level_image.h"

int LoadLevelFile(const char* path, trLevel* level, ProblemList* problems) {
    if (problems != nullptr) problems->Clear();
    if (path == nullptr) {
        if (problems != nullptr) problems->Add("No file was given to open.");
        return 0;
    }

    try {
        LevelFileImage file;
        std::string reason;
        if (!file.Open(path, &reason)) {
            if (problems != nullptr) problems->Add("Cannot open \"" + std::string(path) + "\": " + reason + ".");
            return 0;
        }
        std::string notALevel;
        if (!ReadLevelImage(LevelImage{file.Bytes(), file.Mapping()}, level, problems, &notALevel)) {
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
    return 1;
}
