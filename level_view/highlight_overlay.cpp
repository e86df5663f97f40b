#include "highlight_overlay.h"

#include <epoxy/gl.h>

namespace level_view {

void DrawOutlines(const world_render::ViewCamera& camera, int width, int height, const std::vector<LineSegment>& lines,
                  const OutlineStyle& style) {
    if (lines.empty() || width <= 0 || height <= 0) return;
    // The window's context is a compatibility one: a few lines go through
    // the fixed pipeline, with the renderer's state set aside.
    glUseProgram(0);
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(world_render::ViewProjection(camera, width, height).data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLineWidth(style.width);
    glColor3f(style.r, style.g, style.b);
    glBegin(GL_LINES);
    for (const LineSegment& line : lines) {
        glVertex3f(line.from.x, line.from.y, line.from.z);
        glVertex3f(line.to.x, line.to.y, line.to.z);
    }
    glEnd();
}

}  // namespace level_view
