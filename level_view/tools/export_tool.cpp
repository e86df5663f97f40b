#include "export_tool.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <filesystem>

#include "file_output/same_file.h"
#include "gltf_export/export_gltf.h"
#include "level_view/object_panel.h"
#include "level_view/tools/object_mode_tool.h"
#include "text_output/terminal_text.h"
#include "ui/save_dialog.h"

namespace level_view {

std::vector<MenuEntry> ExportTool::MenuEntries() const {
    return {{"File/Export as glTF...", FL_CTRL + 'e', FL_MENU_DIVIDER, 0, "export as glTF", ""}};
}

void ExportTool::Run(int, bool) {
    ExportShownAs();
}

namespace {

// The object of object mode, when one is shown there.
const world::ObjectSummary* ShownObject(ToolHost& host) {
    const ObjectModeTool* objects = host.Find<ObjectModeTool>();
    return host.ObjectMode() && objects != nullptr && objects->ShownObject() ? &*objects->ShownObject() : nullptr;
}

}  // namespace

void ExportTool::ExportShownAs() {
    ui::SaveDialog dialog;
    dialog.Title = "Export as glTF";
    dialog.Filter = "glTF binary (*.glb)|*.glb|glTF with files beside it (*.gltf)|*.gltf";
    const std::string stem = std::filesystem::path(host_.Session().Path()).stem().string();
    const world::ObjectSummary* object = ShownObject(host_);
    dialog.StartName = object != nullptr
                           ? stem + (object->kind == world::ObjectSummary::Kind::Moveable ? "_moveable_" : "_static_") +
                                 std::to_string(object->index) + ".glb"
                           : stem + ".glb";
    if (dialog.Execute()) ExportShown(dialog.FileName());
}

void ExportTool::ExportShown(const std::string& path) {
    LevelSession& session = host_.Session();
    if (!session.HasLevel()) {
        host_.ShowNotice("Nothing to export: no level is shown.");
        return;
    }
    if (file_output::IsSameFile(path, session.Path())) {
        host_.ShowNotice("Cannot export: the model would replace the level itself.");
        return;
    }
    world::LevelPart part;
    std::string what = "the level";
    if (const world::ObjectSummary* object = ShownObject(host_)) {
        part = world::LevelPart{object->kind, object->index, {}};
        what = DescribeObject(*object);
    }
    host_.ShowNotice("Exporting " + what + "...");
    Fl::flush();
    ProblemList problems;
    gltf_export::ExportOptions options;
    // No file of the export may be the level shown; the level is exported
    // from the world the session holds, not decoded again.
    options.inputs = {session.Path()};
    if (part.kind == world::LevelPart::Kind::Level) options.decoded = &session.World();
    const gltf_export::ExportResult exported =
        gltf_export::ExportGltf(session.Record(), part, path, options, &problems);
    if (exported.end != gltf_export::ExportResult::End::kWritten) {
        host_.ShowNotice("Cannot export " + what + ": " + text_output::TerminalText(exported.error));
        return;
    }
    // What the export left out is the level's to show with its problems.
    session.ExportProblems() = problems;
    const std::size_t count = problems.Lines().size();
    host_.ShowNotice("Exported " + what + " as " + text_output::TerminalText(path) +
                     (count == 0 ? ""
                                 : "; it left out " + std::to_string(count) + (count == 1 ? " kind" : " kinds") +
                                       " of thing (View > Problems)"));
}

}  // namespace level_view
