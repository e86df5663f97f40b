#pragma once
// Small files that claim much: levels a hostile user could write to make
// the viewer take the machine's memory or hide what it holds. The tests
// open them at sizes just past the viewer's bounds; the benchmarks at the
// sizes that were measured against earlier builds.
#include <cstdint>
#include <vector>

#include "level_writer.h"

namespace level_writer {

// A description with the damage that completes it (a chunk given as a
// stream of zeros, say).
struct HostileLevel {
    Level level;
    Damage damage;
};

// Each level but the page bomb has a double-sided floor room of
// 1024 x 1024 at the origin (room 0) on a white 16-bit page, besides what
// it adds.
//
// One mesh of one triangle; a moveable (objectId 1) of `moveableMeshes`
// meshes, every mesh pointer naming that mesh; `items` items of it.
HostileLevel PosedMeshFlood(std::uint32_t items, std::uint16_t moveableMeshes);
// `items` items whose type matches no moveable: each drawn as a marker.
HostileLevel MarkerFlood(std::uint32_t items);
// `rooms` rooms, each placing `staticsPerRoom` statics of one mesh of
// one triangle.
HostileLevel StaticFlood(std::uint32_t rooms, std::uint16_t staticsPerRoom);
// `pages` 16-bit pages of zeros (no 32-bit page), an object texture on
// each and a double-sided rectangle of the room on each texture.
HostileLevel PageBomb16(std::uint32_t pages);
// `rooms` floor rooms side by side, 128 to a row, room r naming room
// (r + 1) % rooms as its alternate: two rooms naming each other, or a ring.
HostileLevel AlternateRing(std::uint32_t rooms);
// `rooms` floor rooms side by side, 128 to a row, none naming another.
HostileLevel RoomFlood(std::uint32_t rooms);
// One moveable (objectId 1) of `meshes` meshes, each the one triangle,
// hung one off the next, and `animations` animations of one tick each,
// every one naming its resting keyframe; no item places it.
HostileLevel AnimatedMoveableFlood(std::uint16_t meshes, std::uint16_t animations);
// Two floor rooms side by side, room 0 holding `openings` openings on the
// edge they share, into rooms 1, 2, 3, ...: all but room 1 missing.
HostileLevel OpeningFlood(std::uint16_t openings);
// `samples` sound samples of no bytes: their sizes alone, 8 bytes each.
HostileLevel SampleFlood(std::uint32_t samples);
// One room of `xSquares` x `zSquares` squares, every one naming the same
// list of floor data: a trigger of `actions` actions on items 0, 1, 2, ...
HostileLevel SharedTrigger(std::uint16_t xSquares, std::uint16_t zSquares, std::uint32_t actions);
// `rooms` floor rooms in one place, each with `spritesPerRoom` room
// sprites (red) on a vertex above its middle, each far wider than the
// picture from the starting camera.
HostileLevel SpriteFlood(std::uint32_t rooms, std::uint16_t spritesPerRoom);

// One floor room and one sound sample: `sample` (sound_files.h).
HostileLevel OneSample(const std::vector<std::uint8_t>& sample);

}  // namespace level_writer
