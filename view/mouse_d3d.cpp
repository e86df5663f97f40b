#include "view/mouse_d3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Rotations move by 1000 steps of the spin factor per pixel.
constexpr std::int64_t kRotationFactor = 1000;
constexpr float kZoomFloor = 0.001f;
// No value goes beyond this, either way: the largest float the renderer's
// truncation to 32-bit whole numbers takes exactly. A huge spin factor
// (1e39 is infinite as a float) would otherwise turn the values into
// infinity and then NaN, and no later drag could bring the view back.
constexpr float kLargestValue = 2147483520.0f;

// A step may cross the whole range, from one end to the other.
constexpr float kLargestStep = 2.0f * kLargestValue;

// The value within [-limit, limit]; NaN gives 0.
float Clamped(float value, float limit) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -limit, limit);
}

// Sign of a movement: which way the accumulator goes.
enum class Direction { WithDelta, AgainstDelta };

// The shared drag step. The distance and its product with the rotation
// factor are taken in 64 bits: coordinates far apart cannot overflow, and
// the step keeps the sign and size of the real movement.
float Drag(float& value, std::int32_t& recorded, bool& dragging, int coordinate, std::int64_t factor,
           Direction direction, float spinFactor) {
    if (!dragging) {
        recorded = coordinate;
    } else {
        const std::int64_t delta = static_cast<std::int64_t>(coordinate) - recorded;
        if (delta != 0) {
            const std::int64_t magnitude = (delta < 0 ? -delta : delta) * factor;
            const float step = Clamped(static_cast<float>(magnitude) * spinFactor, kLargestStep);
            const bool increase = (delta > 0) == (direction == Direction::WithDelta);
            value = Clamped(increase ? value + step : value - step, kLargestValue);
            recorded = coordinate;
        }
    }
    dragging = true;
    return value;
}

}  // namespace

MouseD3D::MouseD3D(float initialSpinFactor, float initialZoom)
    : rotY(0),
      rotX(0),
      zoom(initialZoom),
      rotYPos(0),
      rotXPos(0),
      zoomPos(0),
      panX(0),
      panY(0),
      panXPos(0),
      panYPos(0),
      rotYDrag(false),
      rotXDrag(false),
      zoomDrag(false),
      panXDrag(false),
      panYDrag(false),
      spinFactor(initialSpinFactor) {}

float MouseD3D::DragRotY(int x) {
    return Drag(rotY, rotYPos, rotYDrag, x, kRotationFactor, Direction::WithDelta, spinFactor);
}

float MouseD3D::DragRotX(int y) {
    return Drag(rotX, rotXPos, rotXDrag, y, kRotationFactor, Direction::AgainstDelta, spinFactor);
}

float MouseD3D::DragZoom(int y) {
    Drag(zoom, zoomPos, zoomDrag, y, 1, Direction::AgainstDelta, spinFactor);
    if (zoom < 0) {
        zoom = kZoomFloor;
    }
    return zoom;
}

float MouseD3D::DragPanX(int x) {
    return Drag(panX, panXPos, panXDrag, x, 1, Direction::AgainstDelta, spinFactor);
}

float MouseD3D::DragPanY(int y) {
    return Drag(panY, panYPos, panYDrag, y, 1, Direction::AgainstDelta, spinFactor);
}

void MouseD3D::SetSpinFactor(float factor) {
    spinFactor = factor;
}

void MouseD3D::EndDrag() {
    rotYDrag = false;
    rotXDrag = false;
    zoomDrag = false;
    panXDrag = false;
    panYDrag = false;
}

void MouseD3D::ResetCamera() {
    EndDrag();
    rotY = 0;
    rotX = 0;
    zoom = 0;
    panX = 0;
    panY = 0;
    rotYPos = 0;
    rotXPos = 0;
    zoomPos = 0;
    panXPos = 0;
    panYPos = 0;
}

void MouseD3D::SetZoom(float z) {
    zoom = z;
    zoomDrag = false;
    zoomPos = 0;
}
