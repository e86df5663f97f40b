// File > Save video...: a small window of its own with what the video
// plays, its name (its ending chooses the format: .mp4, .webm, or a
// folder ending in / for PNG frames; "Choose..." opens a save dialog), its
// size, frames a second and, for an animation, the turn; a progress bar
// while it is made, Save and Cancel (which stops a video being made, or
// closes the window).
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>

#include <functional>
#include <string>

namespace level_view {

struct VideoFields {
    std::string name;
    std::string width, height, fps, turn;
};

class VideoDialog : public Fl_Double_Window {
public:
    VideoDialog();

    // What the video plays, and whether it takes a turn (an animation).
    void SetSubject(const std::string& what, bool turns);
    VideoFields Fields() const;
    void SetFields(const VideoFields& fields);
    void SetName(const std::string& name);
    // While a video is made: the bar shows `done` of `total` frames, and
    // Save is off; `message` is the line under the fields.
    void ShowMaking(bool making);
    void ShowProgress(std::size_t done, std::size_t total);
    void ShowMessage(const std::string& message);
    const std::string& Message() const { return message_; }

    std::function<void()> onSave, onCancel, onChoose;

private:
    static void Pressed(Fl_Widget* widget, void* data);

    Fl_Box* what_;
    Fl_Input *name_, *width_, *height_, *fps_, *turn_;
    Fl_Button *choose_, *save_, *cancel_;
    Fl_Progress* progress_;
    Fl_Box* messageBox_;
    std::string whatText_, message_, progressText_;
};

}  // namespace level_view
