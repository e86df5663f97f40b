// A level record filled by hand with just what the drawable objects read:
// mesh pointers, mesh tree words, moveables and static meshes.
#pragma once

#include <initializer_list>
#include <memory>

#include "level/tr_level.h"

// Copies the values into an array sized to the list, keeping list order; an empty list gives an
// empty array.
template <class T>
LevelArray<T> ArrayOf(std::initializer_list<T> values) {
    LevelArray<T> array(values.size());
    size_t i = 0;
    for (const T& value : values) array[i++] = value;
    return array;
}

// Sets only the mesh count, first mesh and mesh tree word; every other field stays
// value-initialized to zero.
inline trMoveable MoveableOf(uint16_t numMeshes, uint16_t startingMesh, uint32_t meshTree) {
    trMoveable moveable{};
    moveable.numMeshes = numMeshes;
    moveable.startingMesh = startingMesh;
    moveable.meshTree = meshTree;
    return moveable;
}

inline trStaticMesh StaticMeshOf(uint16_t mesh) {
    trStaticMesh staticMesh{};
    staticMesh.mesh = mesh;
    return staticMesh;
}

// Each array and its count come from the same list, so they always agree, and static meshes
// default to none. The caller owns the returned level.
inline std::unique_ptr<trLevel> HandLevel(std::initializer_list<uint32_t> meshPointers,
                                          std::initializer_list<uint32_t> meshTrees,
                                          std::initializer_list<trMoveable> moveables,
                                          std::initializer_list<trStaticMesh> staticMeshes = {}) {
    auto level = std::make_unique<trLevel>();
    level->meshPointers = ArrayOf(meshPointers);
    level->numMeshPointers = static_cast<uint32_t>(meshPointers.size());
    level->meshTrees = ArrayOf(meshTrees);
    level->numMeshTrees = static_cast<uint32_t>(meshTrees.size());
    level->moveables = ArrayOf(moveables);
    level->numMoveables = static_cast<uint32_t>(moveables.size());
    level->staticMeshes = ArrayOf(staticMeshes);
    level->numStaticMeshes = static_cast<uint32_t>(staticMeshes.size());
    return level;
}
