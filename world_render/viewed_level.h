// A level read for the level view alone: the record with its mesh list and
// objects (no graphics device involved) and the world decoded from them.
// --view and the tests open levels this way; the window decodes the world
// of the level Open Source loaded.
#pragma once

#include <string>
#include <vector>

#include "objects/loaded_level.h"
#include "world/world.h"

struct ViewedLevel {
    LoadedLevel loaded;  // nothing uploaded
    World world;         // plain data: it borrows nothing from the level
    // The reader's problems, the object model's and the world's, each
    // kind once.
    std::vector<std::string> problems;
};

// False with the reason in `error` when the file cannot be opened; a
// damaged file opens, with its problems listed.
// Throws std::bad_alloc when the file claims more memory than there is.
bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error);

// The world of an opened level; its problems are added to `problems`.
World DecodeViewedWorld(const trLevel& level, const Lista_Mesh* meshes, std::vector<std::string>* problems);
