// The kinds of problem met in a level's meshes and in what names them
// (mesh pointers, mesh trees), in words a user understands. The object
// model and the world model meet them each on its own, and report them in
// these same words, so a list that joins both (see
// ProblemList::AppendUnlisted) names each once.
#pragma once

#include <string_view>

namespace mesh_problem {
inline constexpr std::string_view kMeshBlockTruncated =
    "Mesh data ends inside a mesh: the incomplete last mesh was left out";
inline constexpr std::string_view kMeshBlockTooLong =
    "Mesh data claims more bytes than the level data holds: only the bytes present were read";
inline constexpr std::string_view kFaceTextureMissing =
    "Face refers to an object texture that does not exist: drawn without texture";
inline constexpr std::string_view kFaceVertexMissing = "Face refers to a vertex its mesh does not have: face left out";
inline constexpr std::string_view kFacePageMissing =
    "Face uses a texture page that does not exist: drawn without texture";
inline constexpr std::string_view kMeshSlotMissing =
    "Object refers to a mesh pointer that does not exist: that mesh is not drawn";
inline constexpr std::string_view kMeshPointerUnresolved =
    "Mesh pointer does not point at the start of a mesh: that mesh is not drawn";
inline constexpr std::string_view kMeshTreeMissing =
    "Mesh tree entry lies past the end of the mesh tree data: mesh placed at the previous mesh's position";
inline constexpr std::string_view kMeshTreeStackEmpty =
    "Mesh tree goes back to a parent it never set: mesh hangs off the previous mesh";
}  // namespace mesh_problem
