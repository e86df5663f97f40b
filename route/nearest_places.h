// Places of things grouped by a key (an item's object id; a static mesh's
// room and id), with the nearest place of a key to a point found in about
// log n steps: a route of thousands of waypoints is resolved against a
// level of thousands of items without trying every pair, and a file that
// stacks every item on one spot costs no more.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "route/route.h"

namespace route {

class NearestPlaces {
public:
    struct Place {
        std::uint64_t key = 0;
        Position position;
        std::uint32_t id = 0;
    };

    NearestPlaces() = default;
    explicit NearestPlaces(std::vector<Place> places);

    // The id of the place of `key` nearest to `at` and at most `radius`
    // away; of places equally near, the lowest id. Nothing when none is.
    std::optional<std::uint32_t> Nearest(std::uint64_t key, const Position& at, double radius) const;

private:
    struct Range {
        std::uint64_t key = 0;
        std::uint32_t begin = 0, end = 0;
    };
    struct Best {
        double distanceSquared = 0;
        std::uint32_t id = 0;
        bool found = false;
    };
    void Build(std::uint32_t begin, std::uint32_t end, int axis);
    void Search(std::uint32_t begin, std::uint32_t end, int axis, const Position& at, Best& best) const;

    // Each key's places, one per spot (the lowest id), laid out as a k-d
    // tree: the middle place of a range splits it on the range's axis.
    std::vector<Place> places_;
    std::vector<Range> ranges_;  // by key
};

}  // namespace route
