// The least a frame of one moveable can cost on the same GL context: the
// same vertices, already in world space, grouped by texture page and drawn
// with one glDrawArrays and the same texture state per page, between the
// same clear and read-back the device's present does.
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "objects/tr_moveable_d3d.h"
#include "offscreen_viewer.h"

class FrameFloor {
public:
    // Takes the moveable's meshes with the transforms its Draw gives them
    // at the starting camera (no pan, no turn, zoom 6).
    FrameFloor(const LoadedLevel& opened, const trMoveableD3D& moveable, OffscreenDevice* viewer);
    ~FrameFloor();
    FrameFloor(const FrameFloor&) = delete;
    FrameFloor& operator=(const FrameFloor&) = delete;

    // Saves the device's GL state and sets the floor's; End restores it.
    void Begin();
    void DrawFrame();
    void End();

    // The last frame's pixels as 0xAARRGGBB words, bottom row first.
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    int PolygonCount() const { return polygonCount_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct PageRun {
        GLuint texture = 0;  // 0 for polygons without a page
        GLint first = 0;
        GLsizei count = 0;
    };

    OffscreenDevice* viewer_;
    D3DXMATRIX view_, projection_;
    std::vector<PageRun> pages_;
    std::vector<GLuint> textures_;
    GLuint vertexBuffer_ = 0;
    int polygonCount_ = 0;
    std::vector<std::uint32_t> pixels_;
};
