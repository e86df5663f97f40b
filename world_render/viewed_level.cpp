#include "viewed_level.h"

#include "world/decode_world.h"

World DecodeViewedWorld(const trLevel& level, const Lista_Mesh* meshes, std::vector<std::string>* problems) {
    ProblemList found;
    World world = DecodeWorld(level, meshes, &found);
    for (std::string& line : found.Lines()) problems->push_back(std::move(line));
    return world;
}

bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error) {
    if (!out->loaded.Read(path, error)) return false;
    out->loaded.Build(nullptr, nullptr);
    out->problems = out->loaded.Problems();
    out->world = DecodeViewedWorld(out->loaded.level, out->loaded.scene.meshes.get(), &out->problems);
    return true;
}
