#include "route/nearest_places.h"

#include <algorithm>
#include <tuple>

namespace route {

namespace {

std::int64_t Coordinate(const Position& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double DistanceSquared(const Position& a, const Position& b) {
    const double dx = static_cast<double>(std::int64_t{a.x} - b.x);
    const double dy = static_cast<double>(std::int64_t{a.y} - b.y);
    const double dz = static_cast<double>(std::int64_t{a.z} - b.z);
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

NearestPlaces::NearestPlaces(std::vector<Place> places) : places_(std::move(places)) {
    const auto order = [](const Place& p) { return std::tie(p.key, p.position.x, p.position.y, p.position.z, p.id); };
    std::sort(places_.begin(), places_.end(), [&](const Place& a, const Place& b) { return order(a) < order(b); });
    // Of places of one key on one spot only the lowest id can be the answer.
    places_.erase(
        std::unique(places_.begin(), places_.end(),
                    [](const Place& a, const Place& b) { return a.key == b.key && a.position == b.position; }),
        places_.end());
    for (std::uint32_t i = 0; i < places_.size();) {
        std::uint32_t end = i;
        while (end < places_.size() && places_[end].key == places_[i].key) ++end;
        ranges_.push_back({places_[i].key, i, end});
        i = end;
    }
    for (const Range& range : ranges_) Build(range.begin, range.end, 0);
}

void NearestPlaces::Build(std::uint32_t begin, std::uint32_t end, int axis) {
    // The depth is about log2 of the places: at most 32 for 2^32 of them.
    if (end - begin <= 1) return;
    const std::uint32_t middle = begin + (end - begin) / 2;
    std::nth_element(
        places_.begin() + begin, places_.begin() + middle, places_.begin() + end,
        [axis](const Place& a, const Place& b) { return Coordinate(a.position, axis) < Coordinate(b.position, axis); });
    Build(begin, middle, (axis + 1) % 3);
    Build(middle + 1, end, (axis + 1) % 3);
}

void NearestPlaces::Search(std::uint32_t begin, std::uint32_t end, int axis, const Position& at, Best& best) const {
    if (begin >= end) return;
    const std::uint32_t middle = begin + (end - begin) / 2;
    const Place& place = places_[middle];
    const double d = DistanceSquared(place.position, at);
    if (d < best.distanceSquared || (d == best.distanceSquared && (!best.found || place.id < best.id))) {
        best.distanceSquared = d;
        best.id = place.id;
        best.found = true;
    }
    const double offset = static_cast<double>(Coordinate(at, axis) - Coordinate(place.position, axis));
    const int next = (axis + 1) % 3;
    // The near side first; the far side only while it may hold a place as
    // near as the best (equally near: a lower id may be there).
    const bool lowFirst = offset < 0;
    if (lowFirst) {
        Search(begin, middle, next, at, best);
        if (offset * offset <= best.distanceSquared) Search(middle + 1, end, next, at, best);
    } else {
        Search(middle + 1, end, next, at, best);
        if (offset * offset <= best.distanceSquared) Search(begin, middle, next, at, best);
    }
}

std::optional<std::uint32_t> NearestPlaces::Nearest(std::uint64_t key, const Position& at, double radius) const {
    const auto range = std::lower_bound(ranges_.begin(), ranges_.end(), key,
                                        [](const Range& r, std::uint64_t k) { return r.key < k; });
    if (range == ranges_.end() || range->key != key) return std::nullopt;
    // Nothing farther than the radius is taken: the search starts as if a
    // place stood just at it.
    Best best{radius * radius, 0, false};
    Search(range->begin, range->end, 0, at, best);
    if (!best.found) return std::nullopt;
    return best.id;
}

}  // namespace route
