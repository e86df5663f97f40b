// The changes of a list whose entries stand somewhere (items, static
// placements, cameras, lights, sound sources, AI objects), each entry as a
// row of numbers: pairs them (placement_matching.h) and adds one change for
// each entry added, removed, moved or changed, naming the fields that
// differ.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/change_list.h"
#include "comparison/content_key.h"
#include "comparison/placement_matching.h"

namespace comparison {

template <std::size_t N>
using Row = std::array<std::int64_t, N>;

// What the rows of one kind hold.
template <std::size_t N>
struct RowShape {
    std::array<std::string_view, N> names;  // a field's name; the three of the position are "position"
    std::size_t key = N;                    // the field that must agree to pair by position; N: none
    std::size_t position = 0;               // the first of x, y, z
    // A field's value in words (default: the number).
    std::function<std::string(std::size_t field, std::int64_t value)> words;
};

// Where a row's entry is in its level, and what it is in words.
struct RowPlaces {
    std::function<EntryIndex(bool first, std::size_t row)> index;
    std::function<std::string(bool first, std::size_t row)> describe;
    // The kind of an entry, when it depends on the entry (a camera or a sink).
    std::function<ChangeKind(bool first, std::size_t row)> kind;
};

template <std::size_t N>
records::Point RowPoint(const RowShape<N>& shape, const Row<N>& row) {
    return {static_cast<std::int32_t>(row[shape.position]), static_cast<std::int32_t>(row[shape.position + 1]),
            static_cast<std::int32_t>(row[shape.position + 2])};
}

// Adds the changes between rows `a` and `b`; returns the pairs, which say
// which entry of the first level became which of the second.
template <std::size_t N>
std::vector<MatchedPair> CompareRows(ChangeKind kind, const std::vector<Row<N>>& a, const std::vector<Row<N>>& b,
                                     const RowShape<N>& shape, const RowPlaces& places, ChangeList& changes) {
    const auto placed = [&](const std::vector<Row<N>>& rows) {
        std::vector<Placed> out(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            out[i].key = shape.key < N ? rows[i][shape.key] : 0;
            out[i].where = RowPoint(shape, rows[i]);
            out[i].hash = HashBytes(reinterpret_cast<const std::uint8_t*>(rows[i].data()), N * sizeof(std::int64_t));
        }
        return out;
    };
    const auto words = [&](std::size_t field, std::int64_t value) {
        return shape.words ? shape.words(field, value) : std::to_string(value);
    };
    const auto kindOf = [&](bool first, std::size_t row) { return places.kind ? places.kind(first, row) : kind; };
    const std::vector<MatchedPair> pairs =
        MatchPlacements(placed(a), placed(b), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; });
    for (const MatchedPair& pair : pairs) {
        const auto i = static_cast<std::size_t>(pair.a), j = static_cast<std::size_t>(pair.b);
        if (pair.b < 0) {
            Change& change =
                changes.Add(kindOf(true, i), ChangeType::Removed, places.index(true, i), EntryIndex::None());
            change.detail = places.describe(true, i);
            change.placeA = RowPoint(shape, a[i]);
            continue;
        }
        if (pair.a < 0) {
            Change& change =
                changes.Add(kindOf(false, j), ChangeType::Added, EntryIndex::None(), places.index(false, j));
            change.detail = places.describe(false, j);
            change.placeB = RowPoint(shape, b[j]);
            continue;
        }
        if (a[i] == b[j]) continue;
        const records::Point from = RowPoint(shape, a[i]), to = RowPoint(shape, b[j]);
        const bool moved = from.x != to.x || from.y != to.y || from.z != to.z;
        Change& change = changes.Add(kindOf(false, j), moved ? ChangeType::Moved : ChangeType::Changed,
                                     places.index(true, i), places.index(false, j));
        change.placeA = from;
        change.placeB = to;
        FieldDiffs diffs;
        if (moved) {
            change.distance = Distance(from, to);
            diffs.Differ("position", std::to_string(static_cast<std::int64_t>(change.distance + 0.5)) + " units, " +
                                         PointText(from) + " -> " + PointText(to));
        }
        for (std::size_t f = 0; f < N; ++f) {
            if (f >= shape.position && f < shape.position + 3) continue;
            if (a[i][f] == b[j][f]) continue;
            // Fields of one name (a colour's channels) are named once.
            if (f > 0 && shape.names[f - 1] == shape.names[f] && a[i][f - 1] != b[j][f - 1]) continue;
            diffs.Differ(shape.names[f], words(f, a[i][f]) + " -> " + words(f, b[j][f]));
        }
        diffs.Into(change);
    }
    return pairs;
}

}  // namespace comparison
