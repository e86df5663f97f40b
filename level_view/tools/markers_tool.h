// View > Markers: the level's cameras, sinks, flyby paths, sound sources,
// lights and AI objects drawn as line shapes over the picture, each kind
// switched on its own (marker_shapes.h). A click near a marker shown
// selects it (markers show through walls, and are picked through them
// too), and the details panel explains it; selecting one of a kind not
// shown shows its kind first.
#pragma once

#include <array>

#include "level_view/level_tool.h"
#include "level_view/marker_shapes.h"

namespace level_view {

class MarkersTool : public LevelTool {
public:
    using LevelTool::LevelTool;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    bool Click(int x, int y) override;
    void AddOverlay(std::vector<OutlineGroup>& groups) const override;
    std::optional<SelectionShape> ShapeOf(const Selection& selection) override;
    std::optional<std::string> DetailsOf(const Selection& selection) override;
    bool FollowLink(const std::string& link) override;
    void LevelShown() override { Update(); }
    void ModeChanged() override { Update(); }
    void SelectionChanged() override;

    void ShowMarkers(MarkerKind kind, bool on);
    // The marker drawn nearest to view pixel (x, y), within a few pixels;
    // nothing when none is.
    std::optional<MarkerRef> MarkerAt(int x, int y) const;

private:
    void Update();

    std::array<bool, kMarkerKinds> shown_{};
    std::vector<MarkerShape> shapes_;  // of the level shown, the kinds shown
};

}  // namespace level_view
