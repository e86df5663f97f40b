#include "render/frame_work_budget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/dx_device8.h"

namespace {

struct ClipPoint {
    float x, y, z, w;
};

ClipPoint ToClip(const D3DXMATRIX& m, const void* vertex) {
    float p[3];
    std::memcpy(p, vertex, sizeof p);
    return ClipPoint{p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0],
                     p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1],
                     p[0] * m.m[0][2] + p[1] * m.m[1][2] + p[2] * m.m[2][2] + m.m[3][2],
                     p[0] * m.m[0][3] + p[1] * m.m[1][3] + p[2] * m.m[2][3] + m.m[3][3]};
}

// Share of the screen covered by the bounding rectangle of the polygon's
// part in front of the near plane (z >= 0 in clip space). The section of
// the polygon by that plane lies within the points where the segments
// between a corner in front and a corner behind cross it, so those points
// and the corners in front bound the part that is drawn.
double CoveredShare(const ClipPoint* corners, int count) {
    for (int i = 0; i < count; ++i) {
        const ClipPoint& c = corners[i];
        // Positions that are not numbers have no place to measure: count
        // the whole screen.
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(c.w)) return 1.0;
    }
    // Corners in front, and at most one crossing for each pair of a corner
    // in front and one behind: 2 x 2 + 2, 3 x 1 + 3 or 4 points.
    ClipPoint kept[8];
    int keptCount = 0;
    bool allBeyondFar = true;
    for (int i = 0; i < count; ++i) {
        if (corners[i].z >= 0.0f) kept[keptCount++] = corners[i];
        allBeyondFar = allBeyondFar && corners[i].z > corners[i].w;
    }
    if (keptCount == 0 || allBeyondFar) return 0.0;  // clipped away whole
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const ClipPoint& front = corners[i];
            const ClipPoint& back = corners[j];
            if (front.z < 0.0f || back.z >= 0.0f) continue;
            const float t = front.z / (front.z - back.z);
            kept[keptCount++] = ClipPoint{front.x + t * (back.x - front.x), front.y + t * (back.y - front.y), 0.0f,
                                          front.w + t * (back.w - front.w)};
        }
    }
    double left = 1.0, right = -1.0, bottom = 1.0, top = -1.0;
    for (int k = 0; k < keptCount; ++k) {
        // A point on the eye plane has no place on the screen: the polygon
        // may cover all of it.
        if (!(kept[k].w > 1e-6f)) return 1.0;
        const double x = static_cast<double>(kept[k].x) / kept[k].w;
        const double y = static_cast<double>(kept[k].y) / kept[k].w;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const double width = std::min(right, 1.0) - std::max(left, -1.0);
    const double height = std::min(top, 1.0) - std::max(bottom, -1.0);
    if (width <= 0.0 || height <= 0.0) return 0.0;  // off the screen, or no area
    return width * height / 4.0;
}

}  // namespace

bool FrameWorkBudget::Take(double work) {
    if (exhausted_ || !(spent_ + work <= limit_)) {
        exhausted_ = true;
        return false;
    }
    spent_ += work;
    ++drawn_;
    return true;
}

double EstimatePolygonWork(const D3DXMATRIX& modelToClip, const void* firstVertex, std::size_t stride, int corners) {
    ClipPoint clip[4];
    const int count = std::clamp(corners, 0, 4);
    for (int i = 0; i < count; ++i) {
        clip[i] = ToClip(modelToClip, static_cast<const unsigned char*>(firstVertex) + i * stride);
    }
    return FrameWorkBudget::kPolygonWork + FrameWorkBudget::kScreenWork * CoveredShare(clip, count);
}

BoundedDrawing::BoundedDrawing(dxDevice8* device, FrameWorkBudget* budget) : device_(device) {
    if (device_) device_->SetWorkBudget(budget);
}

BoundedDrawing::~BoundedDrawing() {
    if (device_) device_->SetWorkBudget(nullptr);
}
