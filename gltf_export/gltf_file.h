// Writing a glTF model: a binary .glb, or a .gltf with its buffer as a
// .bin and its pages as PNGs beside it. Every file goes through the
// replacing writer: a failed export leaves no half-written file (though a
// .gltf's side files may be written before its failure).
#pragma once

#include <tiny_gltf.h>

#include <string>

#include "binary_spool.h"

namespace gltf_export {

// True when `path` names a .gltf (case aside): side files beside it.
bool WritesSideFiles(const std::string& path);
// The stem for the side files of `path` ("model" for ".../model.gltf").
std::string SideFileStem(const std::string& path);
// The name of the buffer's file beside the .gltf `path` ("model.bin").
std::string SideBufferName(const std::string& path);
// The file the binary buffer ends in: `path` for a .glb, the .bin beside
// it for a .gltf.
std::string BufferFilePath(const std::string& path);

// `model` as BuildGltfModel made it, its binary buffer in `bin` (`model`
// holds no entry in `buffers`: it is added here). False with the reason
// in `error` when a file cannot be written.
bool WriteGltfFile(tinygltf::Model& model, BinarySpool& bin, const std::string& path, std::string* error);

}  // namespace gltf_export
