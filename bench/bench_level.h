// The levels the benchmarks open: made by the level writer from a fixed
// seed, shaped like the biggest levels of the format, and the same at a
// quarter of the size.
#pragma once

#include <cstdint>

#include "level_writer.h"

struct BenchLevelShape {
    int meshes;
    int minMeshVertices, maxMeshVertices;
    int pages32, pages16;
    int miscBytes;
    int moveables;
    int maxMoveableMeshes;
    int staticMeshes;
    int rooms;
    int minRoomVertices, maxRoomVertices;
    int objectTextures;
    int sampleBytes;
};

// 3,000 meshes of 50 to 400 vertices, 40 + 40 pages, 400 moveables of 1 to
// 30 meshes (each with a resting keyframe; those of 30 meshes with two
// animations of 30 to 120 keyframes), 250 static meshes, 200 rooms of
// 2,000 to 4,000 vertices (boxes of textured, lit cells side by side in
// rows of 16, each joined to its neighbours by doorways with an opening
// record on both sides, five static meshes placed in each and four
// sprites, every inner square with a floor-data list) and 400 items
// standing in them; groups of animated textures.
BenchLevelShape LargeLevelShape();
// Every count of the large shape divided by four; sizes per element stay.
BenchLevelShape QuarterLevelShape();

constexpr std::uint32_t kBenchSeed = 20040601;

level_writer::Level MakeBenchLevel(const BenchLevelShape& shape, std::uint32_t seed = kBenchSeed);
