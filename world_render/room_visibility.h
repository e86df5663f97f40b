// Which rooms can show from where the eye stands. A level is rooms joined
// by openings: from inside a room, only the rooms seen through its
// openings, and through theirs in turn, can show. The walk starts at the
// rooms that hold the eye (or stand so near it that the near plane may cut
// into their walls), projects each opening of a room reached to a
// rectangle of the picture, cuts it down to the window the room is seen
// through, and goes on into the room behind while some window is left.
// The rectangles only ever grow what is seen (a box about each outline,
// a pixel's margin more), so every room that shows is among those reached
// as long as the rooms are closed but at their openings.
//
// Plain data, no GL: made once for a world (the renderer at each upload,
// --pick for its picture), walked once a frame. The walk is bounded: each
// room is gone into at most kMostVisits times a frame (the last time
// through the whole picture), so openings that form cycles cost no more
// than a few passes. When the eye is in no room drawn, or the file's
// openings cannot be trusted, every room drawn may show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "face_work.h"
#include "level/problem_list.h"
#include "view_camera.h"
#include "world/world.h"

namespace world_render {

// A level with more openings than this in all is not walked: a real
// level has a few thousand.
inline constexpr std::size_t kMostOpenings = std::size_t{1} << 14;

// A rectangle of the picture in normalised device coordinates (-1..1,
// y up); empty when it has no inside.
struct PictureWindow {
    float x0 = -1, y0 = -1, x1 = 1, y1 = 1;
    bool Empty() const { return !(x0 < x1 && y0 < y1); }
};

// Whether a placement's box lies within its room's box: then it shows only
// where its room does. One that reaches out of it (through an opening,
// through a wall) may show where its room does not, and is drawn whenever
// it is in sight.
bool StaysInRoom(const world::Bounds& placement, const world::Bounds& room);
// The box about a sprite's sphere.
world::Bounds SphereBox(const FaceSphere& sphere);

class RoomVisibility {
public:
    // Each room is gone into at most this many times a frame.
    static constexpr std::size_t kMostVisits = 8;

    // Trusts nothing: every room drawn may show.
    RoomVisibility() = default;
    // Reads every room's openings. Openings of no area are left out
    // (nothing shows through them); when the openings cannot be trusted (one
    // names a room the level does not hold or has a corner that is not a
    // number, a room holds more than world::kMostRoomOpenings, the level
    // more than kMostOpenings) no room is ever left out, and `problems`
    // says so in one line.
    RoomVisibility(const world::World& world, ProblemList& problems);

    bool Trusted() const { return trusted_; }

    // Marks in `seen` (one per room) the rooms `shown` marks (by room: those
    // the view state draws) that may show in a picture of width x height
    // taken by `camera`: true when the walk chose them; false when every
    // room shown may show (the openings are not trusted, or the eye is in
    // no room shown) and `seen` is `shown`.
    bool Walk(const ViewCamera& camera, int width, int height, const std::vector<bool>& shown, std::vector<bool>* seen);
    // How many times the last walk went into a room, all rooms together:
    // never more than kMostVisits a room.
    std::size_t LastVisits() const { return queue_.size(); }
    // Whether anything within `box` may show in the picture of the last
    // walk: some part of it lies in the box of a room gone into and meets
    // the windows that room was seen through, or meets the windows through
    // which rooms not drawn were looked into. A room is closed but at its
    // openings, so what lies in no room reached is hidden by the walls
    // drawn. True when the last walk chose no rooms, or went into more
    // than kMostWindowRooms rooms (each box would cost as many tests).
    bool MayShow(const world::Bounds& box) const;
    // The rectangle of the last walk's picture within which anything in
    // `box` may show: about where its parts meet those windows (empty when
    // MayShow is false); the whole picture when the walk chose no rooms.
    PictureWindow ShowingWindow(const world::Bounds& box) const;
    static constexpr std::size_t kMostWindowRooms = 64;

private:
    struct Opening {
        std::uint32_t room = 0;  // the room it opens into
        std::array<world::Vec3, 4> corners{};
        world::Bounds box;
    };
    struct Room {
        world::Bounds bounds;  // of its vertices
        std::int32_t originX = 0, originZ = 0;
        std::uint16_t xSquares = 0, zSquares = 0;
        std::size_t squareFirst = 0, squareCount = 0;  // in squares_
        std::uint32_t openingFirst = 0, openingCount = 0;
        std::int64_t partner = -1;  // the other room of its alternate pair
    };
    struct Visit {
        std::uint32_t room;
        PictureWindow window;
    };

    // Whether the eye stands in room `r`: in its box, and over a square of
    // its grid that is not wall, between its ceiling and floor.
    bool Holds(std::size_t r, const world::Vec3& eye) const;
    // The room shown in place of `r`: itself, its alternate partner, or
    // none (-1) when neither is shown.
    std::int64_t ShownRoom(std::size_t r, const std::vector<bool>& shown) const;
    // Goes into room `r` through `window`, unless it was gone into through
    // a window that holds this one.
    void Enter(std::size_t r, PictureWindow window, const std::vector<bool>& shown);
    // What shows through a room not drawn: anything in that window.
    void SeeThrough(const PictureWindow& window);
    // Whether the last walk leaves out nothing (every box may show
    // anywhere in the picture).
    bool ShowsAll(const world::Bounds& box) const;
    // Calls `meet(part, window)` with the projected rectangle about each
    // part of `box` the last walk may show and the window it is seen
    // through, until it returns true; returns whether one did.
    template <class Meet>
    bool MeetWindows(const world::Bounds& box, const Meet& meet) const;

    bool trusted_ = false;
    std::vector<Room> rooms_;
    std::vector<Opening> openings_;
    std::vector<world::RoomSquare> squares_;

    // A frame's scratch.
    Matrix4 viewProjection_{};
    float pixelX_ = 0, pixelY_ = 0;  // a pixel's size in device coordinates
    std::vector<std::array<PictureWindow, kMostVisits>> windows_;
    std::vector<std::uint8_t> visits_;
    std::vector<Visit> queue_;
    std::vector<PictureWindow> throughHidden_;
    // Whether the last walk chose the rooms; the rooms it went into, once
    // each, and by room the rectangle about the windows it went in through.
    bool walked_ = false;
    std::vector<std::uint32_t> entered_;
    std::vector<PictureWindow> enteredWindow_;
    float marginX_ = 0, marginY_ = 0;
};

namespace problem {
inline constexpr std::string_view kOpeningsUntrusted =
    "The level's openings between rooms cannot be trusted (they name rooms that do not exist, have corners that are "
    "not numbers, or are too many): every room in sight is drawn";
}  // namespace problem

}  // namespace world_render
