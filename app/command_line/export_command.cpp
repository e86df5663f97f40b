/*
 * Declares, checks and runs --export. CheckExportOptions turns the parsed options into
 * ExportOptions or a failure message, and RunExportCommand reads the level and hands it to
 * gltf_export::ExportGltf. A chosen object is range-checked only after the level is read, because
 * the counts come from the record. Warnings from reading and exporting are printed before the
 * outcome, and the export's end is turned into one of the exit codes in exit_codes.h.
 */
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

void DeclareExportOptions(OptionParser& parser) {
    parser.CommandTakingLevel("write the level, or one of its objects, as glTF");
    DeclareObjectOptions(parser, "the moveable to write, with its animations", "the static mesh to write",
                         "the whole level (rooms, static meshes, items)");
    parser.Value("--out", "MODEL.glb",
                 "the model to write: MODEL.glb, or MODEL.gltf with its .bin and pages beside it");
    DeclareNamesOption(parser);
}

// The checks run in a fixed order and only the first failure is reported: the level, then the
// object, then --out (given, not empty, a model name), then the names.
base::Result<ExportOptions> CheckExportOptions(const OptionParser& parser) {
    using Checked = base::Result<ExportOptions>;
    const base::Result<std::string> level = parser.Level();
    if (!level) return Checked::Failure(level.error());
    const base::Result<std::optional<ObjectChoice>> object = TakeObject(parser);
    if (!object) return Checked::Failure(object.error());
    if (!parser.Given("--out")) return Checked::Failure("--export needs --out MODEL.glb");
    const std::string& out = parser.Text("--out");
    if (out.empty()) return Checked::Failure("--out is empty: name the model, ending in .glb or .gltf");
    if (!gltf_export::IsModelName(out))
        return Checked::Failure("--out \"" + out +
                                "\" does not end in .glb or .gltf: the export writes a glTF model, a .glb holding "
                                "everything or a .gltf with its files beside it");
    base::Result<TypeNames> names = TakeTypeNames(parser);
    if (!names) return Checked::Failure(names.error());
    return ExportOptions{*level, out, *object, std::move(*names)};
}

int RunExportCommand(const ExportOptions& options, std::ostream& err) {
    // Checked before anything is read: the model would replace the level.
    if (RefuseOutputThatIsTheLevel(options.file, options.outPath, "--out", "model", err)) return kExitBadArguments;
    PrintNameWarnings(options.names, err);
    return WithCommandLevel(options.file, err, [&](CommandLevel& level) {
        const trLevel& record = level->Record();
        // Copied from the level so the export can add its own problems. All of them are printed as
        // warnings, whatever the outcome.
        ProblemList problems = level->Problems();
        // Left default-constructed when no object is chosen, which ExportOptions describes as the
        // whole level.
        world::LevelPart part;
        if (options.object) {
            const bool moveable = options.object->kind == world::LevelPart::Kind::Moveable;
            const std::size_t count = moveable ? HeldCount(record.moveables, record.numMoveables)
                                               : HeldCount(record.staticMeshes, record.numStaticMeshes);
            // Negative indices are tested first, so the cast to an unsigned 64-bit value only sees
            // non-negative ones. For example, with 5 moveables held, index 5 is refused and index
            // 4 passes.
            if (options.object->index < 0 || static_cast<std::uint64_t>(options.object->index) >= count) {
                text_output::PrintError(
                    err, ObjectIndexOutOfRange(moveable ? "moveable" : "static", options.object->index, count));
                return kExitBadArguments;
            }
            part = world::LevelPart{options.object->kind, static_cast<std::size_t>(options.object->index), {}};
        }
        const gltf_export::ExportResult exported = gltf_export::ExportGltf(
            record, part, options.outPath, {{options.file}, {}, nullptr, &options.names.names}, problems);
        for (const std::string& problem : problems.Lines()) text_output::PrintWarning(err, problem);
        // A refused export exits with 2 and the exporter's own message. Failed and cancelled
        // exports fall through to the "cannot make" message and exit 1.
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
        text_output::PrintError(err, "cannot make \"" + options.outPath + "\": " + exported.error);
        return kExitCannotOpen;
    });
}

}  // namespace command_line
