// The comparison of each part of two levels, each adding its changes and
// counts to the list. Kept apart from compare_levels.h, which is what
// others call.
#pragma once

#include <cstdint>
#include <vector>

#include "comparison/change_list.h"
#include "comparison/compared_level.h"
#include "comparison/placement_matching.h"
#include "world/object_type_names.h"

namespace comparison {

// Which entry of the second level each entry of the first became (-1:
// none): triggers that name the same item or camera after an insertion
// are the same triggers.
struct EntryPairs {
    std::vector<std::int64_t> items, cameras;
};

void ComparePages(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareObjectTextures(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareMeshes(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareMoveables(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                      ChangeList& changes);
void CompareStaticMeshes(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
// Rooms with their lights, squares, sprites and static placements.
void CompareRooms(const ComparedLevel& a, const ComparedLevel& b, const EntryPairs& pairs, ChangeList& changes);
// Items and cameras (sinks among them); returns which became which.
EntryPairs CompareItemsAndCameras(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                                  ChangeList& changes);
void CompareFlybys(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareSoundSources(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareAiObjects(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                      ChangeList& changes);
void CompareSprites(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
void CompareSamples(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);
// The arrays no other part compares, each as a whole.
void CompareOtherData(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes);

// Pairs entries compared by content: the same index while equal, then
// equal ones wherever they lie, then those left at the same index; the
// rest removed or added (see MatchPlacements).
std::vector<MatchedPair> MatchByContent(const std::vector<ContentSpan>& a, const std::vector<ContentSpan>& b);

}  // namespace comparison
