// The level view's session with one level: the document shown and what
// the view found or chose in it (the selection, the hidden data and the
// rows of the lists, decoded when first asked, and every problem met).
// Opening a level replaces the session whole, and each tool's own state
// for the level with it (LevelTool::LevelShown); nothing of one level
// reaches the next.
//
// Lifetime: the session holds the document, so the world, the pages and
// the record the view and the tools borrow stay while it lives.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/level_document.h"
#include "level/problem_list.h"
#include "selection.h"
#include "world/hidden_data.h"
#include "world/object_catalogue.h"
#include "world/world.h"
#include "world/world_counts.h"
#include "world/world_listing.h"

namespace level_view {

class LevelSession {
public:
    // An empty document stands for "no level opened yet".
    explicit LevelSession(std::shared_ptr<const document::LevelDocument> document);
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    const document::LevelDocument& Document() const { return *document_; }
    const std::shared_ptr<const document::LevelDocument>& SharedDocument() const { return document_; }
    // Whether a level was opened (a document read from a file).
    bool HasLevel() const { return !document_->File().path.empty(); }
    const std::string& Path() const { return document_->File().path; }
    // The file's name without its folders, as the windows' titles show it.
    std::string FileName() const;
    const trLevel& Record() const { return document_->Record(); }
    const world::World& World() const { return document_->World(); }
    const world::PageSet& Pages() const { return document_->Pages(); }

    // The level's hidden data (squares, floor data, triggers, ...).
    const world::HiddenData& Hidden();
    // The level's rooms, items and statics as rows.
    const world::LevelListing& Listing();
    // The level's moveables and static meshes, for object mode.
    const std::vector<world::ObjectSummary>& Objects();
    // What the level holds, as the status line counts it.
    const world::WorldCounts& Counts();

    // What reading, the world's decode and the renderer found wrong.
    ProblemList& Problems() { return problems_; }
    // What the last export of the level left out.
    ProblemList& ExportProblems() { return exportProblems_; }

    // What is selected; the window changes it (LevelViewWindow::Select).
    Selection selection;

private:
    std::shared_ptr<const document::LevelDocument> document_;
    std::optional<world::HiddenData> hidden_;
    std::optional<world::LevelListing> listing_;
    std::optional<std::vector<world::ObjectSummary>> objects_;
    std::optional<world::WorldCounts> counts_;
    ProblemList problems_;
    ProblemList exportProblems_;
};

}  // namespace level_view
