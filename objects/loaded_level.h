// A level read from its file and everything built from it. One type holds
// the pair so that the order of release is written once: members go in
// reverse order of declaration, the scene (whose objects, buffers and pages
// borrow the record) before the record. A scene built on a device must go
// before that device.
#pragma once

#include <string>
#include <vector>

#include "level/tr_level.h"
#include "level_scene.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"

struct LoadedLevel {
    LoadedLevel() = default;
    LoadedLevel(const LoadedLevel&) = delete;
    LoadedLevel& operator=(const LoadedLevel&) = delete;

    trLevel level{};
    ProblemList readProblems;  // what the reader found
    LevelScene scene;

    // Reads the file into the record. False with the reason in `error`
    // (naming the file) when it cannot be opened; the record is then as it
    // was. A damaged file is read, with its problems in readProblems.
    // Throws std::bad_alloc when the file claims more memory than there is.
    bool Read(const std::string& path, std::string* error);
    // Builds the scene for drawing on `device`; both may be null (see
    // BuildLevelScene).
    void Build(dxMain* main, dxDevice8* device, const LevelSceneHooks& hooks = {});
    // Builds the scene from the data alone (see BuildLevelData).
    void BuildFromData();
    // The reader's problems, then the object model's.
    ProblemList Problems() const;
    // Releases the scene, then the record's arrays.
    void Release();
};
