// The bar under the level view for the flyby player: a chooser of the
// level's flyby sequences, the first camera, one camera back, play and
// pause, one camera forward, the last camera, a timeline to drag, the
// time, "Loop" and a close button; under them the raw fields of the
// camera being passed, as stored (what speed, timer and flags mean is our
// best knowledge). It shows a FlybyPlayback and changes it; the tool puts
// the view where it stands.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hor_Slider.H>

#include <functional>
#include <string>

#include "flyby_playback.h"
#include "transport_buttons.h"

namespace level_view {

class FlybyBar : public Fl_Group {
public:
    static constexpr int kHeight = 54;

    FlybyBar(int x, int y, int width, FlybyPlayback& playback);

    // Lists the level's sequences (their numbers) to choose from.
    void SetSequences(const world::HiddenData& hidden);
    // Shows where the playback stands and the camera being passed.
    void Refresh(const world::HiddenData& hidden);
    // The raw fields shown, as text.
    const std::string& FieldsText() const { return fieldsText_; }

    // Called after the user changed the playback: another sequence chosen
    // (`chosen`, its place in the level's sequences) or another time.
    std::function<void(std::optional<std::size_t> chosen)> onChanged;
    std::function<void()> onClose;

private:
    static void Picked(Fl_Widget* widget, void* data);

    FlybyPlayback& playback_;
    Fl_Choice* sequences_;
    TransportButtons buttons_;
    Fl_Button* close_;
    Fl_Hor_Slider* timeline_;
    Fl_Box* time_;
    Fl_Check_Button* loop_;
    Fl_Box* fields_;
    std::string timeText_, fieldsText_;
};

}  // namespace level_view
