// A level read for the level view alone: the record, its mesh list (no
// graphics device involved), the world decoded from them and the
// triangles the renderer uploads. --view and the tests open levels this
// way; the window builds the same from the level Open Source loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/tr_level.h"
#include "objects/level_scene.h"
#include "world/world.h"
#include "world_geometry.h"

struct ViewedLevel {
    std::unique_ptr<trLevel> level = std::make_unique<trLevel>();
    LevelScene scene;  // the mesh list and objects, nothing uploaded
    World world;
    WorldGeometry geometry;
    // The reader's problems, the object model's, the world's and the
    // layout's, each kind once.
    std::vector<std::string> problems;
};

// Decodes the world of an opened level and lays out its triangles; the
// problems found go to `problems`.
void BuildView(const trLevel& level, const Lista_Mesh* meshes, World* world, WorldGeometry* geometry,
               std::vector<std::string>* problems);

// False with the reason in `error` when the file cannot be opened; a
// damaged file opens, with its problems listed.
// Throws std::bad_alloc when the file claims more memory than there is.
bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error);
