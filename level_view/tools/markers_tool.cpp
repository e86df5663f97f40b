/*
 * Shows the markers of the level's hidden data, kind by kind. This covers one toggle per kind,
 * outlines in the overlay, a legend strip under the view, picking by click, and the selected
 * marker's outline, frame and details. shown_ holds the kinds toggled on; Update rebuilds shapes_
 * from it and from the session, and both the overlay and the picking read shapes_, so they see
 * only markers of the kinds shown. The legend appears only when some kind is on, a level is loaded
 * and object mode is off.
 */
#include "markers_tool.h"

#include <FL/Fl_Menu_Item.H>

#include <algorithm>

#include "level_view/camera_links.h"
#include "level_view/level_gl_view.h"
#include "level_view/marker_details.h"
#include "level_view/text_width.h"

namespace level_view {

namespace {

// The pick radius in pixels; MarkerAt compares squared distances against its square, 100.
constexpr float kPickPixels = 10.0f;
// The legend strip's height, the swatch size, the spacing and the label font size, all in pixels.
constexpr int kLegendHeight = 20, kSwatch = 12, kGap = 4, kLabelSize = 12;

std::string EntryPath(MarkerKind kind) {
    return std::string("View/Markers/") + MarkerKindName(kind);
}

// What stands around a point, to go to it.
world::Bounds Around(const world::Vec3& point) {
    world::Bounds box;
    // A cube 2048 units wide centred on the point: a marker at (0,0,0) gets bounds from
    // (-1024,-1024,-1024) to (1024,1024,1024).
    box.Add(point - world::Vec3{1024, 1024, 1024});
    box.Add(point + world::Vec3{1024, 1024, 1024});
    return box;
}

}  // namespace

MarkersTool::MarkersTool(ToolHost& host) : LevelTool(host) {
    legend_ = new Fl_Group(0, 0, 800, kLegendHeight);
    // The title is the legend's first child, which LayOutLegend finds as child(0).
    auto* title = new Fl_Box(FL_NO_BOX, kGap, 0, 60, kLegendHeight, "Markers:");
    title->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    title->labelsize(kLabelSize);
    for (std::size_t k = 0; k < kMarkerKinds; ++k) {
        const auto kind = static_cast<MarkerKind>(k);
        const MarkerLegendEntry entry = MarkerLegend(kind);
        swatches_[k] =
            new Fl_Box(entry.ownColour ? FL_BORDER_FRAME : FL_FLAT_BOX, 0, 4, kSwatch, kLegendHeight - 8, nullptr);
        swatches_[k]->color(fl_rgb_color(entry.colour.r, entry.colour.g, entry.colour.b));
        names_[k] = new Fl_Box(FL_NO_BOX, 0, 0, 100, kLegendHeight, nullptr);
        names_[k]->copy_label((std::string(MarkerKindName(kind)) + ": " + entry.shape).c_str());
        names_[k]->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
        names_[k]->labelsize(kLabelSize);
    }
    legend_->end();
    // With no resizable child, positions come only from LayOutLegend.
    legend_->resizable(nullptr);
    legend_->hide();
}

std::vector<Panel> MarkersTool::Panels() {
    return {{legend_, Dock::Bottom, kLegendHeight}};
}

void MarkersTool::LayOutLegend() {
    // Each entry as wide as its words, as the toolkit measures them.
    const auto widthOf = [](const Fl_Widget* box) {
        // A box without a label measures as empty text.
        return TextWidth(box->label() != nullptr ? box->label() : "", box->labelfont(), box->labelsize());
    };
    Fl_Widget* title = legend_->child(0);
    int x = legend_->x() + kGap;
    title->resize(x, legend_->y(), widthOf(title) + kGap, kLegendHeight);
    x += title->w() + kGap;
    for (std::size_t k = 0; k < kMarkerKinds; ++k) {
        // Hidden kinds take no room, so the next kind shown moves left into their place.
        if (!shown_[k]) {
            swatches_[k]->hide();
            names_[k]->hide();
            continue;
        }
        swatches_[k]->resize(x, legend_->y() + 4, kSwatch, kLegendHeight - 8);
        swatches_[k]->show();
        x += kSwatch + kGap;
        names_[k]->resize(x, legend_->y(), widthOf(names_[k]) + kGap, kLegendHeight);
        names_[k]->show();
        // Entries are separated by twice the gap, which sets each name apart from the next swatch.
        x += names_[k]->w() + 2 * kGap;
    }
    legend_->redraw();
}

std::vector<MenuEntry> MarkersTool::MenuEntries() const {
    std::vector<MenuEntry> entries;
    for (std::size_t k = 0; k < kMarkerKinds; ++k)
        entries.push_back({EntryPath(static_cast<MarkerKind>(k)), 0, FL_MENU_TOGGLE, static_cast<int>(k), "", ""});
    return entries;
}

void MarkersTool::Run(int id, bool on) {
    if (id >= 0 && static_cast<std::size_t>(id) < kMarkerKinds) ShowMarkers(static_cast<MarkerKind>(id), on);
}

void MarkersTool::ShowMarkers(MarkerKind kind, bool on) {
    shown_[static_cast<std::size_t>(kind)] = on;
    host_.CheckMenuEntry(EntryPath(kind), on);
    Update();
    host_.OverlayChanged();
}

void MarkersTool::Update() {
    shapes_.clear();
    const bool any = std::find(shown_.begin(), shown_.end(), true) != shown_.end();
    const bool legend = any && host_.Session().HasLevel() && !host_.ObjectMode();
    if (legend) shapes_ = MarkerShapes(host_.Session().Hidden(), shown_);
    LayOutLegend();
    // The layout is redone every time, but PanelsChanged is called only when the legend's
    // visibility flips.
    if (legend == (legend_->visible() != 0)) return;
    if (legend) {
        legend_->show();
    } else {
        legend_->hide();
    }
    host_.PanelsChanged();
}

void MarkersTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    for (const MarkerShape& shape : shapes_)
        groups.push_back({OutlineStyle{shape.colour.r / 255.0f, shape.colour.g / 255.0f, shape.colour.b / 255.0f, 1.0f},
                          shape.lines});
}

std::optional<MarkerRef> MarkersTool::MarkerAt(int x, int y) const {
    if (shapes_.empty()) return std::nullopt;
    const LevelGlView& view = host_.View();
    const int width = view.w(), height = view.h();
    const world_render::Matrix4 m = world_render::ViewProjection(view.Camera(), width, height);
    std::optional<MarkerRef> nearest;
    float best = kPickPixels * kPickPixels;
    for (const MarkerShape& shape : shapes_) {
        const world::Vec3& p = shape.place;
        // The matrix is read column by column, so elements 3, 7, 11 and 15 give the clip w.
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // The negation also skips NaN; markers on or behind the eye plane can't be picked.
        if (!(cw > 0)) continue;  // behind the eye
        const float cx = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / cw;
        const float cy = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / cw;
        // Normalised coordinates to window pixels, with y flipped because window y runs downward:
        // cx = 0 in a view 800 wide lands at pixel 400.
        const float dx = (cx * 0.5f + 0.5f) * static_cast<float>(width) - static_cast<float>(x);
        const float dy = (0.5f - cy * 0.5f) * static_cast<float>(height) - static_cast<float>(y);
        // Only markers within 10 pixels are considered; the strict comparison keeps the first of
        // two markers at equal distance.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = shape.ref;
        }
    }
    return nearest;
}

bool MarkersTool::Click(int x, int y) {
    if (host_.ObjectMode()) return false;
    const std::optional<MarkerRef> marker = MarkerAt(x, y);
    return marker && host_.Select(*marker);
}

std::optional<SelectionShape> MarkersTool::ShapeOf(const Selection& selection) {
    const MarkerRef* marker = std::get_if<MarkerRef>(&selection);
    if (marker == nullptr) return std::nullopt;
    // Shapes are built for the selected marker's kind only.
    std::array<bool, kMarkerKinds> kind{};
    kind[static_cast<std::size_t>(marker->kind)] = true;
    SelectionShape shape;
    // The shape stays refused until a shape with lines matches the marker, so a marker the level
    // does not hold is refused.
    shape.refused = true;
    for (const MarkerShape& found : MarkerShapes(host_.Session().Hidden(), kind)) {
        if (!(found.ref == *marker) || found.lines.empty()) continue;
        shape.outline.push_back({kSelectedStyle, found.lines});
        shape.frame = Around(found.place);
        shape.refused = false;
    }
    return shape;
}

std::optional<std::string> MarkersTool::DetailsOf(const Selection& selection) {
    const MarkerRef* marker = std::get_if<MarkerRef>(&selection);
    if (marker == nullptr) return std::nullopt;
    const world::HiddenData& hidden = host_.Session().Hidden();
    // The camera links are appended after the marker's details.
    return MarkerDetailsHtml(hidden, *marker, host_.TypeNames()) + CameraLinksHtml(hidden, *marker);
}

bool MarkersTool::FollowLink(const std::string& link) {
    const std::optional<MarkerRef> marker = MarkerOfLink(host_.Session().Hidden(), link);
    return marker && host_.Select(*marker);
}

void MarkersTool::SelectionChanged() {
    // A marker of a kind not shown is shown first.
    const MarkerRef* marker = std::get_if<MarkerRef>(&host_.Session().selection);
    // ShowMarkers also rebuilds the shapes and redraws the overlay, so the selected marker is
    // drawn.
    if (marker != nullptr && !shown_[static_cast<std::size_t>(marker->kind)]) ShowMarkers(marker->kind, true);
}

}  // namespace level_view
