// The bar under the level view in object mode, for a moveable's
// animations: a chooser of its clips, play and pause, one tick back and
// forward, the first and last tick, the speed, a timeline to drag, "Loop"
// and "Follow next". It shows an AnimationPlayback and changes it; the window
// draws the pose it stands at.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hor_Slider.H>
#include <FL/Fl_Box.H>

#include <functional>
#include <string>
#include <vector>

#include "animation_playback.h"
#include "transport_buttons.h"

namespace level_view {

class AnimationBar : public Fl_Group {
public:
    static constexpr int kHeight = 30;

    AnimationBar(int x, int y, int width, AnimationPlayback& playback);

    // Lists the clips (their labels in order, as many as the playback's).
    void SetClips(const std::vector<std::string>& labels);
    // Shows where the playback stands.
    void Refresh();

    // Called after the user changed the playback.
    std::function<void()> onChanged;

private:
    void Changed();
    static void Picked(Fl_Widget* widget, void* data);

    AnimationPlayback& playback_;
    Fl_Choice* clips_;
    TransportButtons buttons_;
    Fl_Choice* speed_;
    Fl_Hor_Slider* timeline_;
    Fl_Box* ticks_;
    Fl_Check_Button* loop_;
    Fl_Check_Button* followNext_;
    std::string ticksText_;
};

}  // namespace level_view
