#include "loaded_level.h"

#include <cstddef>

#include "level/load_level_file.h"

bool LoadedLevel::Read(const std::string& path, std::string* error) {
    ProblemList problems;
    if (LoadLevelFile(path.c_str(), &level, &problems) == 0) {
        // The reader says why, naming the file; without a reason, say so here.
        const std::vector<std::string> lines = problems.Lines();
        *error = lines.empty() ? "Cannot open \"" + path + "\"." : lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) *error += " " + lines[i];
        return false;
    }
    readProblems = problems.Lines();
    return true;
}

void LoadedLevel::Build(dxMain* main, dxDevice8* device, const LevelSceneHooks& hooks) {
    BuildLevelScene(&level, main, device, &scene, hooks);
}

void LoadedLevel::BuildFromData() {
    BuildLevelData(&level, &scene);
}

std::vector<std::string> LoadedLevel::Problems() const {
    std::vector<std::string> all = readProblems;
    all.insert(all.end(), scene.problems.begin(), scene.problems.end());
    return all;
}

void LoadedLevel::Release() {
    scene.Clear();
    readProblems.clear();
    level = trLevel{};
}
