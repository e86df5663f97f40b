// The level view without a window: an offscreen GL context, a renderer and
// a surface to draw into, and the picture read back. --view, the tests,
// the fuzzer and the benchmarks draw through it; make one and draw as many
// pictures as wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "offscreen_context.h"
#include "render_surface.h"
#include "world_renderer.h"

namespace world_render {

struct WorldPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

class HeadlessWorldView {
public:
    // Null with the reason in `error` when no offscreen context or renderer
    // can be had.
    static std::unique_ptr<HeadlessWorldView> Create(std::string* error);
    ~HeadlessWorldView();
    HeadlessWorldView(const HeadlessWorldView&) = delete;
    HeadlessWorldView& operator=(const HeadlessWorldView&) = delete;

    // Replaces what is drawn (see WorldRenderer::Upload).
    void Upload(const world::World& world, const world::PageSet& pages, ProblemList& problems,
                std::size_t placedTriangleBudget = kDefaultPlacedTriangles, std::uint32_t chunkFaces = kChunkFaces);

    // Draws a width x height frame within the bound on a frame's work
    // (Renderer().Frame() says whether in part) and waits until it is
    // done; false with the reason in `error` when the surface cannot be
    // made at that size.
    bool Draw(const ViewCamera& camera, int width, int height, const ViewState& state, std::string* error,
              double workLimit = kFrameWorkLimit);
    // The last frame's picture, and its depth at a pixel (y from the top).
    WorldPicture Picture();
    std::optional<float> DepthAt(int x, int y);

    const WorldRenderer& Renderer() const { return *renderer_; }
    WorldRenderer& Renderer() { return *renderer_; }
    // What the last frame drew.
    const FrameCounts& LastCounts() const { return lastCounts_; }

private:
    HeadlessWorldView() = default;

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<WorldRenderer> renderer_;
    RenderSurface surface_;
    FrameCounts lastCounts_;
};

}  // namespace world_render
