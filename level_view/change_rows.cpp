/*
 * Turns each comparison change into a row of the changes list. A row holds the change's kind, a
 * text naming what changed with its indices, and its detail, along with keys to sort and filter it
 * by. When the shown version holds the entry, VersionPlaces::SelectionOf lets the row select it as
 * a hit, square or marker. Otherwise the row frames a box about the place the comparison recorded.
 */
#include "change_rows.h"

#include <string>

namespace level_view {

namespace {

double IndexKey(const comparison::EntryIndex& index) {
    double key = 0;
    // Each part takes a place of 65536, so room 2, square 3, 4 keys as 2·65536² + 3·65536 + 4, and
    // rows sort by room first, then by the rest.
    for (std::uint8_t p = 0; p < index.parts; ++p) key = key * 65536.0 + static_cast<double>(index.at[p]);
    return key;
}

std::string WhatText(const comparison::Change& change) {
    std::string text(comparison::ChangeName(change.change));
    if (change.a.Present()) text += " " + EntryIndexText(change.a);
    // The second index is added only when it differs, with an arrow when both are present; an
    // entry numbered 5 in one version and 7 in the other appends " 5 → 7".
    if (change.b.Present() && change.b != change.a)
        text += (change.a.Present() ? " \u2192 " : " ") + EntryIndexText(change.b);
    if (change.change == comparison::ChangeType::Moved)
        text += " by " + std::to_string(static_cast<long long>(change.distance + 0.5));
    return text;
}

ListEntry ChangeEntry(const comparison::Change& change, const VersionPlaces& shown, bool shownIsSecond) {
    ListEntry entry;
    entry.cells = {std::string(comparison::KindWords(change.kind, false)), WhatText(change), change.detail};
    const comparison::EntryIndex& here = shownIsSecond ? change.b : change.a;
    // An entry missing from the shown version is named by its index in the other version.
    const comparison::EntryIndex& named = here.Present() ? here : (shownIsSecond ? change.a : change.b);
    entry.sortKeys = {static_cast<double>(change.kind), static_cast<double>(change.change), IndexKey(named)};
    // A one-part index filters by itself; longer ones filter by their second part, with the first
    // part as the room. A room change takes its own index as the room, and any other one-part
    // entry gets -1.
    entry.filterKeys.index = named.parts == 1 ? named.at[0] : (named.parts > 1 ? named.at[1] : 0);
    entry.filterKeys.room = named.parts > 1 || change.kind == comparison::ChangeKind::Room ? named.at[0] : -1;
    if (const std::optional<Selection> selection = shown.SelectionOf(change.kind, here)) {
        if (const world::RayHit* hit = HitOf(*selection))
            entry.target = *hit;
        else if (const SquarePlace* square = std::get_if<SquarePlace>(&*selection))
            entry.square = *square;
        else if (const MarkerRef* marker = std::get_if<MarkerRef>(&*selection))
            entry.marker = *marker;
        // A selectable entry needs no framing box; selecting it places the view.
        return entry;
    }
    // Not in the version shown (or nothing of it selectable): framed where it stands.
    const std::optional<records::Point>& place = here.Present() ? (shownIsSecond ? change.placeB : change.placeA)
                                                                : (shownIsSecond ? change.placeA : change.placeB);
    if (place) entry.place = BoxAbout(PointOf(*place));
    return entry;
}

}  // namespace

std::string EntryIndexText(const comparison::EntryIndex& index) {
    switch (index.parts) {
        case 1:
            return std::to_string(index.at[0]);
        case 2:
            return "room " + std::to_string(index.at[0]) + ", " + std::to_string(index.at[1]);
        case 3:
            return "room " + std::to_string(index.at[0]) + ", square " + std::to_string(index.at[1]) + ", " +
                   std::to_string(index.at[2]);
        default:
            return "";
    }
}

std::vector<ListEntry> ChangeEntries(const comparison::LevelComparison& comparison, const VersionPlaces& shown,
                                     bool shownIsSecond) {
    std::vector<ListEntry> entries;
    entries.reserve(comparison.changes.size());
    for (const comparison::Change& change : comparison.changes)
        entries.push_back(ChangeEntry(change, shown, shownIsSecond));
    return entries;
}

}  // namespace level_view
