// A level, or one of its objects, as a glTF 2.0 model: nodes named and
// marked (in `extras`) with the level's own indices, meshes per room and
// per mesh of the level, unlit materials and the pages they use. Plain
// data: no display and no GL context are needed.
#pragma once

#include <tiny_gltf.h>

#include <cstddef>
#include <string>

#include "binary_spool.h"
#include "export_stages.h"
#include "json_text.h"
#include "level/problem_list.h"
#include "level/tr_level.h"
#include "world/level_part.h"
#include "world/object_type_names.h"
#include "world/world.h"

namespace gltf_export {

// A model as BuildGltfModel makes it: its large arrays (nodes, meshes,
// accessors, buffer views, animations) as JSON text, the rest (the asset,
// scenes, materials, textures, images and samplers) as the library's.
struct BuiltModel {
    tinygltf::Model model;
    ModelArrays arrays;
};

// What the level holds of the part is decoded as the world model decodes
// it (what it leaves out is left out here, and listed in `problems`): the
// whole level or its rooms alone, alternate rooms in a scene of their own;
// one moveable, a node per mesh, in its resting pose (whatever `part.pose`
// says); one static mesh.
// `imageStem` empty: pages in the model's buffer; otherwise files
// "<imageStem>_page_NNN.png" beside the model (see WriteGltfFile). The
// binary buffer's bytes go to `spool`. False with the reason in `error`
// when a page cannot be encoded, or when nothing of the part asked for
// can be exported (a moveable of more meshes than an export holds).
// `stages` (may be null) is told each stage and its progress, and may
// cancel (ExportCancelled is thrown). `decoded` (may be null) is the
// part's world decoded already, made into the model as it stands. Items'
// and moveables' types are named by `names` (the built-in names when null):
// the node's name "item 3 (0 LARA)", and "typeName" beside "objectId" in its
// extras, null for a type without a name.
bool BuildGltfModel(const trLevel& level, const world::LevelPart& part, const std::string& imageStem,
                    BinarySpool& spool, BuiltModel* built, ProblemList& problems, std::string* error,
                    ExportStages* stages = nullptr, const world::World* decoded = nullptr,
                    const world::ObjectTypeNames* names = nullptr);

// Nodes of moveables' meshes in one export: a real level has a few
// thousand, but a small file can place a moveable of 65,535 meshes
// thousands of times, and each node costs its name and marks.
inline constexpr std::size_t kMostPartNodes = std::size_t{1} << 15;

}  // namespace gltf_export
