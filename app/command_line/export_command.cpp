#include "app/command_line/export_command.h"

#include <memory>
#include <new>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/object_index_message.h"
#include "app/command_line/output_is_the_level.h"
#include "gltf_export/export_gltf.h"
#include "gltf_export/gltf_file.h"
#include "text_output/program_message.h"

namespace command_line {

int RunExportCommand(const CommandLine& commandLine, std::ostream& err) {
    // Checked before anything is read: a name that cannot be written, or
    // the level itself, which the model would replace.
    if (commandLine.outPath.empty()) {
        text_output::PrintError(err, "--out is empty: name the model, ending in .glb or .gltf");
        return kExitBadArguments;
    }
    if (!gltf_export::IsModelName(commandLine.outPath)) {
        text_output::PrintError(err, "--out \"" + commandLine.outPath +
                                         "\" does not end in .glb or .gltf: the export writes a glTF model, a .glb "
                                         "holding everything or a .gltf with its files beside it");
        return kExitBadArguments;
    }
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "model", err))
        return kExitBadArguments;
    return WithCommandLevel(commandLine.file, err, [&](std::unique_ptr<trLevel>& level, ProblemList& problems) {
        gltf_export::ExportedPart part;
        if (!commandLine.exportLevel) {
            const bool moveable = commandLine.objectKind == ObjectKind::Moveable;
            const std::size_t count = moveable ? HeldCount(level->moveables, level->numMoveables)
                                               : HeldCount(level->staticMeshes, level->numStaticMeshes);
            if (commandLine.objectIndex < 0 || static_cast<std::uint64_t>(commandLine.objectIndex) >= count) {
                text_output::PrintError(
                    err, ObjectIndexOutOfRange(moveable ? "moveable" : "static", commandLine.objectIndex, count));
                return kExitBadArguments;
            }
            part = gltf_export::ExportedPart{
                moveable ? gltf_export::ExportedPart::Kind::Moveable : gltf_export::ExportedPart::Kind::Static,
                static_cast<std::size_t>(commandLine.objectIndex)};
        }
        const gltf_export::ExportResult exported =
            gltf_export::ExportGltf(*level, part, commandLine.outPath, {{commandLine.file}, {}}, &problems);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        switch (exported.end) {
            case gltf_export::ExportResult::End::kWritten:
                return kExitSuccess;
            case gltf_export::ExportResult::End::kRefused:
                text_output::PrintError(err, exported.error);
                return kExitBadArguments;
            case gltf_export::ExportResult::End::kFailed:
            case gltf_export::ExportResult::End::kCancelled:
                break;
        }
        text_output::PrintError(err, "cannot make \"" + commandLine.outPath + "\": " + exported.error);
        return kExitCannotOpen;
    });
}

}  // namespace command_line
