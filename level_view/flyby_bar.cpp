/*
 * Builds the flyby player's bar and keeps it in step with a shared FlybyPlayback. The constructor
 * lays the top row out left to right with a BarRow and puts a box for the passed camera's stored
 * fields under it. Every control calls Picked, which turns the click into a call on the playback
 * and then tells the owner through onClose or onChanged. Picked itself never calls Refresh;
 * Refresh reads the playback back into the widgets. SetSequences fills the chooser in the order of
 * hidden.flybys, so a chooser index is a place in that list.
 */
#include "flyby_bar.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "base/number_text.h"

namespace level_view {

namespace {

// Height of the top row; the fields box takes the rest of kHeight, here 54 - 30 - 2 = 22 pixels.
constexpr int kRow = 30;

// Two decimals, so 3.14159 becomes "3.14".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

FlybyBar::FlybyBar(int x, int y, int width, FlybyPlayback& playback)
    : Fl_Group(x, y, width, kHeight), playback_(playback) {
    BarRow row(x, y, kRow);
    const int top = row.Top(), high = row.High();
    sequences_ = new Fl_Choice(row.Place(130), top, 130, high);
    sequences_->tooltip("The level's flyby sequences");
    buttons_ = TransportButtons::Add(row, "camera");
    const int timeWidth = 110, loopWidth = 60, closeWidth = 24;
    // The timeline gets the width left after row.At() once the time, loop and close widths and 8
    // pixels of margin are taken, but never less than 60: at x 0 and width 800 with row.At() at
    // 400, that is 800 - 400 - 110 - 60 - 24 - 8 = 198.
    const int timelineWidth = std::max(60, x + width - row.At() - timeWidth - loopWidth - closeWidth - 8);
    timeline_ = new Fl_Hor_Slider(row.Place(timelineWidth), top, timelineWidth, high);
    timeline_->tooltip("Drag to any moment of the flyby");
    time_ = new Fl_Box(row.Place(timeWidth), top, timeWidth, high);
    time_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    loop_ = new Fl_Check_Button(row.Place(loopWidth), top, loopWidth, high, "Loop");
    loop_->tooltip("At the end, start again");
    close_ = new Fl_Button(row.Place(closeWidth), top, closeWidth, high, "@1+");
    close_->tooltip("Close the flyby player (Esc)");
    // Inset 4 pixels on each side and clipped, so a long line of fields is cut off at the bar's
    // edge.
    fields_ = new Fl_Box(x + 4, y + kRow, width - 8, kHeight - kRow - 2);
    fields_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    fields_->labelsize(12);
    end();
    // Only the timeline grows or shrinks when the bar is resized.
    resizable(timeline_);
    for (Fl_Widget* widget : buttons_.All()) widget->callback(Picked, this);
    for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{sequences_, timeline_, loop_, close_})
        widget->callback(Picked, this);
}

// Cleared first so that a new level's sequences replace the old ones; entry k stands for
// hidden.flybys[k], which Picked relies on when it passes the chooser's value as `chosen`.
void FlybyBar::SetSequences(const world::HiddenData& hidden) {
    sequences_->clear();
    for (const world::FlybySequence& sequence : hidden.flybys)
        sequences_->add(("Sequence " + std::to_string(sequence.sequence)).c_str());
}

void FlybyBar::Refresh(const world::HiddenData& hidden) {
    // The place may point past the chooser's entries, for instance when the list was refilled; the
    // chooser is then left as it is.
    if (playback_.Sequence() && *playback_.Sequence() < static_cast<std::size_t>(sequences_->size()))
        sequences_->value(static_cast<int>(*playback_.Sequence()));
    buttons_.ShowPlaying(playback_.Playing());
    timeline_->bounds(0, playback_.Duration());
    // A thousandth of the duration, so on a 12-second flyby the slider moves in steps of 0.012 s.
    timeline_->step(playback_.Duration() / 1000);
    timeline_->value(playback_.Time());
    timeText_ = Seconds(playback_.Time()) + " / " + Seconds(playback_.Duration()) + " s";
    // FLTK's label() keeps the pointer without copying the text, so the text lives in the member
    // timeText_ and not in a temporary.
    time_->label(timeText_.c_str());
    loop_->value(playback_.Loop() ? 1 : 0);
    fieldsText_.clear();
    // Both the sequence place and the camera place are checked against the level's data; if either
    // is out of range the fields line stays empty.
    if (playback_.Sequence() && *playback_.Sequence() < hidden.flybys.size()) {
        const world::FlybySequence& sequence = hidden.flybys[*playback_.Sequence()];
        const std::size_t place = playback_.Camera();
        if (place < sequence.cameras.size()) {
            const world::FlybyCamera& camera = sequence.cameras[place];
            // The camera is counted from 1 for the reader; the count comes from the path, while
            // the fields come from the sequence's stored camera at the same place.
            fieldsText_ = "Passing camera " + std::to_string(place + 1) + " of " +
                          std::to_string(playback_.Path().CameraCount()) + " (flyby camera " +
                          std::to_string(camera.index) + ", index " + std::to_string(camera.order) +
                          "), as stored: speed " + std::to_string(camera.speed) + ", timer " +
                          std::to_string(camera.timer) + ", flags " + base::Hex(camera.flags) + ", fov " +
                          std::to_string(camera.fov) + ", roll " + std::to_string(camera.roll);
        }
    }
    fields_->label(fieldsText_.c_str());
    redraw();
}

void FlybyBar::Picked(Fl_Widget* widget, void* data) {
    auto* bar = static_cast<FlybyBar*>(data);
    FlybyPlayback& playback = bar->playback_;
    std::optional<std::size_t> chosen;
    // Close is handled on its own and returns early, so onChanged is not called for it.
    if (widget == bar->close_) {
        if (bar->onClose) bar->onClose();
        return;
    }
    switch (bar->buttons_.Of(widget)) {
        case TransportStep::First:
            playback.GoToCamera(0);
            break;
        case TransportStep::Back:
            playback.Step(-1);
            break;
        case TransportStep::PlayOrPause:
            playback.SetPlaying(!playback.Playing());
            break;
        case TransportStep::Forward:
            playback.Step(1);
            break;
        case TransportStep::Last:
            // CameraCount() is one past the last camera; GoToCamera holds it to the last one.
            playback.GoToCamera(playback.Path().CameraCount());
            break;
        case TransportStep::None:
            break;
    }
    // Only the chooser fills `chosen`; a value below 0 (nothing chosen) leaves it empty. Loading
    // the chosen sequence into the playback is left to onChanged.
    if (widget == bar->sequences_) {
        if (bar->sequences_->value() >= 0) chosen = static_cast<std::size_t>(bar->sequences_->value());
    } else if (widget == bar->timeline_) {
        // Dragging pauses the playback first, so that the timer does not move it away from the
        // dragged moment.
        playback.SetPlaying(false);
        playback.SetTime(bar->timeline_->value());
    } else if (widget == bar->loop_) {
        playback.SetLoop(bar->loop_->value() != 0);
    }
    // Reached for every control except close, with `chosen` empty unless a sequence was picked.
    if (bar->onChanged) bar->onChanged(chosen);
}

}  // namespace level_view
