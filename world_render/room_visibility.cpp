/*
 * Walks from the rooms about the eye through their openings, projecting each opening to a
 * rectangle in normalised device coordinates and narrowing the window each room is seen through.
 * The constructor copies rooms, their grid squares and their openings into flat arrays, each room
 * keeping spans into them, and falls back to trusting nothing when the openings fail a check. Walk
 * must run before MayShow and ShowingWindow. It fills the frame's scratch (matrix, margins,
 * entered rooms and their joined windows, and windows looked through rooms not drawn), which those
 * two read until the next Walk.
 */
#include "room_visibility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "world/square_units.h"

namespace world_render {

namespace {

// Floors and ceilings slope within a square and the stored heights are
// whole steps: the eye counts as over a square this far beyond them.
constexpr float kHeightMargin = 1024.0f;
// The margin, in pixels, each projected rectangle grows by: a face's
// pixels are chosen by their centres, which may lie on an outline.
constexpr float kPixelMargin = 2.0f;
// Open windows of rooms not drawn are kept apart up to this many, then
// joined.
constexpr std::size_t kMostThroughHidden = 8;

// A default PictureWindow spans -1..1 on both axes: the whole picture.
const PictureWindow kWholePicture{};

// Clip-space x, y and w of a point; z is not needed for a rectangle.
struct Clip {
    float x, y, w;
};

// m is read as column-major 4 x 4: elements 12 to 15 form the last column, the translation terms.
Clip ToClip(const Matrix4& m, const world::Vec3& p) {
    return Clip{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

bool Finite(const world::Vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

PictureWindow Intersect(const PictureWindow& a, const PictureWindow& b) {
    return PictureWindow{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PictureWindow Join(const PictureWindow& a, const PictureWindow& b) {
    return PictureWindow{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Edges count: equal rectangles hold each other.
bool Holds(const PictureWindow& outer, const PictureWindow& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// Edges count: rectangles that only touch overlap.
bool Overlap(const PictureWindow& a, const PictureWindow& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The rectangle about the points in front of the near plane, grown by a
// margin; the points are a polygon's corners in order, cut at the near
// plane first. Empty when none is in front.
template <std::size_t N>
PictureWindow Project(const Matrix4& m, const std::array<world::Vec3, N>& points, bool polygon, float marginX,
                      float marginY) {
    std::array<Clip, N> clip;
    for (std::size_t i = 0; i < N; ++i) clip[i] = ToClip(m, points[i]);
    // Starts empty (x0 > x1); the first point in front replaces it.
    PictureWindow box{1.0f, 1.0f, -1.0f, -1.0f};
    bool any = false;
    const auto add = [&](const Clip& c) {
        const float x = c.x / c.w, y = c.y / c.w;
        if (!any) {
            box = PictureWindow{x, y, x, y};
            any = true;
            return;
        }
        box = Join(box, PictureWindow{x, y, x, y});
    };
    for (std::size_t i = 0; i < N; ++i) {
        const Clip& a = clip[i];
        // Only points with w of at least kNearPlane are added, so every division in add is by such
        // a w.
        const bool aIn = a.w >= kNearPlane;
        if (aIn) add(a);
        if (!polygon) {
            // A box with a corner behind the near plane may cover the
            // whole picture.
            if (!aIn) return kWholePicture;
            continue;
        }
        const Clip& b = clip[(i + 1) % N];
        const bool bIn = b.w >= kNearPlane;
        if (aIn != bIn) {
            // Where the edge crosses the near plane.
            const float t = (kNearPlane - a.w) / (b.w - a.w);
            add(Clip{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, kNearPlane});
        }
    }
    // No point in front: the same empty rectangle as the start.
    if (!any) return PictureWindow{1.0f, 1.0f, -1.0f, -1.0f};
    return PictureWindow{box.x0 - marginX, box.y0 - marginY, box.x1 + marginX, box.y1 + marginY};
}

std::array<world::Vec3, 8> BoxCorners(const world::Bounds& b) {
    std::array<world::Vec3, 8> corners;
    // Bit 0 of i picks x, bit 1 y, bit 2 z: i = 5 is (max x, min y, max z).
    for (std::size_t i = 0; i < 8; ++i)
        corners[i] = world::Vec3{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    return corners;
}

float DistanceToBox(const world::Bounds& b, const world::Vec3& p) {
    // Each axis gives how far p lies beyond the nearer face, 0 within; a point inside the box is
    // at distance 0.
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    const float dz = std::max({b.min.z - p.z, 0.0f, p.z - b.max.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Twice the area of the quadrilateral: half the cross product of its
// diagonals' length, doubled.
float DiagonalArea(const std::array<world::Vec3, 4>& c) {
    // Only its sign is used: parallel or zero-length diagonals give 0 and the opening is dropped.
    return world::Length(world::Cross(c[2] - c[0], c[3] - c[1]));
}

}  // namespace

bool StaysInRoom(const world::Bounds& placement, const world::Bounds& room) {
    // An empty box on either side never stays in the room, so such a placement is not dropped for
    // its room going unseen.
    return !placement.empty() && !room.empty() && placement.min.x >= room.min.x && placement.min.y >= room.min.y &&
           placement.min.z >= room.min.z && placement.max.x <= room.max.x && placement.max.y <= room.max.y &&
           placement.max.z <= room.max.z;
}

world::Bounds SphereBox(const FaceSphere& sphere) {
    world::Bounds box;
    // A cube of side twice the radius about the centre.
    box.Add(world::Vec3{sphere.x - sphere.radius, sphere.y - sphere.radius, sphere.z - sphere.radius});
    box.Add(world::Vec3{sphere.x + sphere.radius, sphere.y + sphere.radius, sphere.z + sphere.radius});
    return box;
}

RoomVisibility::RoomVisibility(const world::World& world, ProblemList& problems) {
    const std::size_t roomCount = world.rooms.size();
    rooms_.resize(roomCount);
    std::size_t squares = 0;
    // Counted first so squares_ is reserved once.
    for (const world::WorldRoom& room : world.rooms) squares += room.squares.size();
    squares_.reserve(squares);
    std::string untrusted;
    // The loop stops at the first reason not to trust the openings.
    for (std::size_t r = 0; r < roomCount && untrusted.empty(); ++r) {
        const world::WorldRoom& stored = world.rooms[r];
        Room& room = rooms_[r];
        room.bounds = stored.bounds;
        room.originX = stored.originX;
        room.originZ = stored.originZ;
        room.xSquares = stored.xSquares;
        room.zSquares = stored.zSquares;
        // Each room keeps first/count spans into the shared squares_ and openings_ arrays.
        room.squareFirst = squares_.size();
        room.squareCount = stored.squares.size();
        squares_.insert(squares_.end(), stored.squares.begin(), stored.squares.end());
        room.openingFirst = static_cast<std::uint32_t>(openings_.size());
        if (stored.openingsPastLimit) {
            untrusted = "room " + std::to_string(r) + " holds more than " + std::to_string(world::kMostRoomOpenings);
            break;
        }
        for (std::size_t o = 0; o < stored.openings.size(); ++o) {
            const world::RoomOpening& opening = stored.openings[o];
            const std::string which = "room " + std::to_string(r) + ", opening " + std::to_string(o);
            if (opening.room >= roomCount) {
                untrusted = which + " names room " + std::to_string(opening.room);
                break;
            }
            if (!std::all_of(opening.corners.begin(), opening.corners.end(), Finite)) {
                untrusted = which + " has a corner that is not a number";
                break;
            }
            // Openings whose area is not positive are left out without making the level untrusted.
            if (!(DiagonalArea(opening.corners) > 0.0f)) continue;
            // Checked before pushing, so openings_ never holds more than kMostOpenings.
            if (openings_.size() == kMostOpenings) {
                untrusted = "the level holds more than " + std::to_string(kMostOpenings);
                break;
            }
            Opening kept;
            kept.room = opening.room;
            kept.corners = opening.corners;
            for (const world::Vec3& corner : opening.corners) kept.box.Add(corner);
            openings_.push_back(kept);
        }
        // Counts only the openings kept for this room; dropped ones leave no gap.
        room.openingCount = static_cast<std::uint32_t>(openings_.size()) - room.openingFirst;
    }
    if (!untrusted.empty()) {
        problems.Add(problem::kOpeningsUntrusted, [&] { return untrusted; });
        *this = RoomVisibility{};
        return;
    }
    for (const world::AlternatePair& pair : world.alternatePairs) {
        // Pairs naming rooms out of range are skipped; partners are set both ways, and a room in
        // two pairs keeps the last.
        if (pair.room >= roomCount || pair.alternate >= roomCount) continue;
        rooms_[pair.room].partner = pair.alternate;
        rooms_[pair.alternate].partner = pair.room;
    }
    // Sized per room once, so Walk can index them by room.
    windows_.resize(roomCount);
    visits_.resize(roomCount);
    enteredWindow_.resize(roomCount);
    // Set last: only a constructor that passed every check trusts the openings.
    trusted_ = true;
}

bool RoomVisibility::Holds(std::size_t r, const world::Vec3& eye) const {
    const Room& room = rooms_[r];
    const world::Bounds& b = room.bounds;
    if (b.empty() || eye.x < b.min.x || eye.x > b.max.x || eye.y < b.min.y || eye.y > b.max.y || eye.z < b.min.z ||
        eye.z > b.max.z)
        return false;
    // Grid column i runs along x and row j along z; an eye 2.5 squares past originX has i = 2.
    const double i = std::floor((double{eye.x} - room.originX) / world::kSquareUnits);
    const double j = std::floor((double{eye.z} - room.originZ) / world::kSquareUnits);
    // Off the grid, or past the squares stored, the box alone decides.
    if (i < 0 || j < 0 || i >= room.xSquares || j >= room.zSquares) return true;
    // Squares are stored with z varying fastest: index i * zSquares + j.
    const std::size_t at = static_cast<std::size_t>(i) * room.zSquares + static_cast<std::size_t>(j);
    if (at >= room.squareCount) return true;
    const world::RoomSquare square = squares_[room.squareFirst + at];
    // Wall squares never hold the eye.
    if (square.floor == world::kSolidSquare) return false;
    // The test takes the floor's height as the larger y: the eye passes between ceiling * step -
    // margin and floor * step + margin.
    return eye.y <= square.floor * world::kHeightStepUnits + kHeightMargin &&
           eye.y >= square.ceiling * world::kHeightStepUnits - kHeightMargin;
}

std::int64_t RoomVisibility::ShownRoom(std::size_t r, const std::vector<bool>& shown) const {
    if (r < shown.size() && shown[r]) return static_cast<std::int64_t>(r);
    // An alternate room not shown stands in for its shown partner, so walks reaching either side
    // reach the drawn one.
    const std::int64_t partner = rooms_[r].partner;
    if (partner >= 0 && static_cast<std::size_t>(partner) < shown.size() && shown[static_cast<std::size_t>(partner)])
        return partner;
    return -1;
}

void RoomVisibility::SeeThrough(const PictureWindow& window) {
    // The first kMostThroughHidden windows stay apart; each later one is joined into the last, so
    // the tenth window widens the eighth.
    if (throughHidden_.size() < kMostThroughHidden) {
        throughHidden_.push_back(window);
        return;
    }
    throughHidden_.back() = Join(throughHidden_.back(), window);
}

void RoomVisibility::Enter(std::size_t r, PictureWindow window, const std::vector<bool>& shown) {
    const std::int64_t drawn = ShownRoom(r, shown);
    if (drawn < 0) {
        // Its walls are not drawn: whatever lies behind them in the window shows.
        SeeThrough(window);
        return;
    }
    const auto room = static_cast<std::size_t>(drawn);
    std::array<PictureWindow, kMostVisits>& windows = windows_[room];
    std::uint8_t& visits = visits_[room];
    // A window held by an earlier visit adds nothing new; this, with the visit limit, bounds walks
    // round cycles of openings.
    for (std::size_t v = 0; v < visits; ++v)
        if (world_render::Holds(windows[v], window)) return;
    if (visits == kMostVisits) return;
    // The last visit goes through the whole picture, which holds every
    // window after it: the room is never gone into again.
    if (visits + 1u == kMostVisits) window = kWholePicture;
    windows[visits++] = window;
    // Queued under the shown room, so visits and windows are kept for the room that is drawn.
    queue_.push_back(Visit{static_cast<std::uint32_t>(room), window});
}

bool RoomVisibility::Walk(const ViewCamera& camera, int width, int height, const std::vector<bool>& shown,
                          std::vector<bool>* seen) {
    const std::size_t roomCount = rooms_.size();
    // Clears the last walk's results first: with walked_ false, a false return makes MayShow and
    // ShowingWindow treat every box as shown.
    queue_.clear();
    entered_.clear();
    walked_ = false;
    *seen = shown;
    // Untrusted: `seen` stays an exact copy of `shown`.
    if (!trusted_) return false;
    // From here a false return leaves `shown` padded or cut to one entry per room.
    seen->resize(roomCount, false);
    const world::Vec3 eye = Eye(camera);
    bool inRoom = false;
    // The walk needs the eye inside some shown room; otherwise every shown room may show.
    for (std::size_t r = 0; r < roomCount && !inRoom; ++r) inRoom = r < shown.size() && shown[r] && Holds(r, eye);
    if (!inRoom) return false;

    viewProjection_ = ViewProjection(camera, width, height);
    // A pixel's size in device coordinates: width 800 gives 0.0025, so the two-pixel margin is
    // 0.005.
    pixelX_ = 2.0f / static_cast<float>(std::max(width, 1));
    pixelY_ = 2.0f / static_cast<float>(std::max(height, 1));
    const float marginX = kPixelMargin * pixelX_, marginY = kPixelMargin * pixelY_;
    marginX_ = marginX;
    marginY_ = marginY;
    // How far from the eye the near plane reaches (at the picture's
    // corners), with room to spare: walls and openings that near may be
    // cut away, and what lies behind them shows.
    const float tanY = std::tan(std::min(camera.fovY, 3.1f) * 0.5f);
    const float tanX = tanY * static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    // The near plane's corner lies kNearPlane * sqrt(1 + tanX² + tanY²) from the eye, doubled for
    // spare. Example: a square picture at 90° has tanX = tanY = 1, so reach = 2 * sqrt(3) *
    // kNearPlane, about 3.46 * kNearPlane.
    const float reach = 2.0f * kNearPlane * std::sqrt(1.0f + tanX * tanX + tanY * tanY);

    std::fill(seen->begin(), seen->end(), false);
    std::fill(visits_.begin(), visits_.end(), std::uint8_t{0});
    throughHidden_.clear();
    for (std::size_t r = 0; r < roomCount; ++r)
        if (DistanceToBox(rooms_[r].bounds, eye) <= reach) Enter(r, kWholePicture, shown);
    // Indexed, not iterated: Enter appends to queue_ while it is walked, which may move its
    // storage; the visit is copied for the same reason.
    for (std::size_t next = 0; next < queue_.size(); ++next) {
        const Visit visit = queue_[next];
        // A room's first visit records it in entered_; later visits widen its window.
        if (!(*seen)[visit.room]) {
            entered_.push_back(visit.room);
            enteredWindow_[visit.room] = visit.window;
        } else {
            enteredWindow_[visit.room] = Join(enteredWindow_[visit.room], visit.window);
        }
        (*seen)[visit.room] = true;
        const Room& room = rooms_[visit.room];
        for (std::uint32_t o = room.openingFirst; o < room.openingFirst + room.openingCount; ++o) {
            const Opening& opening = openings_[o];
            PictureWindow window = visit.window;
            // An opening the eye is at opens onto the whole window.
            if (DistanceToBox(opening.box, eye) > reach)
                window = Intersect(window, Project(viewProjection_, opening.corners, true, marginX, marginY));
            // An opening cut down to nothing leads nowhere.
            if (!window.Empty()) Enter(opening.room, window, shown);
        }
    }
    // Shown rooms not reached are marked seen when their projected box meets a window looked
    // through a room not drawn; they are neither walked further nor added to entered_.
    if (!throughHidden_.empty()) {
        for (std::size_t r = 0; r < roomCount; ++r) {
            if ((*seen)[r] || r >= shown.size() || !shown[r] || rooms_[r].bounds.empty()) continue;
            const PictureWindow box = Project(viewProjection_, BoxCorners(rooms_[r].bounds), false, marginX, marginY);
            for (const PictureWindow& window : throughHidden_) {
                if (!box.Empty() && Overlap(box, window)) {
                    (*seen)[r] = true;
                    break;
                }
            }
        }
    }
    walked_ = true;
    return true;
}

bool RoomVisibility::ShowsAll(const world::Bounds& box) const {
    // Not walked, more than kMostWindowRooms rooms entered, or a box with no inside or non-finite
    // corners: nothing is left out.
    return !walked_ || entered_.size() > kMostWindowRooms || box.empty() || !Finite(box.min) || !Finite(box.max);
}

template <class Meet>
bool RoomVisibility::MeetWindows(const world::Bounds& box, const Meet& meet) const {
    // Windows through rooms not drawn are met by the whole box, not cut to any room.
    if (!throughHidden_.empty()) {
        const PictureWindow window = Project(viewProjection_, BoxCorners(box), false, marginX_, marginY_);
        for (const PictureWindow& through : throughHidden_)
            if (!window.Empty() && meet(window, through)) return true;
    }
    for (const std::uint32_t r : entered_) {
        const world::Bounds& room = rooms_[r].bounds;
        world::Bounds part;
        // The box cut to this room's box; a part with no overlap is skipped.
        part.min = world::Vec3{std::max(box.min.x, room.min.x), std::max(box.min.y, room.min.y),
                               std::max(box.min.z, room.min.z)};
        part.max = world::Vec3{std::min(box.max.x, room.max.x), std::min(box.max.y, room.max.y),
                               std::min(box.max.z, room.max.z)};
        if (part.min.x > part.max.x || part.min.y > part.max.y || part.min.z > part.max.z) continue;
        const PictureWindow window = Project(viewProjection_, BoxCorners(part), false, marginX_, marginY_);
        if (!window.Empty() && meet(window, enteredWindow_[r])) return true;
    }
    return false;
}

bool RoomVisibility::MayShow(const world::Bounds& box) const {
    if (ShowsAll(box)) return true;
    return MeetWindows(box,
                       [](const PictureWindow& part, const PictureWindow& window) { return Overlap(part, window); });
}

PictureWindow RoomVisibility::ShowingWindow(const world::Bounds& box) const {
    if (ShowsAll(box)) return kWholePicture;
    // Starts empty; the first overlap replaces it.
    PictureWindow shown{1.0f, 1.0f, -1.0f, -1.0f};
    // The lambda returns false, so every part and window is visited and the result is the union of
    // all overlaps.
    MeetWindows(box, [&](const PictureWindow& part, const PictureWindow& window) {
        const PictureWindow met = Intersect(part, window);
        if (!met.Empty()) shown = shown.Empty() ? met : Join(shown, met);
        return false;
    });
    return shown;
}

}  // namespace world_render
