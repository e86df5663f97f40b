/*
 * Draws one room's squares as a top-down grid, north up. The map shows colours for floor
 * functions, arrows for rooms below and above, placed things, the route's legs and waypoints, a
 * legend, and a line about the square under the pointer. Layout alone decides the cell size and
 * the grid's corner. draw, Message, SquareAtPixel, RouteDrawing and PlacementDrawing each call it
 * again, so they always agree with the widget's current size. The setters store their state and
 * redraw. A pointer move updates the hovered square and its summary, and a click reports an
 * opening's room through onRoom or else the square through onSquare.
 */
#include "room_map.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <utility>

#include "route_lines.h"
#include "shown_text.h"
#include "square_tints.h"
#include "world/square_units.h"

namespace level_view {

namespace {

constexpr int kSummaryHeight = 18;
constexpr int kMostCell = 40;  // pixels: a small room is not blown up

template <class Visit>
void ForEachEntry(const world::HiddenData& hidden, const world::Square& square, Visit visit) {
    // Visits entries firstEntry through firstEntry + entryCount - 1, stopping at the end of
    // hidden.entries if the count runs past it.
    for (std::uint32_t e = 0; e < square.entryCount; ++e) {
        const std::size_t at = static_cast<std::size_t>(square.firstEntry) + e;
        if (at >= hidden.entries.size()) return;
        visit(hidden.entries[at]);
    }
}

// Channels run from 0 to 1, so 1.0 gives 255.
Fl_Color Colour(const KindColour& colour) {
    return fl_rgb_color(static_cast<uchar>(colour.r * 255), static_cast<uchar>(colour.g * 255),
                        static_cast<uchar>(colour.b * 255));
}

Fl_Color StyleColour(const OutlineStyle& style) {
    return fl_rgb_color(static_cast<uchar>(style.r * 255), static_cast<uchar>(style.g * 255),
                        static_cast<uchar>(style.b * 255));
}

Fl_Color FloorColour() {
    return fl_rgb_color(200, 200, 200);
}
Fl_Color WallColour() {
    return fl_rgb_color(70, 70, 70);
}
Fl_Color OpeningColour() {
    return fl_rgb_color(60, 200, 220);
}

Fl_Color ThingColour(MapThing kind) {
    switch (kind) {
        case MapThing::Item:
            return fl_rgb_color(230, 80, 200);
        case MapThing::Static:
            return fl_rgb_color(230, 140, 40);
        case MapThing::Camera:
            return fl_rgb_color(250, 240, 60);
        case MapThing::Marker:
            return fl_rgb_color(70, 200, 90);
    }
    // Reached only for a value outside the four kinds.
    return FL_WHITE;
}

// Items and markers as dots, statics as squares, cameras as triangles,
// each outlined in black so it shows on any square's colour.
void DrawThing(MapThing kind, int x, int y, int r) {
    // Each shape spans 2r + 1 pixels and is centred on (x, y).
    const Fl_Color fill = ThingColour(kind);
    switch (kind) {
        case MapThing::Item:
        case MapThing::Marker:
            fl_color(fill);
            fl_pie(x - r, y - r, 2 * r + 1, 2 * r + 1, 0, 360);
            fl_color(FL_BLACK);
            fl_arc(x - r, y - r, 2 * r + 1, 2 * r + 1, 0, 360);
            return;
        case MapThing::Static:
            fl_color(fill);
            fl_rectf(x - r, y - r, 2 * r + 1, 2 * r + 1);
            fl_color(FL_BLACK);
            fl_rect(x - r, y - r, 2 * r + 1, 2 * r + 1);
            return;
        case MapThing::Camera:
            fl_color(fill);
            fl_polygon(x, y - r, x + r, y + r, x - r, y + r);
            fl_color(FL_BLACK);
            fl_loop(x, y - r, x + r, y + r, x - r, y + r);
            return;
    }
}

void DrawDiamond(int x, int y, int r, Fl_Color fill) {
    fl_color(fill);
    fl_polygon(x, y - r, x + r, y, x, y + r, x - r, y);
    fl_color(FL_DARK3);
    fl_loop(x, y - r, x + r, y, x, y + r, x - r, y);
}

// A line of the legend: its sample (a square of colour, the arrows of
// rooms below and above, a waypoint's diamond or a placement's mark) and
// what it means.
enum class Sample { Fill, Arrows, Waypoint, Thing };
// colour is used by the Fill and Waypoint samples, thing by the Thing sample, and meaning is the
// text drawn after the sample.
struct LegendEntry {
    Sample sample = Sample::Fill;
    Fl_Color colour = FL_WHITE;
    MapThing thing = MapThing::Item;
    const char* meaning = "";
};

// Entries are drawn in this order, left to right, wrapping into rows.
std::vector<LegendEntry> Legend() {
    return {{Sample::Fill, FloorColour(), {}, "floor"},
            {Sample::Fill, WallColour(), {}, "wall"},
            {Sample::Fill, OpeningColour(), {}, "opening"},
            {Sample::Fill, Colour(SquareKindColour(SquareKind::Trigger)), {}, "trigger"},
            {Sample::Fill, Colour(SquareKindColour(SquareKind::Death)), {}, "death"},
            {Sample::Fill, Colour(SquareKindColour(SquareKind::Slope)), {}, "slope"},
            {Sample::Fill, Colour(SquareKindColour(SquareKind::ClimbableWalls)), {}, "climbable"},
            {Sample::Fill, Colour(SquareKindColour(SquareKind::MonkeyBars)), {}, "monkey bars"},
            {Sample::Arrows, FL_BLACK, {}, "room below / above"},
            {Sample::Waypoint, StyleColour(kRouteStyle), {}, "waypoint"},
            {Sample::Thing, {}, MapThing::Item, "item"},
            {Sample::Thing, {}, MapThing::Static, "static"},
            {Sample::Thing, {}, MapThing::Camera, "camera"},
            {Sample::Thing, {}, MapThing::Marker, "marker"}};
}

constexpr int kLegendFont = 10, kLegendRow = 13, kSample = 9, kLegendGap = 8;

// Each entry's width: its sample, a space and its words.
int EntryWidth(const LegendEntry& entry) {
    // The arrows' sample is as wide as its text; every other sample is kSample wide.
    const int sample = entry.sample == Sample::Arrows ? static_cast<int>(fl_width("\u2193\u2191")) : kSample;
    return sample + 3 + static_cast<int>(fl_width(entry.meaning));
}

}  // namespace

// The first opening entry that names an existing room wins, and later openings are ignored. A
// place with no square gives nothing.
std::optional<std::uint32_t> OpeningOf(const world::HiddenData& hidden, const SquarePlace& place) {
    const world::Square* square = SquareOf(hidden, place);
    if (square == nullptr) return std::nullopt;
    std::optional<std::uint32_t> room;
    ForEachEntry(hidden, *square, [&](const world::FloorEntry& entry) {
        if (entry.function == world::floor_function::kOpening && entry.roomExists && !room)
            room = static_cast<std::uint32_t>(entry.room);
    });
    return room;
}

std::string SquareSummary(const world::HiddenData& hidden, const SquarePlace& place) {
    const world::Square* square = SquareOf(hidden, place);
    if (square == nullptr) return {};
    std::string text = "square " + std::to_string(place.x) + ", " + std::to_string(place.z) + ": ";
    if (square->IsWall()) {
        text += "wall";
    } else {
        // The stored heights are multiplied by 256 for display: a floor of -4 reads as -1024.
        text += "floor " + std::to_string(square->floor * 256) + ", ceiling " + std::to_string(square->ceiling * 256);
    }
    ForEachEntry(hidden, *square, [&](const world::FloorEntry& entry) {
        // Every opening entry is named here, even one whose room does not exist, which OpeningOf
        // would skip.
        if (entry.function == world::floor_function::kOpening) {
            text += "; opening into room " + std::to_string(entry.room);
        } else if (entry.function == world::floor_function::kTrigger) {
            text += "; trigger";
        } else if (entry.function == world::floor_function::kDeath) {
            text += "; death";
        }
    });
    // 255 in either byte means there is no room that way.
    if (square->roomBelowByte != 255) text += "; room below " + std::to_string(square->roomBelowByte);
    if (square->roomAboveByte != 255) text += "; room above " + std::to_string(square->roomAboveByte);
    return text;
}

RoomMap::RoomMap(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {
    box(FL_DOWN_BOX);
    color(FL_DARK2);
}

void RoomMap::SetRoom(const world::HiddenData* hidden, std::uint32_t room, std::int32_t originX, std::int32_t originZ) {
    // A null world or a room past its list leaves hidden_ null, and the map then shows only
    // Message.
    hidden_ = hidden != nullptr && room < hidden->rooms.size() ? hidden : nullptr;
    room_ = room;
    originX_ = originX;
    originZ_ = originZ;
    // The hovered square and its summary belonged to the room before.
    hovered_.reset();
    summary_.clear();
    redraw();
}

void RoomMap::SetRoute(std::vector<MapWaypoint> waypoints, std::optional<std::size_t> current) {
    route_ = std::move(waypoints);
    current_ = current;
    redraw();
}

void RoomMap::SetPlacements(std::vector<MapPlacement> placements) {
    placements_ = std::move(placements);
    redraw();
}

void RoomMap::SetSelected(const std::optional<SquarePlace>& place) {
    selected_ = place;
    redraw();
}

// Widgets 300 by 400 pixels with a 26-pixel legend leave 292 by 348. A room of 10 by 20 squares
// then gets cell min(29, 17) = 17, centred at x + 65. A room too large to fit gets cell 0.
void RoomMap::Layout(int* cell, int* left, int* top) const {
    *cell = 0;
    *left = x() + 4;
    *top = y() + 4;
    if (hidden_ == nullptr) return;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    if (squares.xCount == 0 || squares.zCount == 0) return;
    const int width = w() - 8, height = h() - 8 - kSummaryHeight - LegendHeight();
    *cell = std::clamp(std::min(width / squares.xCount, height / squares.zCount), 0, kMostCell);
    *left = x() + 4 + (width - *cell * squares.xCount) / 2;
    *top = y() + 4 + (height - *cell * squares.zCount) / 2;
}

// Returns an empty string whenever there is a grid to draw.
std::string RoomMap::Message() const {
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    if (hidden_ == nullptr) return "Select something in a room to see its map.";
    if (cell > 0) return {};
    const world::RoomSquares& squares = hidden_->rooms[room_];
    if (squares.xCount == 0 || squares.zCount == 0) return "Room " + std::to_string(room_) + " holds no squares.";
    return "Room " + std::to_string(room_) + " is " + GroupedCount(squares.xCount) + " \u00d7 " +
           GroupedCount(squares.zCount) + " squares, more than this panel can map.";
}

std::optional<SquarePlace> RoomMap::SquareAtPixel(int px, int py) const {
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    // Pixels left of or above the grid are refused before the division, which would otherwise
    // truncate them into column or row 0.
    if (cell <= 0 || px < left || py < top) return std::nullopt;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    const int column = (px - left) / cell, row = (py - top) / cell;
    if (column >= squares.xCount || row >= squares.zCount) return std::nullopt;
    // North (+z) is up: the top row is the last z.
    const SquarePlace place{room_, static_cast<std::uint16_t>(column),
                            static_cast<std::uint16_t>(squares.zCount - 1 - row)};
    // A place inside the grid may still hold no square.
    if (SquareOf(*hidden_, place) == nullptr) return std::nullopt;
    return place;
}

void RoomMap::draw() {
    draw_box();
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
    if (hidden_ == nullptr || cell <= 0) {
        fl_color(FL_WHITE);
        fl_font(FL_HELVETICA, 12);
        fl_draw(Message().c_str(), x() + 4, y() + 4, w() - 8, h() - 8, FL_ALIGN_CENTER | FL_ALIGN_WRAP);
        fl_pop_clip();
        return;
    }
    const world::RoomSquares& squares = hidden_->rooms[room_];
    for (const world::Square& square : squares.squares) {
        // A square outside the room's counts is not drawn.
        if (square.x >= squares.xCount || square.z >= squares.zCount) continue;
        const int sx = left + square.x * cell, sy = top + (squares.zCount - 1 - square.z) * cell;
        const SquarePlace place{room_, square.x, square.z};
        Fl_Color fill = FloorColour();
        bool trigger = false, death = false, climb = false, monkey = false, slope = false, opening = false;
        ForEachEntry(*hidden_, square, [&](const world::FloorEntry& entry) {
            using namespace world::floor_function;
            trigger |= entry.function == kTrigger;
            death |= entry.function == kDeath;
            climb |= entry.function == kClimbableWalls;
            monkey |= entry.function == kMonkeyBars;
            slope |= entry.function == kFloorSlope || entry.function == kCeilingSlope ||
                     (entry.function >= kFirstSplit && entry.function <= kLastSplit);
            opening |= entry.function == kOpening;
        });
        // Each later test overrides the ones before it: opening over death, then trigger, monkey
        // bars, climbable walls, slope and wall. A trigger on a slope is therefore drawn in the
        // trigger colour.
        if (square.IsWall()) fill = WallColour();
        if (slope) fill = Colour(SquareKindColour(SquareKind::Slope));
        if (climb) fill = Colour(SquareKindColour(SquareKind::ClimbableWalls));
        if (monkey) fill = Colour(SquareKindColour(SquareKind::MonkeyBars));
        if (trigger) fill = Colour(SquareKindColour(SquareKind::Trigger));
        if (death) fill = Colour(SquareKindColour(SquareKind::Death));
        if (opening) fill = OpeningColour();
        fl_color(fill);
        fl_rectf(sx, sy, cell, cell);
        fl_color(FL_DARK3);
        fl_rect(sx, sy, cell, cell);
        if (square.roomBelowByte != 255 || square.roomAboveByte != 255) {
            fl_color(FL_BLACK);
            // The arrows' font follows the cell size but is never smaller than 8.
            fl_font(FL_HELVETICA_BOLD, std::max(8, cell / 3));
            const char* arrows = square.roomBelowByte != 255 && square.roomAboveByte != 255 ? "\u2195"
                                 : square.roomBelowByte != 255                              ? "\u2193"
                                                                                            : "\u2191";
            fl_draw(arrows, sx, sy, cell, cell, FL_ALIGN_CENTER);
        }
        // The selection's red frame wins over the hover's white one on the same square.
        if (selected_ && *selected_ == place) {
            fl_color(FL_RED);
            fl_line_style(FL_SOLID, 2);
            fl_rect(sx + 1, sy + 1, cell - 2, cell - 2);
            fl_line_style(0);
        } else if (hovered_ && *hovered_ == place) {
            fl_color(FL_WHITE);
            fl_rect(sx + 1, sy + 1, cell - 2, cell - 2);
        }
    }
    // The route is drawn over the placements, and the legend and summary come last so nothing
    // covers them.
    DrawPlacements();
    DrawRoute();
    DrawLegend();
    fl_color(FL_WHITE);
    fl_font(FL_HELVETICA, 11);
    const std::string title = "room " + std::to_string(room_) + (summary_.empty() ? "" : "  |  " + summary_);
    fl_draw(ShownText(title).c_str(), x() + 4, y() + h() - kSummaryHeight - 2, w() - 8, kSummaryHeight, FL_ALIGN_LEFT);
    fl_pop_clip();
}

MapRouteDrawing RoomMap::RouteDrawing() const {
    MapRouteDrawing drawing;
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    if (route_.empty() || hidden_ == nullptr || cell <= 0) return drawing;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    // Where a place falls on the grid, in doubles: a place of another room
    // may lie far outside it.
    const auto at = [&](const MapWaypoint& waypoint) {
        // For example, a waypoint two squares east of the origin lands at left + 2·cell. One at
        // the origin's z lands on row zCount, the grid's bottom edge.
        const double column = (static_cast<double>(waypoint.x) - originX_) / world::kSquareUnits;
        const double row = squares.zCount - (static_cast<double>(waypoint.z) - originZ_) / world::kSquareUnits;
        return std::make_pair(left + column * cell, top + row * cell);
    };
    // A leg is kept when either of its ends is in this room, so a leg leaving the room is drawn up
    // to the edge of the grid.
    const auto inRoom = [&](std::size_t n) { return route_[n].room == room_; };
    // Beyond a few cells past the grid a leg is cut by hand, as the window
    // system's coordinates are 16 bits; the clip takes off the rest.
    const double reach = 4.0 * (cell * std::max(squares.xCount, squares.zCount) + 1);
    const double cx = left + cell * squares.xCount / 2.0, cy = top + cell * squares.zCount / 2.0;
    for (std::size_t n = 1; n < route_.size(); ++n) {
        if (!inRoom(n - 1) && !inRoom(n)) continue;
        const auto [x0, y0] = at(route_[n - 1]);
        const auto [x1, y1] = at(route_[n]);
        double t0 = 0, t1 = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        // Liang–Barsky clipping: each edge narrows [t0, t1], and an empty interval means the leg
        // misses the box. A leg parallel to an edge (p = 0) is kept only if it lies inside that
        // edge.
        const auto clip = [&](double p, double q) {
            if (p == 0) return q >= 0;
            const double r = q / p;
            if (p < 0) {
                if (r > t1) return false;
                t0 = std::max(t0, r);
            } else {
                if (r < t0) return false;
                t1 = std::min(t1, r);
            }
            return true;
        };
        // The four tests are the box's left, right, top and bottom edges in turn.
        if (!clip(-dx, x0 - (cx - reach)) || !clip(dx, (cx + reach) - x0) || !clip(-dy, y0 - (cy - reach)) ||
            !clip(dy, (cy + reach) - y0))
            continue;
        drawing.legs.push_back({static_cast<int>(std::lround(x0 + t0 * dx)),
                                static_cast<int>(std::lround(y0 + t0 * dy)),
                                static_cast<int>(std::lround(x0 + t1 * dx)),
                                static_cast<int>(std::lround(y0 + t1 * dy)), route_[n - 1].done && route_[n].done});
    }
    const int size = std::max(3, cell / 4);
    for (std::size_t n = 0; n < route_.size(); ++n) {
        if (!inRoom(n)) continue;
        const MapWaypoint& waypoint = route_[n];
        const auto [fx, fy] = at(waypoint);
        // The current waypoint's mark is 2 pixels larger. Marks are numbered from 1, as n + 1.
        const bool current = current_ == n;
        drawing.marks.push_back({static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)),
                                 current ? size + 2 : size, n + 1, current, waypoint.done, waypoint.missing,
                                 waypoint.colour});
    }
    return drawing;
}

int RoomMap::LegendHeight() const {
    // fl_width measures in the current font, so the font is set first, the same one DrawLegend
    // uses. Both wrap in the same way, so the grid leaves exactly the rows the legend needs.
    fl_font(FL_HELVETICA, kLegendFont);
    const int width = w() - 8;
    int rows = 1, used = 0;
    for (const LegendEntry& entry : Legend()) {
        const int wide = EntryWidth(entry);
        // used > 0 keeps an entry wider than the whole width on a row of its own, instead of
        // adding an empty row before it.
        if (used > 0 && used + wide > width) {
            ++rows;
            used = 0;
        }
        used += wide + kLegendGap;
    }
    return rows * kLegendRow;
}

void RoomMap::DrawLegend() const {
    const int height = LegendHeight();
    const int left = x() + 4, right = x() + w() - 4;
    int px = left, py = y() + h() - 4 - kSummaryHeight - height;
    fl_font(FL_HELVETICA, kLegendFont);
    for (const LegendEntry& entry : Legend()) {
        const int wide = EntryWidth(entry);
        // This wraps exactly as LegendHeight counts; if the two differed, the legend would overlap
        // the grid or the summary.
        if (px > left && px + wide > right) {
            px = left;
            py += kLegendRow;
        }
        const int middle = py + kLegendRow / 2;
        int sample = kSample;
        switch (entry.sample) {
            case Sample::Fill:
                fl_color(entry.colour);
                fl_rectf(px, middle - kSample / 2, kSample, kSample);
                fl_color(FL_DARK3);
                fl_rect(px, middle - kSample / 2, kSample, kSample);
                break;
            case Sample::Arrows:
                sample = static_cast<int>(fl_width("\u2193\u2191"));
                fl_color(FL_WHITE);
                fl_draw("\u2193\u2191", px, py, sample, kLegendRow, FL_ALIGN_CENTER);
                break;
            case Sample::Waypoint:
                DrawDiamond(px + kSample / 2, middle, kSample / 2, entry.colour);
                break;
            case Sample::Thing:
                DrawThing(entry.thing, px + kSample / 2, middle, kSample / 2);
                break;
        }
        fl_color(FL_WHITE);
        fl_draw(entry.meaning, px + sample + 3, py, wide - sample - 3, kLegendRow, FL_ALIGN_LEFT);
        px += wide + kLegendGap;
    }
}

std::vector<MapPlacementMark> RoomMap::PlacementDrawing() const {
    std::vector<MapPlacementMark> marks;
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    if (placements_.empty() || hidden_ == nullptr || cell <= 0) return marks;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    // Placement marks are a little smaller than waypoint marks: a fifth of a cell against a
    // quarter, and at least 3 pixels.
    const int radius = std::max(3, cell / 5);
    for (const MapPlacement& placement : placements_) {
        // In doubles: a hostile file may place a thing far outside its room;
        // one more than a cell off the grid is left out.
        const double column = (static_cast<double>(placement.x) - originX_) / world::kSquareUnits;
        const double row = squares.zCount - (static_cast<double>(placement.z) - originZ_) / world::kSquareUnits;
        // Measured in cells: a thing more than one cell beyond any side of the grid is dropped
        // before it is cast to int.
        if (column < -1 || row < -1 || column > squares.xCount + 1 || row > squares.zCount + 1) continue;
        marks.push_back({placement.kind, static_cast<int>(std::lround(left + column * cell)),
                         static_cast<int>(std::lround(top + row * cell)), radius});
    }
    return marks;
}

void RoomMap::DrawPlacements() const {
    const std::vector<MapPlacementMark> marks = PlacementDrawing();
    if (marks.empty()) return;
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    const world::RoomSquares& squares = hidden_->rooms[room_];
    // The clip is the grid, so a mark near an edge is cut at it.
    fl_push_clip(left, top, cell * squares.xCount, cell * squares.zCount);
    for (const MapPlacementMark& mark : marks) DrawThing(mark.kind, mark.x, mark.y, mark.radius);
    fl_pop_clip();
}

void RoomMap::DrawRoute() const {
    const MapRouteDrawing drawing = RouteDrawing();
    if (drawing.legs.empty() && drawing.marks.empty()) return;
    int cell = 0, left = 0, top = 0;
    Layout(&cell, &left, &top);
    const world::RoomSquares& squares = hidden_->rooms[room_];
    const auto colour = [](const OutlineStyle& style) {
        return fl_rgb_color(static_cast<uchar>(style.r * 255), static_cast<uchar>(style.g * 255),
                            static_cast<uchar>(style.b * 255));
    };
    fl_push_clip(left, top, cell * squares.xCount, cell * squares.zCount);
    for (const MapRouteLeg& leg : drawing.legs) {
        fl_color(colour(leg.done ? kRouteDoneStyle : kRouteStyle));
        fl_line_style(FL_SOLID, leg.done ? 1 : 2);
        fl_line(leg.x0, leg.y0, leg.x1, leg.y1);
    }
    fl_line_style(0);
    fl_font(FL_HELVETICA_BOLD, std::clamp(cell / 2, 9, 14));
    for (const MapRouteMark& mark : drawing.marks) {
        const int px = mark.x, py = mark.y, r = mark.radius;
        // The fill follows a priority: current, then missing, then done, then the waypoint's own
        // colour, and otherwise the route's colour.
        Fl_Color fill = colour(kRouteStyle);
        if (mark.current) {
            fill = colour(kRouteCurrentStyle);
        } else if (mark.missing) {
            fill = colour(kRouteMissingStyle);
        } else if (mark.done) {
            fill = colour(kRouteDoneStyle);
        } else if (mark.colour) {
            fill = fl_rgb_color(mark.colour->r, mark.colour->g, mark.colour->b);
        }
        fl_color(fill);
        fl_begin_polygon();
        fl_vertex(px, py - r);
        fl_vertex(px + r, py);
        fl_vertex(px, py + r);
        fl_vertex(px - r, py);
        fl_end_polygon();
        fl_color(mark.current ? FL_BLACK : FL_DARK3);
        fl_begin_loop();
        fl_vertex(px, py - r);
        fl_vertex(px + r, py);
        fl_vertex(px, py + r);
        fl_vertex(px - r, py);
        fl_end_loop();
        if (mark.missing) {
            // Crossed out in its own colour, the current one too.
            fl_color(mark.current ? colour(kRouteMissingStyle) : FL_BLACK);
            fl_line_style(FL_SOLID, 2);
            fl_line(px - r / 2, py - r / 2, px + r / 2, py + r / 2);
            fl_line(px - r / 2, py + r / 2, px + r / 2, py - r / 2);
            fl_line_style(0);
        }
        // The number beside the mark, above it to the right.
        fl_color(mark.done && !mark.current ? FL_DARK3 : FL_BLACK);
        fl_draw(std::to_string(mark.number).c_str(), px + r + 1, py - 1);
    }
    fl_pop_clip();
}

int RoomMap::handle(int event) {
    switch (event) {
        case FL_ENTER:
            return 1;
        case FL_MOVE: {
            const std::optional<SquarePlace> place = SquareAtPixel(Fl::event_x(), Fl::event_y());
            // The same square as before needs no new summary and no redraw.
            if (place == hovered_) return 1;
            hovered_ = place;
            summary_ = place && hidden_ != nullptr ? SquareSummary(*hidden_, *place) : std::string();
            redraw();
            return 1;
        }
        case FL_LEAVE:
            hovered_.reset();
            summary_.clear();
            redraw();
            return 1;
        case FL_PUSH: {
            const std::optional<SquarePlace> place = SquareAtPixel(Fl::event_x(), Fl::event_y());
            if (!place || hidden_ == nullptr) return 1;
            // A click on an opening moves to the room beyond it instead of selecting the square.
            if (const std::optional<std::uint32_t> beyond = OpeningOf(*hidden_, *place)) {
                if (onRoom) onRoom(*beyond);
            } else if (onSquare) {
                onSquare(*place);
            }
            return 1;
        }
        default:
            return Fl_Widget::handle(event);
    }
}

}  // namespace level_view
