/*
 * Builds the animation bar's widgets in one row and routes every widget's callback to Picked.
 * Picked changes the AnimationPlayback and then calls Changed, which shows the new state with
 * Refresh and tells the owner through onChanged. Refresh reads everything back from the playback,
 * so the widgets never hold state of their own.
 */
#include "animation_bar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace level_view {

namespace {

// One entry per item of the speed menu, in the same order, so the menu's index picks the speed.
// kNormalSpeed is index 2, which is 1.0.
constexpr std::array<float, 5> kSpeeds{0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr int kNormalSpeed = 2;

// FLTK menus read '/', '&', '_' and '\' in labels as marks: escaped.
std::string MenuText(const std::string& label) {
    std::string text;
    for (const char c : label) {
        // Each mark character gets a backslash in front. For example, "Run/Jump" becomes
        // "Run\/Jump", so the label shows as one entry and not a submenu.
        if (c == '/' || c == '&' || c == '_' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

}  // namespace

AnimationBar::AnimationBar(int x, int y, int width, AnimationPlayback& playback)
    : Fl_Group(x, y, width, kHeight), playback_(playback) {
    BarRow row(x, y, kHeight);
    const int top = row.Top(), high = row.High();
    clips_ = new Fl_Choice(row.Place(200), top, 200, high);
    clips_->tooltip("The moveable's animations");
    buttons_ = TransportButtons::Add(row, "tick");
    speed_ = new Fl_Choice(row.Place(70), top, 70, high);
    speed_->add("0.25\u00d7|0.5\u00d7|1\u00d7|2\u00d7|4\u00d7");
    speed_->value(kNormalSpeed);
    speed_->tooltip("Speed");
    const int loopWidth = 60, followWidth = 110, ticksWidth = 90;
    // The timeline takes the width left after the ticks, Loop and Follow next widgets and 8
    // pixels, but never less than 60. For example, with x 0, width 900 and row.At() at 400, it
    // gets 900 - 400 - 90 - 60 - 110 - 8 = 232.
    const int timelineWidth = std::max(60, x + width - row.At() - ticksWidth - loopWidth - followWidth - 8);
    timeline_ = new Fl_Hor_Slider(row.Place(timelineWidth), top, timelineWidth, high);
    timeline_->step(1);
    timeline_->tooltip("Drag to any tick");
    ticks_ = new Fl_Box(row.Place(ticksWidth), top, ticksWidth, high);
    ticks_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    loop_ = new Fl_Check_Button(row.Place(loopWidth), top, loopWidth, high, "Loop");
    loop_->tooltip("At the end, start the animation again; off, stop at its last tick");
    followNext_ = new Fl_Check_Button(row.Place(followWidth), top, followWidth, high, "Follow next");
    followNext_->tooltip("At the end, go on with the animation the game plays next");
    // Closes the group so that later widgets are not added to the bar. resizable then lets only
    // the timeline stretch when the bar's width changes.
    end();
    resizable(timeline_);
    // Every widget shares one callback with the bar as its data; Picked tells them apart by the
    // widget pointer.
    for (Fl_Widget* widget : buttons_.All()) widget->callback(Picked, this);
    for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{clips_, speed_, timeline_, loop_, followNext_})
        widget->callback(Picked, this);
    // Shows the playback's state from the start.
    Refresh();
}

void AnimationBar::SetClips(const std::vector<std::string>& labels) {
    clips_->clear();
    // Each label is escaped so that FLTK does not read its marks as menu structure.
    for (const std::string& label : labels) clips_->add(MenuText(label).c_str());
    Refresh();
}

void AnimationBar::Refresh() {
    // The chooser is set only when both the playback and the menu have clips, so an empty list is
    // never indexed.
    if (playback_.ClipCount() > 0 && clips_->size() > 0) clips_->value(static_cast<int>(playback_.Clip()));
    buttons_.ShowPlaying(playback_.Playing());
    timeline_->bounds(0, playback_.LastTick());
    timeline_->value(std::round(playback_.Tick()));
    // The text is kept in a member because FLTK's label() stores the pointer rather than a copy. A
    // temporary string would leave the label pointing at freed memory.
    ticksText_ =
        std::to_string(static_cast<int>(std::round(playback_.Tick()))) + " / " + std::to_string(playback_.LastTick());
    ticks_->label(ticksText_.c_str());
    loop_->value(playback_.Loop() ? 1 : 0);
    followNext_->value(playback_.FollowNext() ? 1 : 0);
    redraw();
}

void AnimationBar::Picked(Fl_Widget* widget, void* data) {
    auto* bar = static_cast<AnimationBar*>(data);
    AnimationPlayback& playback = bar->playback_;
    // Of maps a transport button to its step; any other widget gives None and is handled by the
    // comparisons below.
    switch (bar->buttons_.Of(widget)) {
        case TransportStep::First:
            playback.First();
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
            playback.Last();
            break;
        case TransportStep::None:
            break;
    }
    if (widget == bar->clips_) {
        // An Fl_Choice value is -1 when nothing is chosen, so negative values are ignored.
        if (bar->clips_->value() >= 0) playback.Choose(static_cast<std::size_t>(bar->clips_->value()));
    } else if (widget == bar->speed_) {
        if (bar->speed_->value() >= 0) playback.SetSpeed(kSpeeds[static_cast<std::size_t>(bar->speed_->value())]);
    } else if (widget == bar->timeline_) {
        // Dragging the timeline stops playback first, so the timer does not move the tick away
        // from where the user dropped it.
        playback.SetPlaying(false);
        playback.SetTick(static_cast<float>(bar->timeline_->value()));
    } else if (widget == bar->loop_) {
        playback.SetLoop(bar->loop_->value() != 0);
    } else if (widget == bar->followNext_) {
        playback.SetFollowNext(bar->followNext_->value() != 0);
    }
    // Runs after every pick, whichever widget it came from.
    bar->Changed();
}

void AnimationBar::Changed() {
    Refresh();
    // onChanged may be empty; it is called only when set.
    if (onChanged) onChanged();
}

}  // namespace level_view
