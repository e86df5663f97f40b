// Draws the level's world with modern OpenGL in whatever context is
// current (the window's GLX context or an EGL offscreen one): every
// triangle in one vertex buffer uploaded once per level, every page in one
// texture array, and a frame of a few multi-draws, one per pass, over the
// ranges of the rooms, static meshes and items that are shown and in
// sight. Keep its context current while calling it and when destroying it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gl_name.h"
#include "objects/model_problems.h"
#include "page_set.h"
#include "view_camera.h"
#include "view_toggles.h"
#include "world_geometry.h"
#include "world_shader.h"

// The neutral dark grey behind the level.
inline constexpr float kBackgroundGrey = 0.19f;

struct FrameCounts {
    std::size_t triangles = 0;  // sent to GL
    std::size_t draws = 0;      // multi-draw calls
};

class WorldRenderer {
public:
    // Null with the reason in `error` when the current context falls short
    // or the shader cannot be built.
    static std::unique_ptr<WorldRenderer> Create(std::string* error);
    ~WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Replaces what is drawn. Pages past what GL can hold in one array are
    // drawn without texture and reported in `problems` (may be null).
    void Upload(const WorldGeometry& geometry, const PageSet& pages, ModelProblems* problems = nullptr);

    // Clears and draws a frame into the bound framebuffer, `width` x
    // `height` pixels.
    FrameCounts Draw(const ViewCamera& camera, int width, int height, const ViewToggles& toggles);

    // Everything uploaded: the corners' bounds (empty before any upload).
    const Bounds& WorldBounds() const { return bounds_; }
    // The room shown in the given state whose room faces' box holds
    // `point` (the smallest such box); nothing when none does.
    std::optional<std::uint32_t> RoomAt(const Vec3& point, bool alternateState) const;

    // Drops every GL name: the context has gone with its objects.
    void Forget();

private:
    WorldRenderer() = default;
    bool GroupShown(const DrawGroup& group, const ViewToggles& toggles) const;

    std::unique_ptr<WorldShader> shader_;
    GlName vertexArray_, vertexBuffer_, pages_;
    int layerCount_ = 0;
    GLint maxLayers_ = 0;
    // Where each pass's corners start in the buffer, and its ranges.
    std::array<std::size_t, kPassCount> passStart_{};
    std::array<std::vector<GroupRange>, kPassCount> ranges_;
    std::vector<DrawGroup> groups_;
    std::vector<RoomStates> rooms_;
    Bounds bounds_;
    // Scratch for a frame's draw lists.
    std::vector<bool> groupVisible_;
    std::vector<GLint> firsts_;
    std::vector<GLsizei> counts_;
};
