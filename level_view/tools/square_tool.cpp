/*
 * A toggled mode in which a click selects the floor or ceiling square under the pointer. The
 * square is outlined, the camera framed around it and the square explained in the details panel.
 * Click maps the view's hit to a SquarePlace and selects it. ShapeOf and DetailsOf answer only for
 * SquarePlace selections, and FollowLink takes "square:" links from the details text.
 */
#include "square_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"
#include "level_view/square_details.h"

namespace level_view {

std::vector<MenuEntry> SquareTool::MenuEntries() const {
    return {{"View/Square tool", 'g', FL_MENU_TOGGLE, 0, "square tool: a click explains a square", ""}};
}

void SquareTool::Run(int, bool on) {
    SetOn(on);
}

void SquareTool::SetOn(bool on) {
    on_ = on;
    host_.CheckMenuEntry("View/Square tool", on);
    host_.StatusChanged();
}

bool SquareTool::Click(int x, int y) {
    // When the mode is off or object mode is on, the click is left to other tools.
    if (!on_ || host_.ObjectMode()) return false;
    const std::optional<world::RayHit> hit = host_.View().PickAt(x, y);
    std::optional<SquarePlace> place;
    if (hit) place = SquareAt(host_.Session().Hidden(), host_.View().ShownWorld(), hit->room, hit->point);
    // A miss and a refused selection give the same notice; the click is taken either way.
    if (!place || !host_.Select(*place)) host_.ShowNotice("No square there: click a floor or ceiling of a room.");
    return true;
}

std::optional<SelectionShape> SquareTool::ShapeOf(const Selection& selection) {
    const SquarePlace* place = std::get_if<SquarePlace>(&selection);
    if (place == nullptr) return std::nullopt;
    SelectionShape shape;
    std::vector<LineSegment> outline = SquareOutline(host_.Session().Hidden(), host_.View().ShownWorld(), *place);
    // An empty outline marks the shape as refused.
    shape.refused = outline.empty();
    world::Bounds box;
    for (const LineSegment& line : outline) box.Add(line.from);
    // The camera goes to what stands around the square's middle.
    if (!box.empty()) {
        // The frame is a cube 2048 units wide about the middle. A middle of (5000, -256, 3000)
        // spans 3976 to 6024 in x.
        const world::Vec3 middle = (box.min + box.max) * 0.5f;
        shape.frame.Add(middle - world::Vec3{1024, 1024, 1024});
        shape.frame.Add(middle + world::Vec3{1024, 1024, 1024});
    }
    shape.outline.push_back({kSelectedStyle, std::move(outline)});
    return shape;
}

std::optional<std::string> SquareTool::DetailsOf(const Selection& selection) {
    const SquarePlace* place = std::get_if<SquarePlace>(&selection);
    if (place == nullptr) return std::nullopt;
    return SquareDetailsHtml(host_.Session().Hidden(), host_.View().ShownWorld(), *place);
}

bool SquareTool::FollowLink(const std::string& link) {
    // Other links are left to other tools.
    if (link.rfind("square:", 0) != 0) return false;
    const std::optional<SquarePlace> place = SquareOfLink(host_.Session().Hidden(), link);
    return place && host_.Select(*place);
}

}  // namespace level_view
