/*
 * Keeps the trigger-line overlay in step with the session: a change of level, selection or mode
 * rebuilds the lines, so they run from a selected square, to a selected target, or from every
 * trigger while the menu toggle is on. Update empties the stored groups and count, then refills
 * them only when a level is shown, object mode is off, and either the toggle is on or something is
 * selected. It then tells the host that the overlay and status have changed. AddOverlay and
 * AddStatus hand those stored results to the host when it draws and writes its status line.
 */
#include "trigger_lines_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"
#include "level_view/trigger_lines.h"

namespace level_view {

namespace {

constexpr const char* kEntry = "View/Trigger lines";

// What the selection is, as trigger lines end at it; nothing for a
// selection no trigger names.
std::optional<TriggerTarget> TargetOf(const Selection& selection, const world::World& world,
                                      const world::HiddenData& hidden) {
    // A hit counts only when it is an item inside world.items. The target takes the item number
    // that triggers use, world.items[i].item, not the position in the list.
    if (const world::RayHit* hit = HitOf(selection)) {
        if (hit->kind != world::HitKind::Item || hit->index >= world.items.size()) return std::nullopt;
        return TriggerTarget{TriggerTarget::Kind::Item, world.items[hit->index].item};
    }
    const MarkerRef* marker = std::get_if<MarkerRef>(&selection);
    if (marker == nullptr) return std::nullopt;
    // Cameras and sinks are both camera targets, indexed by the marker's index.
    if (marker->kind == MarkerKind::Camera || marker->kind == MarkerKind::Sink)
        return TriggerTarget{TriggerTarget::Kind::Camera, marker->index};
    // A flyby marker's index is a position in hidden.flybys, but triggers name a flyby by its
    // sequence number, so the sequence becomes the target.
    if (marker->kind == MarkerKind::Flyby && marker->index < hidden.flybys.size())
        return TriggerTarget{TriggerTarget::Kind::Flyby, hidden.flybys[marker->index].sequence};
    return std::nullopt;
}

}  // namespace

std::vector<MenuEntry> TriggerLinesTool::MenuEntries() const {
    return {{kEntry, 'k', FL_MENU_TOGGLE, 0, "every trigger's lines to what it acts on", ""}};
}

// The tool has one entry, so the id is ignored.
void TriggerLinesTool::Run(int, bool on) {
    ShowAll(on);
}

void TriggerLinesTool::ShowAll(bool on) {
    all_ = on;
    host_.CheckMenuEntry(kEntry, on);
    Update();
}

void TriggerLinesTool::Update() {
    // Cleared first so that a state which draws nothing, such as no level or object mode, leaves
    // no old lines behind.
    groups_.clear();
    count_ = 0;
    LevelSession& session = host_.Session();
    const Selection& selection = session.selection;
    // The hidden data is decoded when first asked: not for a level shown
    // with nothing selected and the lines off.
    if (session.HasLevel() && !host_.ObjectMode() && (all_ || !Empty(selection))) {
        const world::World& world = host_.View().ShownWorld();
        const world::HiddenData& hidden = session.Hidden();
        std::vector<TriggerLine> lines;
        // The toggle wins over the selection. A selected square gives the lines leaving it, and
        // any other selection gives the lines ending at it.
        if (all_) {
            lines = AllTriggerLines(hidden, world);
        } else if (const SquarePlace* place = std::get_if<SquarePlace>(&selection)) {
            lines = TriggerLinesFrom(hidden, world, *place);
        } else if (const std::optional<TriggerTarget> target = TargetOf(selection, world, hidden)) {
            lines = TriggerLinesTo(hidden, world, *target);
        }
        count_ = lines.size();
        groups_ = TriggerLineGroups(lines);
    }
    // Sent even when nothing was found, so that lines drawn before disappear.
    host_.OverlayChanged();
    host_.StatusChanged();
}

void TriggerLinesTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    groups.insert(groups.end(), groups_.begin(), groups_.end());
}

void TriggerLinesTool::AddStatus(std::vector<std::string>& parts) const {
    // One line reads "1 trigger line", three read "3 trigger lines", and none adds nothing.
    if (count_ > 0) parts.push_back(std::to_string(count_) + (count_ == 1 ? " trigger line" : " trigger lines"));
}

}  // namespace level_view
