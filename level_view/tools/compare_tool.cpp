/*
 * Compares the session's level with a second file and keeps the result in one Compared bundle: the
 * other document, its decoded hidden data, the comparison, and places for both versions.
 * CompareWith builds that bundle, then fills the Changes tab and the marks. ShowSecond swaps which
 * version the view draws: it saves the first version's focus and switched rooms and gives them
 * back on the way back, then remakes the marks for the version now in view. Object mode drops back
 * to the first version, and LevelShown throws the comparison away.
 */
#include "compare_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <exception>
#include <filesystem>
#include <new>

#include "comparison/compare_levels.h"
#include "level_view/change_rows.h"
#include "level_view/level_gl_view.h"
#include "level_view/level_opener.h"
#include "level_view/tools/lists_tool.h"
#include "ui/open_dialog.h"
#include "world/hidden_data_decoder.h"

namespace level_view {

namespace {

// Menu ids: Run tells the two entries apart by these.
enum Entry { kCompare, kOtherVersion };
constexpr const char* kOtherVersionPath = "View/Other version";

}  // namespace

CompareTool::CompareTool(ToolHost& host) : LevelTool(host) {}

std::vector<MenuEntry> CompareTool::MenuEntries() const {
    return {{"File/Compare with...", 0, FL_MENU_DIVIDER, kCompare, "", ""},
            {kOtherVersionPath, 'v', FL_MENU_TOGGLE, kOtherVersion,
             "with a comparison made: the other version in the same camera, and back", ""}};
}

// The Other version toggle passes its new check state as `on`. The compare entry opens a file
// dialog and goes on only if a file was chosen.
void CompareTool::Run(int id, bool on) {
    if (id == kOtherVersion) {
        ShowSecond(on);
        return;
    }
    if (id != kCompare) return;
    ui::OpenDialog dialog;
    dialog.Title = "Compare with";
    dialog.Filter = "Levels (*.tr4)|*.tr4|All files|*";
    if (dialog.Execute()) CompareWith(dialog.FileName());
}

bool CompareTool::CompareWith(const std::string& path) {
    LevelSession& session = host_.Session();
    if (!session.HasLevel()) {
        host_.ShowNotice("Open a level first, then compare it with another version of it.");
        return false;
    }
    // A named local, so it lasts to the end of the function and covers the comparison as well as
    // the read.
    const WaitPointer waiting(host_.Window());
    const OpenedLevel opened = OpenLevelFile(path);
    if (!opened) {
        host_.ShowNotice("Cannot compare with " + ShownFileName(path) + ". " + opened.error());
        return false;
    }
    const std::shared_ptr<const document::LevelDocument>& other = *opened;
    // Comparing the level with its own file is refused before anything already compared is
    // touched.
    if (other->File().SameAs(session.Document().File())) {
        host_.ShowNotice("Cannot compare with " + ShownFileName(path) +
                         ": it is the level shown; choose another version of it.");
        return false;
    }
    // The comparison is made against the level's own version, shown as it.
    if (secondShown_) ShowSecond(false);
    // The new bundle is built apart and moved into compared_ only once every part is made. If
    // memory runs out part way, the catch also drops the earlier comparison, its marks and its
    // Changes tab, so nothing from before stays listed.
    try {
        auto compared = std::make_unique<Compared>();
        compared->other = other;
        compared->otherName = ShownFileName(path);
        compared->comparison =
            comparison::CompareLevels(session.Document().Records(), other->Records(), host_.TypeNames());
        compared->otherHidden = world::DecodeHiddenData(other->Records());
        // Each version's places come from that version's own world and hidden data.
        compared->firstPlaces = std::make_unique<VersionPlaces>(session.World(), session.Hidden());
        compared->secondPlaces = std::make_unique<VersionPlaces>(other->World(), compared->otherHidden);
        compared_ = std::move(compared);
        // Both of these read compared_, so they run only after the move above.
        ListChanges();
        MakeMarks();
    } catch (const std::bad_alloc&) {
        compared_.reset();
        marks_.clear();
        if (ListsTool* lists = host_.Find<ListsTool>()) lists->ClearChanges();
        host_.ShowNotice("Cannot compare with " + ShownFileName(path) + ": there is not memory enough.");
        host_.StatusChanged();
        return false;
    }
    host_.OverlayChanged();
    host_.StatusChanged();
    return true;
}

// With the level's own version shown, ChangeMarks gets (first, second, false); with the other
// shown, it gets (second, first, true). Either way the marks fall on the places of the version in
// the view.
void CompareTool::MakeMarks() {
    marks_.clear();
    if (!compared_) return;
    const VersionPlaces& first = *compared_->firstPlaces;
    const VersionPlaces& second = *compared_->secondPlaces;
    marks_ =
        ChangeMarks(compared_->comparison, secondShown_ ? second : first, secondShown_ ? first : second, secondShown_);
}

bool CompareTool::ShowSecond(bool second) {
    // Showing the other version needs a comparison and the level view. The click has already
    // ticked the toggle, so it is unticked again here.
    if (second && (!compared_ || host_.ObjectMode())) {
        host_.CheckMenuEntry(kOtherVersionPath, false);
        host_.ShowNotice(compared_ ? "Leave object mode to show the other version."
                                   : "Compare with another version first (File > Compare with...).");
        return false;
    }
    host_.CheckMenuEntry(kOtherVersionPath, second);
    // The check mark is set before this early return, so a repeated request still leaves the menu
    // matching the state.
    if (second == secondShown_) return true;
    LevelGlView& view = host_.View();
    // Read before ShowLevel and set again after it, so swapping versions keeps the viewpoint.
    const world_render::ViewCamera camera = view.Camera();
    LevelSession& session = host_.Session();
    if (second) {
        // The focus and switched rooms are saved only when leaving the first version, and they are
        // moved back when that version is shown again.
        firstFocus_ = view.State().focus;
        firstSwitched_ = view.State().switched;
    }
    // The session's selection names the first version's entries.
    host_.Select(std::monostate{});
    std::string error;
    if (second)
        view.ShowLevel(compared_->other->World(), compared_->other->Pages(), ProblemList::Discarded(), &error);
    else
        view.ShowLevel(session.World(), session.Pages(), ProblemList::Discarded(), &error);
    view.SetCamera(camera);
    if (!second) {
        view.SetFocus(std::move(firstFocus_));
        view.SetSwitchedRooms(std::move(firstSwitched_));
    }
    // Set before MakeMarks, which reads it to choose the version the marks go on.
    secondShown_ = second;
    MakeMarks();
    host_.OverlayChanged();
    host_.StatusChanged();
    return true;
}

// While the other version is shown, a click in the view is taken with a notice and selects
// nothing.
bool CompareTool::Click(int, int) {
    if (!secondShown_) return false;
    host_.ShowNotice("The other version is shown: press V to select in the level's own.");
    return true;
}

void CompareTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    // No marks before a comparison or in object mode. Each group from ChangeOverlay is moved onto
    // the shared list.
    if (!compared_ || host_.ObjectMode()) return;
    for (OutlineGroup& group : ChangeOverlay(marks_)) groups.push_back(std::move(group));
}

void CompareTool::ModeChanged() {
    // Object mode comes back to the level's own version: it is shown first.
    if (host_.ObjectMode() && secondShown_) ShowSecond(false);
}

const comparison::LevelComparison* CompareTool::Comparison() const {
    return compared_ ? &compared_->comparison : nullptr;
}

// The Changes tab always lists against the first version's places (false), whichever version is
// shown. If no ListsTool is among the tools, nothing is filled.
void CompareTool::ListChanges() {
    ListsTool* lists = host_.Find<ListsTool>();
    if (lists == nullptr || !compared_) return;
    lists->ShowChanges(ChangeEntries(compared_->comparison, *compared_->firstPlaces, false));
}

// Example: 4 listed changes and 1 unlisted give "5 changes from other.tr4". A comparison that is
// Same() gives "the same as ..." instead of a count.
void CompareTool::AddStatus(std::vector<std::string>& parts) const {
    if (!compared_) return;
    const comparison::LevelComparison& found = compared_->comparison;
    if (secondShown_) parts.push_back("showing " + compared_->otherName);
    if (found.Same()) {
        parts.push_back("the same as " + compared_->otherName);
        return;
    }
    const std::size_t count = found.changes.size() + found.unlisted;
    parts.push_back(std::to_string(count) + (count == 1 ? " change" : " changes") + " from " + compared_->otherName);
}

// A new level makes the comparison meaningless, so the bundle, the marks, the shown-second flag
// with its check mark, and the Changes tab are all cleared.
void CompareTool::LevelShown() {
    compared_.reset();
    marks_.clear();
    secondShown_ = false;
    host_.CheckMenuEntry(kOtherVersionPath, false);
    if (ListsTool* lists = host_.Find<ListsTool>()) lists->ClearChanges();
}

}  // namespace level_view
