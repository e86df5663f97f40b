// What the level view's controls do to its camera. Each move keeps the
// camera usable: the distance stays positive and the pitch within a
// quarter turn up or down.
#pragma once

#include "view_camera.h"
#include "world/world.h"

namespace world_render {

// The turn a camera starts with on a new level, and keeps through F: seen
// from the south-west corner and from above.
inline constexpr float kStartYaw = 0.6f;
inline constexpr float kStartPitch = 0.55f;

// Turns the camera about its focus by the given radians.
void Orbit(ViewCamera& camera, float yawRadians, float pitchRadians);
// Moves camera and focus so that what lies at the focus follows the
// pointer across `dx`, `dy` pixels of a picture `height` pixels high.
void Pan(ViewCamera& camera, float dx, float dy, int height);
// Scales the camera's distances about `point` by `factor` (below 1 comes
// closer): the point stays where it is in the picture.
void ZoomAbout(ViewCamera& camera, const world::Vec3& point, float factor);
// Moves camera and focus: `forward` along the view, `right` across it,
// `rise` up the vertical (toward -y). File units.
void Fly(ViewCamera& camera, float forward, float right, float rise);
// Puts the focus on `point` without turning: the camera slides across the
// view until the point is in the middle of the picture.
void FocusOn(ViewCamera& camera, const world::Vec3& point);
// Keeps the turn; moves the camera until the whole box fits a picture of
// `aspect` (width / height) as closely as it can, its picture in the
// middle: the focus lies about the middle of the box, slid across the
// view so that the margins on either side are even. An empty box frames
// the origin.
void FrameBox(ViewCamera& camera, const world::Bounds& box, float aspect);
// FrameBox with room around the box: it is grown by kFrameMargin of its
// largest side each way, so what moves within it never touches the edge.
inline constexpr float kFrameMargin = 0.08f;
void FrameWithMargins(ViewCamera& camera, const world::Bounds& box, float aspect);

}  // namespace world_render
