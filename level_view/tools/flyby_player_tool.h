// View > Flyby player (P), and the "Play from here" links of a flyby
// camera's details: the level's flyby sequences played as the game plays
// them (world/flyby_path.h), the view following the path through the
// look-through tool, with the bar under the view (flyby_bar.h: Space,
// Left, Right, Home and End as its buttons, Esc closes it). Nothing is
// drawn while it is paused; a move of the camera pauses it and gives the
// user's camera back.
#pragma once

#include "level_view/flyby_bar.h"
#include "level_view/flyby_playback.h"
#include "level_view/level_tool.h"

namespace level_view {

class FlybyPlayerTool : public LevelTool {
public:
    explicit FlybyPlayerTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    std::vector<KeyHelp> Keys() const override;
    void Run(int id, bool on) override;
    bool Key(int key, bool inView) override;
    std::vector<Panel> Panels() override;
    bool FollowLink(const std::string& link) override;
    bool Playing() const override;
    void PlayOn(double seconds) override;
    void CameraTaken() override;
    void LevelShown() override;
    void ModeChanged() override;
    void WindowHidden() override { playback_.SetPlaying(false); }

    // Opens the player on sequence `sequence` (its place in the level's
    // flyby sequences) at its camera `camera`, playing or not; false, and
    // nothing changes, when the level holds no such camera.
    bool Open(std::size_t sequence, std::size_t camera, bool play);
    void Close();
    bool Shown() const { return bar_->visible() != 0; }
    FlybyPlayback& Playback() { return playback_; }
    FlybyBar& Bar() { return *bar_; }

private:
    // Puts the view where the playback stands and shows it on the bar.
    void ShowWhereItStands();

    FlybyBar* bar_;
    FlybyPlayback playback_;
    bool listed_ = false;  // the level's sequences are on the bar
};

}  // namespace level_view
