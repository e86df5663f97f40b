// Draws outlines (highlight_lines.h) over the picture in the window's own
// framebuffer, after the frame is copied there: the renderer's picture and
// what F12 saves stay free of them, and a change of what is under the
// pointer costs only a copy and a few lines, never a new frame.
#pragma once

#include <vector>

#include "highlight_lines.h"
#include "world_render/view_camera.h"

namespace level_view {

struct OutlineStyle {
    float r = 1, g = 1, b = 1;
    float width = 1;  // in pixels
};

// Lines drawn in one style.
struct OutlineGroup {
    OutlineStyle style;
    std::vector<LineSegment> lines;
};

// The styles of what is selected (yellow), a selected room's box (a
// darker yellow about the face clicked) and what the pointer is over.
inline constexpr OutlineStyle kSelectedStyle{1.0f, 0.85f, 0.1f, 2.0f};
inline constexpr OutlineStyle kSelectedRoomStyle{0.8f, 0.65f, 0.1f, 1.0f};
inline constexpr OutlineStyle kHoveredStyle{1.0f, 1.0f, 1.0f, 1.0f};

// In the current context, into the framebuffer bound for drawing (the
// window's default one), width x height, with no depth test: an outline
// shows even where walls stand before it.
void DrawOutlines(const world_render::ViewCamera& camera, int width, int height, const std::vector<LineSegment>& lines,
                  const OutlineStyle& style);

}  // namespace level_view
