#include "viewed_level.h"

#include <utility>

#include "level/read_level_file.h"

bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error, const LevelPart& part,
                     bool prefer16Bit) {
    ProblemList readProblems;
    if (!ReadLevelFile(path, out->level.get(), &readProblems, error)) return false;
    out->prepared = PrepareLevel(*out->level, part, prefer16Bit, std::move(readProblems));
    return true;
}
