/*
 * Builds the text of a shell command that redraws the current view, and a readable point text.
 * Numbers pass through base::ShortNumber, and the level path is single-quoted so that spaces and
 * shell characters reach the command unchanged.
 */
#include "view_as_command.h"

#include <cmath>
#include <cstdio>

#include "base/number_text.h"
#include "base/angles.h"

namespace level_view {

namespace {

// Single quotes keep every byte as it is; a quote inside is closed,
// escaped and opened again.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // For example, it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// No spaces, so each point stays one shell word.
std::string Triple(const world::Vec3& point) {
    return base::ShortNumber(point.x) + "," + base::ShortNumber(point.y) + "," + base::ShortNumber(point.z);
}

}  // namespace

std::string PointText(const world::Vec3& point) {
    return base::ShortNumber(point.x) + ", " + base::ShortNumber(point.y) + ", " + base::ShortNumber(point.z);
}

std::string ViewAsCommand(const std::string& levelPath, const world_render::ViewCamera& camera, int width, int height) {
    // The eye is derived from the orbit camera, the target is its focus, and the field of view
    // goes from radians to degrees.
    return "tr4scope --view " + ShellQuoted(levelPath) + " --level --eye " + Triple(world_render::Eye(camera)) +
           " --target " + Triple(camera.focus) + " --fov " + base::ShortNumber(base::RadiansToDegrees(camera.fovY)) +
           " --size " + std::to_string(width) + "x" + std::to_string(height) + " --out view.png";
}

}  // namespace level_view
