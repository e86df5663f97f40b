#include "viewed_level.h"

#include "level/load_level_file.h"
#include "world/decode_world.h"

World DecodeViewedWorld(const trLevel& level, const Lista_Mesh* meshes, std::vector<std::string>* problems) {
    ProblemList found;
    World world = DecodeWorld(level, meshes, &found);
    for (std::string& line : found.Lines()) problems->push_back(std::move(line));
    return world;
}

bool OpenViewedLevel(const std::string& path, ViewedLevel* out, std::string* error) {
    ProblemList loadProblems;
    if (LoadLevelFile(path.c_str(), out->level.get(), &loadProblems) == 0) {
        // The reader says why, naming the file; without a reason, say so here.
        const std::vector<std::string> lines = loadProblems.Lines();
        *error = lines.empty() ? "Cannot open \"" + path + "\"." : lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) *error += " " + lines[i];
        return false;
    }
    out->problems = loadProblems.Lines();
    BuildLevelScene(out->level.get(), nullptr, nullptr, &out->scene);
    out->problems.insert(out->problems.end(), out->scene.problems.begin(), out->scene.problems.end());
    out->world = DecodeViewedWorld(*out->level, out->scene.meshes.get(), &out->problems);
    return true;
}
