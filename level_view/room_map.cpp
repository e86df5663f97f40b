#include "room_map.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "shown_text.h"
#include "square_tints.h"

namespace level_view {

namespace {

constexpr int kSummaryHeight = 18;
constexpr int kMostCell = 40;  // pixels: a small room is not blown up

template <class Visit>
void ForEachEntry(const world::HiddenData& hidden, const world::Square& square, Visit visit) {
    for (std::uint32_t e = 0; e < square.entryCount; ++e) {
        const std::size_t at = static_cast<std::size_t>(square.firstEntry) + e;
        if (at >= hidden.entries.size()) return;
        visit(hidden.entries[at]);
    }
}

Fl_Color Colour(const KindColour& colour) {
    return fl_rgb_color(static_cast<uchar>(colour.r * 255), static_cast<uchar>(colour.g * 255),
                        static_cast<uchar>(colour.b * 255));
}

}  // namespace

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
        text += "floor " + std::to_string(square->floor * 256) + ", ceiling " + std::to_string(square->ceiling * 256);
    }
    ForEachEntry(hidden, *square, [&](const world::FloorEntry& entry) {
        if (entry.function == world::floor_function::kOpening) {
            text += "; opening into room " + std::to_string(entry.room);
        } else if (entry.function == world::floor_function::kTrigger) {
            text += "; trigger";
        } else if (entry.function == world::floor_function::kDeath) {
            text += "; death";
        }
    });
    if (square->roomBelowByte != 255) text += "; room below " + std::to_string(square->roomBelowByte);
    if (square->roomAboveByte != 255) text += "; room above " + std::to_string(square->roomAboveByte);
    return text;
}

RoomMap::RoomMap(int x, int y, int width, int height) : Fl_Widget(x, y, width, height) {
    box(FL_DOWN_BOX);
    color(FL_DARK2);
}

void RoomMap::SetRoom(const world::HiddenData* hidden, std::uint32_t room) {
    hidden_ = hidden != nullptr && room < hidden->rooms.size() ? hidden : nullptr;
    room_ = room;
    hovered_.reset();
    summary_.clear();
    redraw();
}

void RoomMap::SetSelected(const std::optional<SquarePlace>& place) {
    selected_ = place;
    redraw();
}

void RoomMap::Layout(int* cell, int* left, int* top) const {
    *cell = 0;
    *left = x() + 4;
    *top = y() + 4;
    if (hidden_ == nullptr) return;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    if (squares.xCount == 0 || squares.zCount == 0) return;
    const int width = w() - 8, height = h() - 8 - kSummaryHeight;
    *cell = std::clamp(std::min(width / squares.xCount, height / squares.zCount), 0, kMostCell);
    *left = x() + 4 + (width - *cell * squares.xCount) / 2;
    *top = y() + 4 + (height - *cell * squares.zCount) / 2;
}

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
    if (cell <= 0 || px < left || py < top) return std::nullopt;
    const world::RoomSquares& squares = hidden_->rooms[room_];
    const int column = (px - left) / cell, row = (py - top) / cell;
    if (column >= squares.xCount || row >= squares.zCount) return std::nullopt;
    // North (+z) is up: the top row is the last z.
    const SquarePlace place{room_, static_cast<std::uint16_t>(column),
                            static_cast<std::uint16_t>(squares.zCount - 1 - row)};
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
        if (square.x >= squares.xCount || square.z >= squares.zCount) continue;
        const int sx = left + square.x * cell, sy = top + (squares.zCount - 1 - square.z) * cell;
        const SquarePlace place{room_, square.x, square.z};
        Fl_Color fill = fl_rgb_color(200, 200, 200);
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
        if (square.IsWall()) fill = fl_rgb_color(70, 70, 70);
        if (slope) fill = Colour(SquareKindColour(SquareKind::Slope));
        if (climb) fill = Colour(SquareKindColour(SquareKind::ClimbableWalls));
        if (monkey) fill = Colour(SquareKindColour(SquareKind::MonkeyBars));
        if (trigger) fill = Colour(SquareKindColour(SquareKind::Trigger));
        if (death) fill = Colour(SquareKindColour(SquareKind::Death));
        if (opening) fill = fl_rgb_color(60, 200, 220);
        fl_color(fill);
        fl_rectf(sx, sy, cell, cell);
        fl_color(FL_DARK3);
        fl_rect(sx, sy, cell, cell);
        if (square.roomBelowByte != 255 || square.roomAboveByte != 255) {
            fl_color(FL_BLACK);
            fl_font(FL_HELVETICA_BOLD, std::max(8, cell / 3));
            const char* arrows = square.roomBelowByte != 255 && square.roomAboveByte != 255 ? "\u2195"
                                 : square.roomBelowByte != 255                              ? "\u2193"
                                                                                            : "\u2191";
            fl_draw(arrows, sx, sy, cell, cell, FL_ALIGN_CENTER);
        }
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
    fl_color(FL_WHITE);
    fl_font(FL_HELVETICA, 11);
    const std::string title = "room " + std::to_string(room_) + (summary_.empty() ? "" : "  |  " + summary_);
    fl_draw(ShownText(title).c_str(), x() + 4, y() + h() - kSummaryHeight - 2, w() - 8, kSummaryHeight, FL_ALIGN_LEFT);
    fl_pop_clip();
}

int RoomMap::handle(int event) {
    switch (event) {
        case FL_ENTER:
            return 1;
        case FL_MOVE: {
            const std::optional<SquarePlace> place = SquareAtPixel(Fl::event_x(), Fl::event_y());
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
