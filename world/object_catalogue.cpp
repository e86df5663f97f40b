/*
 * Lists every moveable and static mesh record the level holds as summaries, moveables first and
 * each group in index order. Animation counts come from AnimationRanges and are used only where a
 * moveable's range is Owned.
 */
#include "object_catalogue.h"

#include "animation_ranges.h"
#include "level_reading.h"

namespace world {

std::vector<ObjectSummary> CatalogueObjects(const trLevel& level) {
    const std::size_t moveables = reading::Held(level.moveables, level.numMoveables);
    const std::size_t statics = reading::Held(level.staticMeshes, level.numStaticMeshes);
    std::vector<ObjectSummary> objects;
    objects.reserve(moveables + statics);
    const std::vector<AnimationRange> ranges = AnimationRanges(level);
    for (std::size_t m = 0; m < moveables; ++m) {
        const std::size_t animations =
            m < ranges.size() && ranges[m].status == AnimationRange::Status::Owned ? ranges[m].Count() : 0;
        objects.push_back(ObjectSummary{ObjectSummary::Kind::Moveable, m, level.moveables[m].objectId,
                                        level.moveables[m].numMeshes, animations});
    }
    for (std::size_t s = 0; s < statics; ++s)
        objects.push_back(ObjectSummary{ObjectSummary::Kind::Static, s, level.staticMeshes[s].id, 1});
    return objects;
}

}  // namespace world
