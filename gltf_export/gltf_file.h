// Writing a glTF model: a binary .glb, or a .gltf with its buffer as a
// .bin and its pages as PNGs beside it, each named in the .gltf by a
// percent-encoded reference. Every file joins the export's set of output
// files, which puts them in place together or not at all.
#pragma once

#include <tiny_gltf.h>

#include <string>

#include <vector>

#include "binary_spool.h"
#include "file_output/output_files.h"
#include "gltf_model.h"

namespace gltf_export {

// True when `path` names a .gltf (case aside): side files beside it.
bool WritesSideFiles(const std::string& path);
// True when `path` names a .glb or a .gltf (case aside).
bool IsModelName(const std::string& path);
// The stem for the side files of `path` ("model" for ".../model.gltf").
std::string SideFileStem(const std::string& path);
// The name of the buffer's file beside the .gltf `path` ("model.bin").
std::string SideBufferName(const std::string& path);
// The file the binary buffer ends in: `path` for a .glb, the .bin beside
// it for a .gltf.
std::string BufferFilePath(const std::string& path);

// The files beside the .gltf `path` that the images of `built` (as
// BuildGltfModel made it) are written to.
std::vector<std::string> SideImageFiles(const BuiltModel& built, const std::string& path);

// `built` as BuildGltfModel made it, its binary buffer in `bin` (it holds
// no entry in `buffers`: it is added here), written into new files of
// `files`, which the caller puts in place. The model's JSON is written
// from its pieces, never joined into one text. False with the reason in
// `error` when a file cannot be written.
bool WriteGltfFile(BuiltModel& built, BinarySpool& bin, const std::string& path, file_output::OutputFiles& files,
                   std::string* error);

// `built` and its buffer as a reader of the .glb it makes reads them, for
// checks; false with the reason in `error` when it does not read.
bool ReadModelBack(BuiltModel& built, BinarySpool& bin, tinygltf::Model* read, std::string* error);

}  // namespace gltf_export
