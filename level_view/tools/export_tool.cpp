/*
 * Exports the whole level, or the object shown in object mode, to glTF as a BackgroundExport job,
 * with progress shown in a bottom strip that has a Cancel button. ExportShown checks the target,
 * then starts the job and a timer. Poll updates the bar each tenth of a second until the job ends,
 * and Finished takes the outcome, hides the strip and reports it. Only one job runs at a time: a
 * set job_ blocks a second export, and only Finished clears it.
 */
#include "export_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <cmath>
#include <filesystem>

#include "file_output/same_file.h"
#include "gltf_export/gltf_file.h"
#include "level_view/object_panel.h"
#include "level_view/shown_text.h"
#include "level_view/tools/object_mode_tool.h"
#include "text_output/terminal_text.h"
#include "ui/save_dialog.h"

namespace level_view {

namespace {

constexpr int kStripHeight = 28;
// Poll runs at this interval for as long as a job exists.
constexpr double kPollSeconds = 0.1;

// The object of object mode, when one is shown there.
const world::ObjectSummary* ShownObject(ToolHost& host) {
    const ObjectModeTool* objects = host.Find<ObjectModeTool>();
    // Null outside object mode, or when object mode shows nothing; the whole level is then
    // exported.
    return host.ObjectMode() && objects != nullptr && objects->ShownObject() ? &*objects->ShownObject() : nullptr;
}

}  // namespace

// The strip and its children are made once, hidden, and handed to the host as a bottom panel.
// end() closes the group so later widgets are not added to it, and the bar's 0 to 1 range matches
// the job's done fraction.
ExportTool::ExportTool(ToolHost& host) : LevelTool(host) {
    strip_ = new Fl_Group(0, 0, 400, kStripHeight);
    strip_->box(FL_FLAT_BOX);
    bar_ = new Fl_Progress(4, 4, 300, kStripHeight - 8);
    bar_->minimum(0);
    bar_->maximum(1);
    bar_->selection_color(FL_BLUE);
    bar_->labelsize(12);
    cancel_ = new Fl_Button(308, 2, 88, kStripHeight - 4, "Cancel");
    cancel_->labelsize(12);
    // Cancel only asks the job to stop. The strip stays until Poll sees the job finished.
    cancel_->callback([](Fl_Widget*, void* data) { static_cast<ExportTool*>(data)->CancelExport(); }, this);
    strip_->resizable(bar_);
    strip_->end();
    strip_->hide();
}

// The timer holds a pointer to this tool, so it is removed before the tool goes.
ExportTool::~ExportTool() {
    Fl::remove_timeout(Poll, this);
}

std::vector<MenuEntry> ExportTool::MenuEntries() const {
    return {{"File/Export as glTF...", FL_CTRL + 'e', FL_MENU_DIVIDER, 0, "export as glTF", ""}};
}

std::vector<Panel> ExportTool::Panels() {
    return {{strip_, Dock::Bottom, kStripHeight}};
}

void ExportTool::Run(int, bool) {
    ExportShownAs();
}

void ExportTool::WindowHidden() {
    // An export the window no longer shows is stopped, nothing put in place.
    if (!job_) return;
    job_->Cancel();
    Finished();
}

void ExportTool::ExportShownAs() {
    // Checked before the dialog, so no name is asked for an export that would be refused.
    if (job_) {
        host_.ShowNotice("An export is under way: wait for it, or cancel it first.");
        return;
    }
    ui::SaveDialog dialog;
    dialog.Title = "Export as glTF";
    dialog.Filter = "glTF binary (*.glb)|*.glb|glTF with files beside it (*.gltf)|*.gltf";
    const std::string stem = std::filesystem::path(host_.Session().Path()).stem().string();
    const world::ObjectSummary* object = ShownObject(host_);
    // Example: for level castle.tr4 showing moveable 12, the suggested name is
    // castle_moveable_12.glb; for the whole level it is castle.glb.
    dialog.StartName = object != nullptr
                           ? stem + (object->kind == world::ObjectSummary::Kind::Moveable ? "_moveable_" : "_static_") +
                                 std::to_string(object->index) + ".glb"
                           : stem + ".glb";
    if (dialog.Execute()) ExportShown(dialog.FileName());
}

// Also callable with a path directly, not only from the dialog, so the busy check is repeated
// here.
void ExportTool::ExportShown(const std::string& path) {
    LevelSession& session = host_.Session();
    if (job_) {
        host_.ShowNotice("An export is under way: wait for it, or cancel it first.");
        return;
    }
    if (!session.HasLevel()) {
        host_.ShowNotice("Nothing to export: no level is shown.");
        return;
    }
    if (file_output::IsSameFile(path, session.Path())) {
        host_.ShowNotice("Cannot export: the model would replace the level itself.");
        return;
    }
    // A save dialog takes any name: a model named as another format would be
    // a glTF file under a misleading name.
    if (!gltf_export::IsModelName(path)) {
        host_.ShowNotice("Cannot export: \"" + text_output::TerminalText(path) +
                         "\" does not end in .glb or .gltf (a glTF model is written).");
        return;
    }
    world::LevelPart part;
    what_ = "the level";
    if (const world::ObjectSummary* object = ShownObject(host_)) {
        part = world::LevelPart{object->kind, object->index, {}};
        what_ = DescribeObject(*object, &host_.TypeNames());
    }
    path_ = path;
    // The job gets the session's shared document rather than the session. Finished later compares
    // document addresses to see whether it is still the level open.
    job_ = std::make_unique<BackgroundExport>(session.SharedDocument(), part, path, host_.TypeNames());
    progressText_ = "Exporting " + what_;
    bar_->value(0);
    bar_->copy_label(ShownText(progressText_).c_str());
    strip_->show();
    host_.PanelsChanged();
    // The timer starts only after job_ is set, because Poll stops at once when job_ is empty.
    Fl::add_timeout(kPollSeconds, Poll, this);
}

void ExportTool::CancelExport() {
    if (!job_) return;
    job_->Cancel();
    progressText_ = "Cancelling the export of " + what_;
    bar_->copy_label(ShownText(progressText_).c_str());
}

void ExportTool::Poll(void* data) {
    auto* tool = static_cast<ExportTool*>(data);
    // A timeout that fires after Finished finds no job and does not re-arm.
    if (!tool->job_) return;
    // Finished is checked first, so the last poll ends the job instead of drawing more progress.
    if (tool->job_->Finished()) {
        tool->Finished();
        return;
    }
    // While cancelling, the cancelling label stays and is not overwritten with progress.
    if (!tool->job_->Cancelled()) {
        const BackgroundExport::Progress now = tool->job_->Now();
        // Example: done 0.347 in stage "meshes" gives "...: meshes 35%". The bar and label are set
        // only when this text changes.
        const std::string text = "Exporting " + tool->what_ + ": " + now.stage + " " +
                                 std::to_string(static_cast<int>(std::lround(now.done * 100))) + "%";
        if (text != tool->progressText_) {
            tool->progressText_ = text;
            tool->bar_->value(static_cast<float>(now.done));
            tool->bar_->copy_label(ShownText(text).c_str());
        }
    }
    Fl::repeat_timeout(kPollSeconds, Poll, data);
}

void ExportTool::Finished() {
    Fl::remove_timeout(Poll, this);
    // Read before Finish: whether the exported document is still the session's decides where its
    // problems go.
    const bool sameLevel = &job_->Document() == &host_.Session().Document();
    BackgroundExport::Outcome outcome = job_->Finish();
    // Cleared before any notice, so a new export can start as soon as this one is reported.
    job_.reset();
    progressText_.clear();
    strip_->hide();
    host_.PanelsChanged();
    using End = gltf_export::ExportResult::End;
    switch (outcome.result.end) {
        case End::kCancelled:
            host_.ShowNotice("Export of " + what_ + " cancelled: nothing was written.");
            return;
        case End::kRefused:
        case End::kFailed:
            host_.ShowNotice("Cannot export " + what_ + ": " + text_output::TerminalText(outcome.result.error));
            return;
        case End::kWritten:
            break;
    }
    // What the export left out is the level's to show with its problems.
    const std::size_t count = outcome.problems.Lines().size();
    // Problems go to the session only if the same level is still open. Example: 3 lines add "; it
    // left out 3 kinds of thing (View > Problems)", and 1 line gives "kind".
    if (sameLevel) host_.Session().ExportProblems() = std::move(outcome.problems);
    host_.ShowNotice("Exported " + what_ + " as " + text_output::TerminalText(path_) +
                     (count == 0 || !sameLevel
                          ? ""
                          : "; it left out " + std::to_string(count) + (count == 1 ? " kind" : " kinds") +
                                " of thing (View > Problems)"));
}

}  // namespace level_view
