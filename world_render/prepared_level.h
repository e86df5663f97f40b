// The one way from a read level to what the level view shows: the part of
// the level to show decoded into a world, the texture pages chosen for it,
// and every problem met on the way, kept grouped to the end. The window,
// --view, thumbnails, the fuzzer and the benchmarks all prepare levels
// here, then hand the world and pages to a renderer's Upload (which adds
// its own problems) and start from StartingCamera.
#pragma once

#include <cstddef>

#include "level/problem_list.h"
#include "records/level_records.h"
#include "world/page_set.h"
#include "view_camera.h"
#include "world/level_part.h"
#include "world/world.h"

namespace world_render {

struct PreparedLevel {
    world::World world;
    world::PageSet pages;  // borrows the level record's pixels
    ProblemList problems;  // what reading found, then the decode's
};

// `readProblems` (what reading the file found) come first in the list.
PreparedLevel PrepareLevel(const records::LevelRecords& level, const world::LevelPart& part = {},
                           bool prefer16Bit = false, ProblemList readProblems = {});

// The camera a level starts with: the starting turn, the whole box framed
// for a picture of `aspect` (width / height).
ViewCamera StartingCamera(const world::Bounds& box, float aspect,
                          float fovY = base::DegreesToRadians(kDefaultFovDegrees));

}  // namespace world_render
