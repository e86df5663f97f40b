/*
 * Reads a level file into the record, gathering the read's problems in the prepared part, then
 * prepares the record for the view.
 */
#include "viewed_level.h"

#include <utility>

#include "level/read_level_file.h"

namespace world_render {

bool ReadViewedLevel(const std::string& path, ViewedLevel* out, std::string* error) {
    out->prepared.problems.Clear();
    return ReadLevelFile(path, out->level.get(), out->prepared.problems, error);
}

bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error, const world::LevelPart& part,
                     bool prefer16Bit) {
    if (!ReadViewedLevel(path, out, error)) return false;
    // The problems are moved out before out->prepared is replaced by the result, so PrepareLevel
    // receives the read's list.
    out->prepared = PrepareLevel(*out->level, part, prefer16Bit, std::move(out->prepared.problems));
    return true;
}

}  // namespace world_render
