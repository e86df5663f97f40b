// What every player bar of the level view is made of: its widgets placed
// left to right in one row, and the five buttons that move through what
// it plays (to the first step, one step back, play or pause, one step
// forward, to the last step), their tooltips naming a step ("tick",
// "camera") and the keys that do the same.
#pragma once

#include <FL/Fl_Button.H>

#include <array>
#include <string>

namespace level_view {

// Widgets placed left to right, 2 pixels apart, inside a row of `height`.
class BarRow {
public:
    BarRow(int x, int y, int height) : at_(x + 2), top_(y + 3), high_(height - 6) {}

    // The left edge of the next widget, `width` wide.
    int Place(int width) {
        const int left = at_;
        at_ += width + 2;
        return left;
    }
    int At() const { return at_; }
    int Top() const { return top_; }
    int High() const { return high_; }

private:
    int at_, top_, high_;
};

enum class TransportStep { None, First, Back, PlayOrPause, Forward, Last };

struct TransportButtons {
    // Adds the five buttons to the group being built, where `row` stands.
    static TransportButtons Add(BarRow& row, const std::string& step);

    // Which of the five `widget` is (None for another widget).
    TransportStep Of(const Fl_Widget* widget) const;
    void ShowPlaying(bool playing) { play->label(playing ? "@||" : "@>"); }
    std::array<Fl_Widget*, 5> All() const { return {first, back, play, forward, last}; }

    Fl_Button *first, *back, *play, *forward, *last;
};

}  // namespace level_view
