/*
 * Reads a level file into the held record, then builds the scene from it or releases both;
 * Problems joins the reader's list with the scene's.
 */
#include "loaded_level.h"

#include <cstddef>

#include "level/read_level_file.h"

bool LoadedLevel::Read(const std::string& path, std::string* error) {
    ProblemList problems;
    if (!ReadLevelFile(path, &level, problems, error)) return false;
    // Assigned only after a successful read, so a file that cannot be opened leaves the earlier
    // problems in place.
    readProblems = problems;
    return true;
}

void LoadedLevel::Build(dxMain* main, dxDevice8* device, const LevelSceneHooks& hooks) {
    BuildLevelScene(&level, main, device, &scene, hooks);
}

void LoadedLevel::BuildFromData() {
    BuildLevelData(&level, &scene);
}

ProblemList LoadedLevel::Problems() const {
    ProblemList all = readProblems;
    all.Append(scene.problems);
    return all;
}

void LoadedLevel::Release() {
    scene.Clear();
    readProblems.Clear();
    level = trLevel{};
}
