// The room map (R): the selected room's squares seen from above, north up,
// each coloured as the square kinds mark it (walls solid, openings into
// other rooms in cyan, rooms below and above shown by a small arrow). The
// square under the pointer is summed up at the foot of the map; a click
// selects a square, and a click on an opening goes to the room beyond.
#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "square_details.h"
#include "world/hidden_data.h"

namespace level_view {

// "floor -512, ceiling -3072; trigger, opening into room 3"
std::string SquareSummary(const world::HiddenData& hidden, const SquarePlace& place);

// The room a square opens into (its floor data's opening), if any.
std::optional<std::uint32_t> OpeningOf(const world::HiddenData& hidden, const SquarePlace& place);

class RoomMap : public Fl_Widget {
public:
    RoomMap(int x, int y, int width, int height);

    // The room drawn; `hidden` must outlive the map's use of it (null: none).
    void SetRoom(const world::HiddenData* hidden, std::uint32_t room);
    void SetSelected(const std::optional<SquarePlace>& place);
    std::optional<std::uint32_t> Room() const { return hidden_ ? std::optional<std::uint32_t>(room_) : std::nullopt; }
    // The square at widget coordinates (x, y); nothing off the grid.
    std::optional<SquarePlace> SquareAtPixel(int x, int y) const;
    // What the map says in place of its grid: nothing selected, a room of
    // no squares, or one of too many to draw here; empty with a grid.
    std::string Message() const;

    std::function<void(const SquarePlace&)> onSquare;
    std::function<void(std::uint32_t room)> onRoom;

protected:
    void draw() override;
    int handle(int event) override;

private:
    // The grid's cell size and its top left corner.
    void Layout(int* cell, int* left, int* top) const;

    const world::HiddenData* hidden_ = nullptr;
    std::uint32_t room_ = 0;
    std::optional<SquarePlace> selected_, hovered_;
    std::string summary_;
};

}  // namespace level_view
