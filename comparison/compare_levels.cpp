#include "comparison/compare_levels.h"

#include <future>
#include <memory>
#include <system_error>

#include "comparison/part_comparisons.h"

namespace comparison {

LevelComparison CompareLevels(const records::LevelRecords& a, const records::LevelRecords& b,
                              const world::ObjectTypeNames& names) {
    // The two sides are made at once: each decodes its level's hidden data.
    std::future<std::unique_ptr<ComparedLevel>> second;
    try {
        second = std::async(std::launch::async, [&b] { return std::make_unique<ComparedLevel>(b); });
    } catch (const std::system_error&) {
        // No thread to be had: one after the other.
    }
    const ComparedLevel first(a);
    const std::unique_ptr<ComparedLevel> other = second.valid() ? second.get() : std::make_unique<ComparedLevel>(b);
    const ComparedLevel& x = first;
    const ComparedLevel& y = *other;

    ChangeList changes;
    ComparePages(x, y, changes);
    CompareObjectTextures(x, y, changes);
    CompareMeshes(x, y, changes);
    CompareMoveables(x, y, names, changes);
    CompareStaticMeshes(x, y, changes);
    // Items and cameras first: triggers name them by index.
    const EntryPairs pairs = CompareItemsAndCameras(x, y, names, changes);
    CompareRooms(x, y, pairs, changes);
    CompareFlybys(x, y, changes);
    CompareSoundSources(x, y, changes);
    CompareAiObjects(x, y, names, changes);
    CompareSprites(x, y, changes);
    CompareSamples(x, y, changes);
    CompareOtherData(x, y, changes);
    return changes.Finish();
}

}  // namespace comparison
