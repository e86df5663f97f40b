/*
 * Runs one export from start to end. Every output path is first checked against the inputs through
 * OutputFiles. The buffer is then spooled into the new file for its own path while BuildGltfModel
 * makes the model, and the image pages the model names are checked. Finally the model file is
 * written and Commit puts all the files in place together. Each failure comes back as an
 * ExportResult, and running out of memory or a cancel is caught and turned into one too.
 */
#include "export_gltf.h"

#include <filesystem>
#include <new>
#include <optional>

#include "binary_spool.h"
#include "file_output/output_files.h"
#include "gltf_file.h"

namespace gltf_export {

namespace {

// The first of `paths` that `files` refuses, as the export's end.
std::optional<ExportResult> Refused(const file_output::OutputFiles& files, const std::vector<std::string>& paths) {
    // Paths are checked in order and the first refusal ends the export: a path that is an input is
    // refused with a request for another name, while one that is not a file counts as a failure.
    for (const std::string& path : paths) {
        std::string why;
        switch (files.Check(path, &why)) {
            case file_output::OutputRefusal::kNone:
                continue;
            case file_output::OutputRefusal::kIsAnInput:
                return ExportResult{ExportResult::End::kRefused,
                                    "\"" + path + "\", which the export writes, " + why +
                                        ": the export would replace it; choose another name"};
            case file_output::OutputRefusal::kNotAFile:
                return ExportResult{ExportResult::End::kFailed, "cannot write \"" + path + "\": " + why};
        }
    }
    return std::nullopt;
}

}  // namespace

ExportResult ExportGltf(const trLevel& level, const world::LevelPart& part, const std::string& path,
                        const ExportOptions& options, ProblemList& problems) {
    ExportStages stages(options.progress);
    file_output::OutputFiles files(options.inputs);
    const bool sideFiles = WritesSideFiles(path);
    // Every file the export writes is checked before any is written: the
    // model and its buffer now, the pages once the model names them.
    std::vector<std::string> outputs{path};
    // With side files the buffer has a path of its own, which must be checked as well.
    if (sideFiles) outputs.push_back(BufferFilePath(path));
    if (const std::optional<ExportResult> refused = Refused(files, outputs)) return *refused;
    try {
        std::string error;
        // The buffer is written into the file it ends in.
        BinarySpool spool;
        if (!spool.OpenFor(files, BufferFilePath(path), &error))
            return {ExportResult::End::kFailed, "cannot write \"" + BufferFilePath(path) + "\": " + error};
        BuiltModel model;
        // An empty stem is passed when the export writes no side files.
        if (!BuildGltfModel(level, part, sideFiles ? SideFileStem(path) : "", spool, &model, problems, &error, &stages,
                            options.decoded, options.names))
            return {ExportResult::End::kFailed, error};
        if (sideFiles) {
            // The image pages' paths are known only from the built model, so they are checked
            // after building and before the model is written.
            if (const std::optional<ExportResult> refused = Refused(files, SideImageFiles(model, path)))
                return *refused;
        }
        stages.Enter("writing the model");
        if (!WriteGltfFile(model, spool, path, files, &error)) return {ExportResult::End::kFailed, error};
        stages.Enter("putting the files in place");
        if (!files.Commit(&error)) return {ExportResult::End::kFailed, error};
        return {ExportResult::End::kWritten, {}};
    } catch (const std::bad_alloc&) {
        // The message names the stage that was reached, e.g. "out of memory while writing the
        // model".
        return {ExportResult::End::kFailed, "out of memory while " + std::string(stages.Current())};
    } catch (const ExportCancelled&) {
        return {ExportResult::End::kCancelled, "the export was cancelled"};
    }
}

}  // namespace gltf_export
