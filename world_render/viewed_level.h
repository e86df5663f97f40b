// A level read for the level view alone: the record, read without the
// object model, and what the view shows of it (prepared_level.h). --view
// and the tests open levels this way; the window prepares the level that
// Open Source loaded.
#pragma once

#include <memory>
#include <string>

#include "level/tr_level.h"
#include "prepared_level.h"

namespace world_render {

struct ViewedLevel {
    std::unique_ptr<trLevel> level = std::make_unique<trLevel>();  // the pages borrow from it
    PreparedLevel prepared;
};

// Reads the record alone, its problems kept in out->prepared.problems, for
// a caller that looks at the record before preparing it (PrepareLevel).
// False with the reason in `error` when the file cannot be opened.
// Throws std::bad_alloc when the file claims more memory than there is.
bool ReadViewedLevel(const std::string& path, ViewedLevel* out, std::string* error);

// Reads and prepares. False with the reason in `error` when the file cannot be opened; a
// damaged file opens, with its problems listed.
// Throws std::bad_alloc when the file claims more memory than there is.
bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error, const world::LevelPart& part = {},
                     bool prefer16Bit = false);

}  // namespace world_render
