#include "compare_tool.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <exception>
#include <filesystem>
#include <new>

#include "comparison/compare_levels.h"
#include "document/open_level_document.h"
#include "level_view/change_rows.h"
#include "level_view/tools/lists_tool.h"
#include "text_output/terminal_text.h"
#include "ui/open_dialog.h"
#include "world/hidden_data_decoder.h"

namespace level_view {

namespace {

enum Entry { kCompare };

using OpenedLevel = base::Result<std::shared_ptr<const document::LevelDocument>>;

OpenedLevel Open(const std::string& path) {
    try {
        return document::OpenLevelDocument(path);
    } catch (const std::exception&) {
        return OpenedLevel::Failure("there is not memory enough to read it");
    }
}

std::string NameOf(const std::string& path) {
    return text_output::TerminalText(std::filesystem::path(path).filename().string());
}

}  // namespace

CompareTool::CompareTool(ToolHost& host) : LevelTool(host) {}

std::vector<MenuEntry> CompareTool::MenuEntries() const {
    return {{"File/Compare with...", 0, FL_MENU_DIVIDER, kCompare, "", ""}};
}

void CompareTool::Run(int id, bool) {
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
    const OpenedLevel opened = Open(path);
    if (!opened) {
        host_.ShowNotice("Cannot compare with " + NameOf(path) + ". " + opened.error());
        return false;
    }
    const std::shared_ptr<const document::LevelDocument>& other = *opened;
    if (other->File().SameAs(session.Document().File())) {
        host_.ShowNotice("Cannot compare with " + NameOf(path) +
                         ": it is the level shown; choose another version of it.");
        return false;
    }
    try {
        auto compared = std::make_unique<Compared>();
        compared->other = other;
        compared->otherName = NameOf(path);
        compared->comparison = comparison::CompareLevels(session.Document().Records(), other->Records());
        compared->otherHidden = world::DecodeHiddenData(other->Records());
        compared->firstPlaces = std::make_unique<VersionPlaces>(session.World(), session.Hidden());
        compared->secondPlaces = std::make_unique<VersionPlaces>(other->World(), compared->otherHidden);
        compared_ = std::move(compared);
        ListChanges();
        MakeMarks();
    } catch (const std::bad_alloc&) {
        compared_.reset();
        marks_.clear();
        if (ListsTool* lists = host_.Find<ListsTool>()) lists->ClearChanges();
        host_.ShowNotice("Cannot compare with " + NameOf(path) + ": there is not memory enough.");
        host_.StatusChanged();
        return false;
    }
    host_.OverlayChanged();
    host_.StatusChanged();
    return true;
}

void CompareTool::MakeMarks() {
    marks_.clear();
    if (!compared_) return;
    marks_ = ChangeMarks(compared_->comparison, *compared_->firstPlaces, *compared_->secondPlaces, false);
}

void CompareTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    if (!compared_ || host_.ObjectMode()) return;
    for (OutlineGroup& group : ChangeOverlay(marks_)) groups.push_back(std::move(group));
}

const comparison::LevelComparison* CompareTool::Comparison() const {
    return compared_ ? &compared_->comparison : nullptr;
}

void CompareTool::ListChanges() {
    ListsTool* lists = host_.Find<ListsTool>();
    if (lists == nullptr || !compared_) return;
    lists->ShowChanges(ChangeEntries(compared_->comparison, *compared_->firstPlaces, false));
}

void CompareTool::AddStatus(std::vector<std::string>& parts) const {
    if (!compared_) return;
    const comparison::LevelComparison& found = compared_->comparison;
    if (found.Same()) {
        parts.push_back("the same as " + compared_->otherName);
        return;
    }
    const std::size_t count = found.changes.size() + found.unlisted;
    parts.push_back(std::to_string(count) + (count == 1 ? " change" : " changes") + " from " + compared_->otherName);
}

void CompareTool::LevelShown() {
    compared_.reset();
    marks_.clear();
    if (ListsTool* lists = host_.Find<ListsTool>()) lists->ClearChanges();
}

}  // namespace level_view
