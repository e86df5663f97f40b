// What was wrong in a level's objects and how it was handled, in words a
// user understands. Problems are grouped by kind: one line per kind with
// the number of times it happened and the first case, so a badly damaged
// level gives a short list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ModelProblems {
public:
    // Counts one case of `kind`; `describe` is called for the first case only
    // and returns its details (which object, which index).
    template <class Describe>
    void Add(std::string_view kind, Describe&& describe) {
        for (Kind& known : kinds) {
            // The kinds are shared constants: their address decides at once.
            if (known.key == kind.data() || known.text == kind) {
                ++known.count;
                return;
            }
        }
        kinds.push_back(Kind{std::string(kind), std::string(describe()), 1, kind.data()});
    }

    // One line per kind, in the order the kinds first happened.
    std::vector<std::string> Lines() const;
    // Times `kind` happened; 0 when never.
    std::size_t Count(std::string_view kind) const;
    bool empty() const { return kinds.empty(); }

private:
    struct Kind {
        std::string text;
        std::string firstCase;
        std::size_t count;
        const char* key;
    };
    std::vector<Kind> kinds;
};

// The kinds of problem, shared by the builders and the tests.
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
inline constexpr std::string_view kMoveableTooManyPolygons =
    "Moveable draws more polygons than a frame can take: it is not drawn";
inline constexpr std::string_view kStaticMeshMissing = "Static mesh does not exist in the level: nothing drawn";
}  // namespace model_problem
