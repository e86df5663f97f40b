// File > Save video...: the flyby being played (the flyby player) or the
// animation of the moveable shown in object mode made into a video, as
// tr4scope --view makes one (video/level_video.h), with its size, frames a
// second, format by name and, for an animation, its turn. The video is
// made on a thread of its own (background_video.h) while the window goes
// on answering, with a progress bar and Cancel; a video that fails or is
// cancelled leaves nothing. The status line says where it went.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "level_view/background_video.h"
#include "level_view/level_tool.h"
#include "level_view/video_dialog.h"

namespace level_view {

class SaveVideoTool : public LevelTool {
public:
    explicit SaveVideoTool(ToolHost& host);
    ~SaveVideoTool() override;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    void LevelShown() override;
    void WindowHidden() override;

    // Opens the window for what plays now; false, with a notice, when
    // nothing does.
    bool ShowDialog();
    // Starts the video with the window's fields; false, with the reason on
    // the window, when they make no video.
    bool Save();
    // Stops the video being made; leaves nothing at its name.
    void Cancel();
    bool Making() const { return making_.Busy(); }
    VideoDialog& Dialog() { return *dialog_; }

private:
    // What plays in the view now, and its words; nothing when nothing does.
    std::optional<VideoSubject> Playing(std::string* what) const;
    static void Poll(void* data);
    void Ended();

    std::unique_ptr<VideoDialog> dialog_;
    BackgroundVideo making_;
    std::optional<VideoSubject> subject_;  // what the window was opened for
    std::string name_;                     // of the video being made
};

}  // namespace level_view
