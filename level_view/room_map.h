// The room map (R): the selected room's squares seen from above, north up,
// each coloured as the square kinds mark it (walls solid, openings into
// other rooms in cyan, rooms below and above shown by a small arrow). The
// square under the pointer is summed up at the foot of the map; a click
// selects a square, and a click on an opening goes to the room beyond.
// The route's waypoints in the room are marked and numbered on it, with
// the legs that touch them, as the view draws them; so are the things
// placed in the room (items, statics, cameras, markers). A legend under
// the grid says what each colour and mark means.
#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "route/route.h"
#include "square_details.h"
#include "world/hidden_data.h"

namespace level_view {

// "floor -512, ceiling -3072; trigger, opening into room 3"
std::string SquareSummary(const world::HiddenData& hidden, const SquarePlace& place);

// The room a square opens into (its floor data's opening), if any.
std::optional<std::uint32_t> OpeningOf(const world::HiddenData& hidden, const SquarePlace& place);

// A waypoint of the route as the map marks it: where it stands now (where
// it was saved, when the level holds it no more).
struct MapWaypoint {
    std::uint32_t room = 0;
    std::int32_t x = 0, z = 0;  // file units
    bool done = false;
    std::optional<route::Colour> colour;
    bool missing = false;
};

// The route as the map draws it, in widget pixels.
struct MapRouteMark {
    int x = 0, y = 0;  // the diamond's centre
    int radius = 0;
    std::size_t number = 0;  // from 1
    bool current = false, done = false, missing = false;
    std::optional<route::Colour> colour;
};
struct MapRouteLeg {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // cut to a few cells around the grid
    bool done = false;                   // both its ends done: dimmed
};
struct MapRouteDrawing {
    std::vector<MapRouteLeg> legs;    // those with an end in the room
    std::vector<MapRouteMark> marks;  // the waypoints in the room
};

// A thing placed in the room as the map marks it: items, static meshes,
// cameras (fixed and flyby) and the other markers (sinks, sound sources,
// lights, AI objects).
enum class MapThing : std::uint8_t { Item, Static, Camera, Marker };
struct MapPlacement {
    MapThing kind = MapThing::Item;
    std::int32_t x = 0, z = 0;  // file units
};
// Its mark on the grid, in widget pixels.
struct MapPlacementMark {
    MapThing kind = MapThing::Item;
    int x = 0, y = 0;  // the mark's centre
    int radius = 0;
};

class RoomMap : public Fl_Widget {
public:
    RoomMap(int x, int y, int width, int height);

    // The room drawn; `hidden` must outlive the map's use of it (null: none).
    // `originX` and `originZ`: the room's corner in file units, where its
    // first square starts.
    void SetRoom(const world::HiddenData* hidden, std::uint32_t room, std::int32_t originX = 0,
                 std::int32_t originZ = 0);
    // The route in order (numbered from 1) and its current waypoint.
    void SetRoute(std::vector<MapWaypoint> waypoints, std::optional<std::size_t> current);
    // The things placed in the room, marked at their places.
    void SetPlacements(std::vector<MapPlacement> placements);
    void SetSelected(const std::optional<SquarePlace>& place);
    std::optional<std::uint32_t> Room() const { return hidden_ ? std::optional<std::uint32_t>(room_) : std::nullopt; }
    // The square at widget coordinates (x, y); nothing off the grid.
    std::optional<SquarePlace> SquareAtPixel(int x, int y) const;
    // What the map says in place of its grid: nothing selected, a room of
    // no squares, or one of too many to draw here; empty with a grid.
    std::string Message() const;
    // The route's legs and marks on the grid as it is laid out now; none
    // without a grid. draw() draws exactly these.
    MapRouteDrawing RouteDrawing() const;
    // The placements' marks on the grid as it is laid out now, in the order
    // given; none without a grid. draw() draws exactly these.
    std::vector<MapPlacementMark> PlacementDrawing() const;
    // The legend's height at the map's width, in pixels: it stands between
    // the grid and the summary line.
    int LegendHeight() const;

    std::function<void(const SquarePlace&)> onSquare;
    std::function<void(std::uint32_t room)> onRoom;

protected:
    void draw() override;
    int handle(int event) override;

private:
    // The grid's cell size and its top left corner.
    void Layout(int* cell, int* left, int* top) const;
    void DrawRoute() const;
    void DrawPlacements() const;
    void DrawLegend() const;

    const world::HiddenData* hidden_ = nullptr;
    std::uint32_t room_ = 0;
    std::int32_t originX_ = 0, originZ_ = 0;
    std::vector<MapWaypoint> route_;
    std::optional<std::size_t> current_;
    std::vector<MapPlacement> placements_;
    std::optional<SquarePlace> selected_, hovered_;
    std::string summary_;
};

}  // namespace level_view
