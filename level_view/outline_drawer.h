// Draws groups of outlines (highlight_overlay.h) from a buffer object made
// once when the lines change, by a small shader program of its own: a frame
// costs one draw a group, not a call a vertex, however many lines a tool
// shows (a route of thousands of waypoints, every marker of a level). The
// pixels are those DrawOutlines gives: the same matrix, widths and
// colours, no depth test. Keep the context it was made in current while
// using or destroying it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "highlight_overlay.h"
#include "world_render/gl_name.h"
#include "world_render/view_camera.h"

namespace level_view {

class OutlineDrawer {
public:
    // Null with the reason in `error` when the program cannot be built.
    static std::unique_ptr<OutlineDrawer> Create(std::string* error);

    // The lines drawn from now on, written into the buffer; a line that a
    // group holds more than once is written once.
    void SetLines(const std::vector<OutlineGroup>& groups);
    // Into the framebuffer bound for drawing, width x height, in the
    // groups' order.
    void Draw(const world_render::ViewCamera& camera, int width, int height) const;
    // How many lines are in the buffer.
    std::size_t Lines() const { return lines_; }

    // Drops the names without deleting them: their context has gone.
    void Forget();

private:
    OutlineDrawer() = default;

    struct Range {
        OutlineStyle style;
        std::size_t first = 0, count = 0;  // vertices in the buffer
    };

    world_render::GlName program_, array_, buffer_;
    GLint viewProjection_ = -1, colour_ = -1;
    std::vector<Range> ranges_;
    std::size_t lines_ = 0;
};

}  // namespace level_view
