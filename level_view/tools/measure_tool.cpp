#include "measure_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"

namespace level_view {

namespace {

constexpr OutlineStyle kMeasureStyle{0.2f, 0.9f, 1.0f, 2.0f};

}  // namespace

std::vector<MenuEntry> MeasureTool::MenuEntries() const {
    return {{"View/Measure", 'm', FL_MENU_TOGGLE, 0, "measure between two clicks", ""}};
}

void MeasureTool::Run(int, bool on) {
    SetMeasuring(on);
}

void MeasureTool::SetMeasuring(bool on) {
    measuring_ = on;
    // Turned off, the line goes with it: nothing else would clear it.
    if (!on) {
        measurement_.Clear();
        host_.OverlayChanged();
    }
    host_.CheckMenuEntry("View/Measure", on);
    // While measuring, what the pointer is over is not outlined.
    host_.View().ShowHover(!on);
    host_.StatusChanged();
}

bool MeasureTool::Key(int key, bool inView) {
    // Esc ends measuring, its line with it, and still clears the selection.
    if (inView && key == FL_Escape && measuring_) SetMeasuring(false);
    return false;
}

bool MeasureTool::Click(int x, int y) {
    if (!measuring_ || host_.ObjectMode()) return false;
    if (const std::optional<world::Vec3> point = host_.View().SurfaceAt(x, y)) {
        measurement_.Take(*point);
        host_.OverlayChanged();
        host_.StatusChanged();
    }
    return true;
}

void MeasureTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    if (!host_.ObjectMode()) groups.push_back({kMeasureStyle, measurement_.Lines()});
}

void MeasureTool::AddStatus(std::vector<std::string>& parts) const {
    if (host_.ObjectMode()) return;
    if (measurement_.Done()) {
        parts.push_back("distance " + measurement_.Distance());
    } else if (measuring_) {
        parts.push_back(measurement_.Begun() ? "measuring: click the second point"
                                             : "measuring: click the first point");
    }
}

}  // namespace level_view
