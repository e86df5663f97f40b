// The rows of the lists' Changes tab: one per change that a comparison of
// the level shown with another version of it lists (kind, what, detail),
// in the comparison's order. A row selects its entry in the version shown
// (the item, static mesh, room, square or marker); an entry that version
// does not hold (an item the other added, or one this version removed
// when the other is shown) is framed where it stands in the other.
#pragma once

#include <vector>

#include "change_places.h"
#include "comparison/level_changes.h"
#include "list_entries.h"

namespace level_view {

// `shownIsSecond`: the version shown is the comparison's second level (b).
std::vector<ListEntry> ChangeEntries(const comparison::LevelComparison& comparison, const VersionPlaces& shown,
                                     bool shownIsSecond);

// "3", "room 2, 1", "room 0, square 1, 2".
std::string EntryIndexText(const comparison::EntryIndex& index);

}  // namespace level_view
