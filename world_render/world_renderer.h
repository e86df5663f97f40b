// Draws the level's world with modern OpenGL in whatever context is
// current (the window's GLX context or an EGL offscreen one): the world's
// vertices and faces in two buffers uploaded once per level (rooms in
// world coordinates, each placed mesh once in its own frame), every page
// in one texture array, and a frame of up to four draws a pass: for
// rectangles and for triangles, one multi-draw of the rooms shown and in
// sight and one instanced indirect multi-draw of the static meshes and
// items shown and in sight. Keep its context current while calling it and
// when destroying it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gl_name.h"
#include "level/problem_list.h"
#include "world/page_set.h"
#include "view_camera.h"
#include "view_toggles.h"
#include "world_layout.h"
#include "world_shader.h"

// The neutral dark grey behind the level.
inline constexpr float kBackgroundGrey = 0.19f;

// What a frame is cleared to: red, green, blue and alpha, each 0..1.
struct Background {
    float r = kBackgroundGrey, g = kBackgroundGrey, b = kBackgroundGrey, a = 1.0f;
};
// Nothing at all: alpha 0 wherever no face is drawn (drawn faces have
// alpha 1), for pictures laid over something else.
inline constexpr Background kTransparentBackground{0.0f, 0.0f, 0.0f, 0.0f};

struct FrameCounts {
    std::size_t triangles = 0;  // sent to GL
    std::size_t draws = 0;      // GL draw calls
};

class WorldRenderer {
public:
    // Null with the reason in `error` when the current context falls short
    // or the shader cannot be built.
    static std::unique_ptr<WorldRenderer> Create(std::string* error);
    ~WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Replaces what is drawn: lays the world out, writes its vertices and
    // faces straight into their buffers and makes the page array. What
    // does not fit (placements past the budget, rooms and meshes past the
    // driver's buffer size, pages past its limit, drawn untextured) is
    // reported in `problems` (may be null).
    void Upload(const World& world, const PageSet& pages, ProblemList* problems = nullptr,
                std::size_t placedTriangleBudget = kDefaultPlacedTriangles);

    // Places item `item` (its index in the world's items) by a matrix per
    // part of its moveable, each in the world (the item's own placement
    // with the part's pose), until the next Upload or call; parts without
    // a matrix keep theirs. Frames drawn after it show the item so.
    void PlaceItem(std::size_t item, const std::vector<Affine>& partMatrices);

    // What the frames are cleared to; the neutral grey unless set.
    void SetBackground(const Background& background) { background_ = background; }

    // Clears and draws a frame into the bound framebuffer, `width` x
    // `height` pixels.
    FrameCounts Draw(const ViewCamera& camera, int width, int height, const ViewToggles& toggles);

    // What was uploaded: the rooms' and placed meshes' bounds (empty
    // before any upload), the triangles of the whole level.
    const Bounds& WorldBounds() const { return layout_.bounds; }
    std::size_t Triangles() const;

    // Drops every GL name: the context has gone with its objects.
    void Forget();

    // The bytes of the vertex and face buffers' storage and of the
    // rectangle pattern: what the level uploaded holds in GL.
    std::size_t StorageBytes() const;

private:
    // The indirect commands of a draw of triangles, and of rectangles (by
    // indices into the rectangle pattern).
    struct ArraysCommand {
        GLuint count, instanceCount, first, baseInstance;
    };
    struct IndexedCommand {
        GLuint count, instanceCount, firstIndex;
        GLint baseVertex;
        GLuint baseInstance;
    };

    WorldRenderer() = default;
    bool GroupShown(const DrawGroup& group, const ViewToggles& toggles) const;
    // Makes the rectangle pattern hold at least `faces` rectangles, and not
    // many more.
    void HoldRectangles(std::size_t faces);
    // Gives back the frame's scratch, which grows to the level's placements.
    void ForgetFrameScratch();
    // Sets the instance buffer and the indirect commands of the placed
    // meshes shown and in sight; returns the triangles they draw.
    std::size_t PrepareInstances(const Matrix4& viewProjection, const ViewToggles& toggles);

    // Where a pass's draws of one shape begin among the commands, and how
    // many there are.
    struct CommandSpan {
        std::size_t first = 0, count = 0;
    };

    std::unique_ptr<WorldShader> shader_;
    GlName roomArray_, meshArray_, vertexBuffer_, faceBuffer_, instanceBuffer_, indirectBuffer_, pages_;
    // Indices of the rectangles' triangles (kRectangleIndices, from corner
    // 4k for rectangle k), as many as the longest run of rectangles needs.
    GlName rectanglePattern_;
    std::size_t patternRectangles_ = 0;
    // The buffers' storage and the part of it in use.
    GLsizeiptr vertexStorage_ = 0, faceStorage_ = 0;
    std::size_t vertexBytes_ = 0, faceBytes_ = 0;
    std::size_t bufferLimit_ = kDefaultBufferBytes;
    int layerCount_ = 0;
    Background background_;
    GLint maxLayers_ = 0;
    WorldLayout layout_;
    // Scratch of a frame.
    std::vector<bool> roomVisible_;
    std::vector<GLint> firsts_;
    std::vector<GLsizei> counts_;
    std::vector<const void*> indexOffsets_;
    std::vector<InstanceRecord> instances_;
    std::vector<IndexedCommand> indexedCommands_;  // rectangles, first in the indirect buffer
    std::vector<ArraysCommand> arraysCommands_;    // triangles, after them
    std::array<std::array<CommandSpan, kShapeCount>, kPassCount> commandSpans_{};
};
