/*
 * MatchPlacements keeps its pairing in two arrays, one slot per entry of each list and -1 for
 * none. Each of its four steps writes only where both slots are still -1, so no step undoes the
 * pairing of an earlier one. PairNearest runs step 3 for the entries of one key and writes into
 * the same two arrays. Distance ranks its candidates. At the end the arrays are read back out as
 * the list of pairs.
 */
#include "comparison/placement_matching.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace comparison {

namespace {

// One possible pair in step 3; `a` and `b` index the whole lists, not leftA and leftB.
struct Candidate {
    double distance = 0;
    std::size_t a = 0, b = 0;
};

// Step 3 for the entries left of one key: nearest first.
void PairNearest(const std::vector<Placed>& a, const std::vector<Placed>& b, const std::vector<std::size_t>& leftA,
                 const std::vector<std::size_t>& leftB, std::vector<std::int64_t>& pairOfA,
                 std::vector<std::int64_t>& pairOfB) {
    // Past the cap the candidate list would be too large to build and sort. Instead the k-th entry
    // left in `a` takes the k-th left in `b`, in index order, and the surplus of the longer list
    // stays unpaired. For example, 2000 x 1000 = 2,000,000 candidates exceeds 2^20 = 1,048,576, so
    // 1000 pairs are made by position.
    if (leftA.size() * leftB.size() > kMostNearestPairs) {
        for (std::size_t k = 0; k < std::min(leftA.size(), leftB.size()); ++k) {
            pairOfA[leftA[k]] = static_cast<std::int64_t>(leftB[k]);
            pairOfB[leftB[k]] = static_cast<std::int64_t>(leftA[k]);
        }
        return;
    }
    // Every cross pair, at most kMostNearestPairs of them after the check above.
    std::vector<Candidate> candidates;
    candidates.reserve(leftA.size() * leftB.size());
    for (std::size_t i : leftA)
        for (std::size_t j : leftB) candidates.push_back({Distance(a[i].where, b[j].where), i, j});
    // Ties go to the lower indices, so the pairing does not depend on the sort.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        if (x.a != y.a) return x.a < y.a;
        return x.b < y.b;
    });
    // Greedy, nearest first: a candidate is taken only if neither entry is paired yet. For
    // example, a0 at 0 and a1 at 10 against b0 at 1 and b1 at 2 gives distances 1 (a0,b0), 2
    // (a0,b1), 8 (a1,b1) and 9 (a1,b0). That yields a0-b0, skips a0-b1, then takes a1-b1.
    for (const Candidate& candidate : candidates) {
        if (pairOfA[candidate.a] >= 0 || pairOfB[candidate.b] >= 0) continue;
        pairOfA[candidate.a] = static_cast<std::int64_t>(candidate.b);
        pairOfB[candidate.b] = static_cast<std::int64_t>(candidate.a);
    }
}

}  // namespace

double Distance(const records::Point& from, const records::Point& to) {
    // Each coordinate is turned into double before subtracting, so the differences and their
    // squares are taken in double and not in the coordinates' own type.
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double dz = static_cast<double>(to.z) - from.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::vector<MatchedPair> MatchPlacements(const std::vector<Placed>& a, const std::vector<Placed>& b,
                                         const std::function<bool(std::size_t, std::size_t)>& equal) {
    std::vector<std::int64_t> pairOfA(a.size(), -1), pairOfB(b.size(), -1);
    const auto pair = [&](std::size_t i, std::size_t j) {
        pairOfA[i] = static_cast<std::int64_t>(j);
        pairOfB[j] = static_cast<std::int64_t>(i);
    };

    // 1. The same index while the lists agree.
    std::size_t agree = 0;
    // The hash is checked first, so `equal` runs only for entries whose hashes already agree.
    while (agree < a.size() && agree < b.size() && a[agree].hash == b[agree].hash && equal(agree, agree)) {
        pair(agree, agree);
        ++agree;
    }

    // 2. Equal entries, each with the first equal one of the other list.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    // Indices go in from the back, so each hash's list descends; reading it from its end gives the
    // lowest unpaired index of `b` first. Only indices from `agree` on enter, since those before
    // are paired.
    for (std::size_t j = b.size(); j-- > agree;) byHash[b[j].hash].push_back(j);  // ascending from the back
    for (std::size_t i = agree; i < a.size(); ++i) {
        const auto found = byHash.find(a[i].hash);
        if (found == byHash.end()) continue;
        std::vector<std::size_t>& same = found->second;
        // An entry of the same hash for which `equal` says no is passed over and kept for later
        // entries of `a`. Erasing the one taken keeps it from pairing twice.
        for (std::size_t k = same.size(); k-- > 0;) {
            if (!equal(i, same[k])) continue;
            pair(i, same[k]);
            same.erase(same.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
    }

    // 3. Nearest first among those left of each key.
    std::unordered_map<std::int64_t, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> byKey;
    std::vector<std::int64_t> keys;  // in order of first appearance, so the result does not depend on the map
    // Returns the key's two lists, creating them and recording the key the first time it is seen.
    const auto keyed = [&](std::int64_t key) -> auto& {
        auto [entry, added] = byKey.try_emplace(key);
        if (added) keys.push_back(key);
        return entry->second;
    };
    // Only entries still unpaired after steps 1 and 2 take part, from `a` here and from `b` below.
    for (std::size_t i = agree; i < a.size(); ++i)
        if (pairOfA[i] < 0) keyed(a[i].key).first.push_back(i);
    for (std::size_t j = agree; j < b.size(); ++j)
        if (pairOfB[j] < 0) keyed(b[j].key).second.push_back(j);
    for (std::int64_t key : keys) {
        const auto& [leftA, leftB] = byKey[key];
        // A key with entries on one side only has nothing to pair, and those entries wait for step
        // 4.
        if (!leftA.empty() && !leftB.empty()) PairNearest(a, b, leftA, leftB, pairOfA, pairOfB);
    }

    // 4. Those left at the same index.
    for (std::size_t i = agree; i < std::min(a.size(), b.size()); ++i)
        if (pairOfA[i] < 0 && pairOfB[i] < 0) pair(i, i);

    std::vector<MatchedPair> pairs;
    pairs.reserve(std::max(a.size(), b.size()));
    // For example, a = [p, q] and b = [q, r] with no agreement and no key match give {0,-1},
    // {1,0}, {-1,1}, unless step 4 pairs index 0 with index 0.
    for (std::size_t i = 0; i < a.size(); ++i) pairs.push_back({static_cast<std::int64_t>(i), pairOfA[i]});
    for (std::size_t j = 0; j < b.size(); ++j)
        if (pairOfB[j] < 0) pairs.push_back({-1, static_cast<std::int64_t>(j)});
    return pairs;
}

}  // namespace comparison
