// The bundled sample level: four texture pages, a jointed figure, a
// vehicle, a signboard and a crane arm as moveables (each posed at rest by
// a keyframe; the figure also walks and waves), a crate, a pillar, a plant, a board and a shared head as
// static meshes, and four rooms (sample_rooms.h) where they are placed.
#pragma once

#include "level_writer.h"

level_writer::Level BuildSampleLevel();

// What the sample level holds, for tests that check it was read right.
namespace sample_level {
constexpr int kPages = 4;
constexpr int kMoveables = 4;
constexpr int kStaticMeshes = 5;
constexpr int kRooms = 4;
enum Moveable { kFigure = 0, kVehicle = 1, kSignboard = 2, kCraneArm = 3 };
// The figure's animations.
enum FigureAnimation { kFigureRest = 0, kFigureWalk = 1, kFigureWave = 2, kFigureAnimations = 3 };
enum StaticMesh { kCrate = 0, kPillar = 1, kPlant = 2, kBoard = 3, kHead = 4 };
}  // namespace sample_level
