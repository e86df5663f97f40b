// The kinds of problem the object model reports in a ProblemList: what
// was wrong in a level's objects and how it was handled, in words a user
// understands. Each is one line of the list, with its count and first case.
#pragma once

#include <string_view>

namespace model_problem {
inline constexpr std::string_view kMeshBlockTruncated =
    "Mesh data ends inside a mesh: the incomplete last mesh was left out";
inline constexpr std::string_view kMeshBlockTooLong =
    "Mesh data claims more bytes than the level data holds: only the bytes present were read";
inline constexpr std::string_view kFaceTextureMissing =
    "Face refers to an object texture that does not exist: drawn without texture";
inline constexpr std::string_view kFaceVertexMissing = "Face refers to a vertex its mesh does not have: face left out";
inline constexpr std::string_view kFacePageMissing =
    "Face uses a texture page that does not exist: drawn without texture";
inline constexpr std::string_view kPageNotMade =
    "Texture page could not be made on the graphics device: its faces are drawn without texture";
inline constexpr std::string_view kTex32PartialPage =
    "32-bit texture data is not a whole number of pages: the bytes after the last whole page are not used";
inline constexpr std::string_view kTex16Short =
    "16-bit texture data holds fewer pages than the 32-bit data: the missing parts are black";
inline constexpr std::string_view kMoveableMissing = "Moveable does not exist in the level: nothing drawn";
inline constexpr std::string_view kMeshSlotMissing =
    "Object refers to a mesh pointer that does not exist: that mesh is not drawn";
inline constexpr std::string_view kMeshPointerUnresolved =
    "Mesh pointer does not point at the start of a mesh: that mesh is not drawn";
inline constexpr std::string_view kMeshTreeMissing =
    "Mesh tree entry lies past the end of the mesh tree data: mesh placed at the previous mesh's position";
inline constexpr std::string_view kMeshTreeBadFlags =
    "Mesh tree entry has unknown flags: mesh placed at the previous mesh's position";
inline constexpr std::string_view kMeshTreeStackFull =
    "Mesh tree nests deeper than 5 levels: the extra level is not remembered";
inline constexpr std::string_view kMeshTreeStackEmpty =
    "Mesh tree goes back to a parent it never set: mesh hangs off the previous mesh";
inline constexpr std::string_view kSkeletonBudgetSpent =
    "Moveables claim more meshes than a level can use: the moveables past the limit are not drawn";
inline constexpr std::string_view kStaticMeshMissing = "Static mesh does not exist in the level: nothing drawn";
}  // namespace model_problem
