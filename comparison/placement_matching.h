// Pairs the entries of a list in one level with those of the same list in
// the other, so that an entry inserted or removed makes one change and not
// one for every entry after it:
// 1. entries at the same index are one while the two lists agree;
// 2. then each entry equal in every field to one of the other list is
//    paired with the first such one not yet paired;
// 3. then, among those left with the same key (an item's type), the two
//    nearest are paired, then the next two nearest, and so on;
// 4. then those left at the same index are paired (an entry whose key
//    changed); the rest were removed or added.
// Time O(n log n) for n entries, but for step 3 among entries of one key,
// which pairs all of them by distance while they are few and in index
// order past kMostNearestPairs candidate pairs (a hostile file's tens of
// thousands of items of one type at the same places).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "records/record_types.h"

namespace comparison {

// What the matching knows of an entry.
struct Placed {
    std::int64_t key = 0;    // entries pair only with entries of the same key (in steps 2 and 3)
    records::Point where;    // where it stands
    std::uint64_t hash = 0;  // of every field: equal entries have equal hashes
};

struct MatchedPair {
    std::int64_t a = -1, b = -1;  // indices in each list; -1 where there is none
};

inline constexpr std::size_t kMostNearestPairs = std::size_t{1} << 20;

// Every entry of both lists once: each of `a` in order, with its pair in
// `b` or none, then those of `b` alone. `equal(i, j)` says whether a[i] and b[j] agree in
// every field.
std::vector<MatchedPair> MatchPlacements(const std::vector<Placed>& a, const std::vector<Placed>& b,
                                         const std::function<bool(std::size_t, std::size_t)>& equal);

// The distance between two points, in file units.
double Distance(const records::Point& from, const records::Point& to);

}  // namespace comparison
