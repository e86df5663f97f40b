#include "app/command_line/export_command.h"

#include <memory>
#include <new>

#include "app/command_line/command_level.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/object_index_message.h"
#include "app/command_line/output_is_the_level.h"
#include "gltf_export/export_gltf.h"
#include "text_output/program_message.h"

namespace command_line {

int RunExportCommand(const CommandLine& commandLine, std::ostream& err) {
    // Checked before anything is read: the model would replace the level.
    if (RefuseOutputThatIsTheLevel(commandLine.file, commandLine.outPath, "--out", "model", err))
        return kExitBadArguments;
    return WithCommandLevel(commandLine.file, err, [&](std::unique_ptr<trLevel>& level, ProblemList& problems) {
        std::string error;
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
        const bool exported = gltf_export::ExportGltf(*level, part, commandLine.outPath, &problems, &error);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        if (!exported) {
            text_output::PrintError(err, "cannot make \"" + commandLine.outPath + "\": " + error);
            return kExitCannotOpen;
        }
        return kExitSuccess;
    });
}

}  // namespace command_line
