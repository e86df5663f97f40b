/*
 * Tints each square in the shown rooms by the kind of its floor data and shows a legend of the
 * kinds under the view. ShowSquareKinds records the toggle. Update rebuilds one line group per
 * kind from the level's hidden data and the view's focus, and AddOverlay copies those groups into
 * the view's overlay. Both the legend and the tints appear only with a level loaded and object
 * mode off.
 */
#include "square_kinds_tool.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include "level_view/level_gl_view.h"
#include "level_view/square_tints.h"

namespace level_view {

namespace {

constexpr int kLegendHeight = 20;

}  // namespace

SquareKindsTool::SquareKindsTool(ToolHost& host) : LevelTool(host) {
    // Built once, with a swatch and a name for each kind. Places are fixed: the first kind starts
    // at x 98, after the title, and each kind takes 120 pixels.
    legend_ = new Fl_Group(0, 0, 800, kLegendHeight);
    int x = 4;
    new Fl_Box(FL_NO_BOX, x, 0, 90, kLegendHeight, "Square kinds:");
    x += 94;
    for (std::size_t k = 0; k < kSquareKinds; ++k) {
        const KindColour colour = SquareKindColour(static_cast<SquareKind>(k));
        auto* swatch = new Fl_Box(FL_FLAT_BOX, x, 4, 12, kLegendHeight - 8, nullptr);
        // Colour parts run from 0 to 1 and are scaled to 0 to 255 with truncation, so 0.5 becomes
        // 127.
        swatch->color(fl_rgb_color(static_cast<uchar>(colour.r * 255), static_cast<uchar>(colour.g * 255),
                                   static_cast<uchar>(colour.b * 255)));
        auto* name = new Fl_Box(FL_NO_BOX, x + 14, 0, 100, kLegendHeight, SquareKindName(static_cast<SquareKind>(k)));
        name->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        name->labelsize(12);
        x += 120;
    }
    legend_->end();
    // No child resizes, so the legend keeps its layout as the dock changes width.
    legend_->resizable(nullptr);
    legend_->hide();
}

std::vector<MenuEntry> SquareKindsTool::MenuEntries() const {
    return {{"View/Square kinds", 't', FL_MENU_TOGGLE, 0, "squares marked by their floor data", ""}};
}

std::vector<Panel> SquareKindsTool::Panels() {
    return {{legend_, Dock::Bottom, kLegendHeight}};
}

void SquareKindsTool::Run(int, bool on) {
    ShowSquareKinds(on);
}

void SquareKindsTool::ShowSquareKinds(bool on) {
    shown_ = on;
    host_.CheckMenuEntry("View/Square kinds", on);
    Update();
    host_.PanelsChanged();
    host_.OverlayChanged();
}

void SquareKindsTool::Update() {
    // The tints are cleared on every update, so the overlay is empty whenever the legend is
    // hidden.
    tints_.clear();
    const bool legend = shown_ && host_.Session().HasLevel() && !host_.ObjectMode();
    if (legend) {
        // SquareTintLines gives one line list per kind, indexed like SquareKind. Each list is
        // moved into a group in its kind's colour.
        auto tints = SquareTintLines(host_.Session().Hidden(), host_.View().ShownWorld(), host_.View().State().focus);
        for (std::size_t k = 0; k < kSquareKinds; ++k) {
            const KindColour colour = SquareKindColour(static_cast<SquareKind>(k));
            tints_.push_back({OutlineStyle{colour.r, colour.g, colour.b, 2.0f}, std::move(tints[k])});
        }
    }
    // Panels are laid out again only when the legend's visibility flips.
    if (legend == (legend_->visible() != 0)) return;
    if (legend) {
        legend_->show();
    } else {
        legend_->hide();
    }
    host_.PanelsChanged();
}

void SquareKindsTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    groups.insert(groups.end(), tints_.begin(), tints_.end());
}

}  // namespace level_view
