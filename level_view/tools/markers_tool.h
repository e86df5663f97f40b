// View > Markers: the level's cameras, sinks, flyby paths, sound sources,
// lights and AI objects drawn as line shapes over the picture, each kind
// switched on its own (marker_shapes.h), with a legend under the view of
// the kinds shown: each one's colour and shape. A click near a marker shown
// selects it (markers show through walls, and are picked through them
// too), and the details panel explains it; selecting one of a kind not
// shown shows its kind first.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

#include <array>

#include "level_view/level_tool.h"
#include "level_view/marker_shapes.h"

namespace level_view {

class MarkersTool : public LevelTool {
public:
    explicit MarkersTool(ToolHost& host);

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;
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

    // The legend under the view; shown while any kind is.
    const Fl_Group& Legend() const { return *legend_; }

private:
    void Update();
    void LayOutLegend();

    Fl_Group* legend_;
    std::array<Fl_Box*, kMarkerKinds> swatches_{}, names_{};
    std::array<bool, kMarkerKinds> shown_{};
    std::vector<MarkerShape> shapes_;  // of the level shown, the kinds shown
};

}  // namespace level_view
