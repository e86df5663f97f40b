/*
 * Draws line groups over a rendered picture in software. Each segment's ends go through the
 * camera's view-projection matrix. The part behind the eye is cut at a small w, the rest is mapped
 * to pixels and clipped to the picture plus a 4-pixel margin. A Painter then steps along it,
 * stamping a square dot per step in the group's packed colour and width. There is no depth test,
 * and later groups paint over earlier ones.
 */
#include "app/command_line/lines_over_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace command_line {

namespace {

// Clip space: x, y, z and w.
struct Clip {
    float x, y, z, w;
};

// Column-major product: element (row r, column c) is m[c * 4 + r], so m[12..14] add to x, y, z and
// the fourth row gives w.
Clip ToClip(const world_render::Matrix4& m, const world::Vec3& p) {
    return Clip{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

// Points with w below this count as behind the eye; it also keeps the later divisions by w away
// from zero.
constexpr float kNearW = 1e-3f;

// Opaque ARGB. For example, r = 1, g = 0.5, b = 0 gives channels 255, 128 (lround of 127.5) and 0,
// so 0xFFFF8000; values outside 0..1 are clamped first.
std::uint32_t Packed(const level_view::OutlineStyle& style) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return 0xFF000000u | channel(style.r) << 16 | channel(style.g) << 8 | channel(style.b);
}

class Painter {
public:
    // The dot spans from -half_ to half_, plus one more when extra_. Width 1 gives a single pixel,
    // 3 gives 3×3, and 4 gives half 1 with extra, so -1..2 (4×4). Widths of 0 or less give one
    // pixel.
    Painter(world_render::WorldPicture& picture, std::uint32_t colour, int width)
        : picture_(picture),
          colour_(colour),
          half_(std::max(0, (width - 1) / 2)),
          extra_(width > 1 && width % 2 == 0) {}

    void Dot(int x, int y) {
        for (int dy = -half_; dy <= half_ + (extra_ ? 1 : 0); ++dy)
            for (int dx = -half_; dx <= half_ + (extra_ ? 1 : 0); ++dx) Put(x + dx, y + dy);
    }

    // From pixel (x0, y0) to (x1, y1), both already within a margin of the picture.
    void Line(float x0, float y0, float x1, float y1) {
        // One step per pixel along the longer axis, so consecutive dots are at most one pixel
        // apart. From (0,0) to (10,3) that is 10 steps and 11 dots. The count is capped at 100000
        // to bound the work.
        const float steps = std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
        const int count = static_cast<int>(std::min(steps, 1e5f));
        for (int i = 0; i <= count; ++i) {
            const float t = count == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(count);
            Dot(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)));
        }
    }

private:
    // Pixels outside the picture are dropped, so dots near the edge are drawn in part. Pixels are
    // stored row by row.
    void Put(int x, int y) {
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
        picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) +
                        static_cast<std::size_t>(x)] = colour_;
    }

    world_render::WorldPicture& picture_;
    std::uint32_t colour_;
    int half_;
    bool extra_;
};

// Cuts the segment a-b (in pixels) to the rectangle [lo, hi] on both axes
// (Liang-Barsky); false when nothing of it lies there.
bool ClipToRectangle(float& ax, float& ay, float& bx, float& by, float lo, float hiX, float hiY) {
    // t0 is where the segment enters the rectangle and t1 where it leaves. The four p/q pairs are
    // the left, right, top and bottom edges.
    float t0 = 0, t1 = 1;
    const float dx = bx - ax, dy = by - ay;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {ax - lo, hiX - ax, ay - lo, hiY - ay};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is either wholly outside it (rejected) or puts no limit on
        // t.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    // All four ends are computed before any is stored, because ax and ay are still needed to
    // compute the far end.
    const float x0 = ax + t0 * dx, y0 = ay + t0 * dy, x1 = ax + t1 * dx, y1 = ay + t1 * dy;
    ax = x0;
    ay = y0;
    bx = x1;
    by = y1;
    return true;
}

}  // namespace

void DrawLinesOver(world_render::WorldPicture& picture, const world_render::ViewCamera& camera,
                   const std::vector<level_view::OutlineGroup>& groups) {
    // An empty picture has no pixels to draw into, and this also avoids a zero-size projection.
    if (picture.width <= 0 || picture.height <= 0) return;
    const world_render::Matrix4 m = world_render::ViewProjection(camera, picture.width, picture.height);
    const float width = static_cast<float>(picture.width), height = static_cast<float>(picture.height);
    for (const level_view::OutlineGroup& group : groups) {
        Painter painter(picture, Packed(group.style), static_cast<int>(std::lround(group.style.width)));
        for (const level_view::LineSegment& line : group.lines) {
            Clip a = ToClip(m, line.from), b = ToClip(m, line.to);
            // What lies behind the eye is cut away.
            if (a.w < kNearW && b.w < kNearW) continue;
            if (a.w < kNearW || b.w < kNearW) {
                // Moves the end that is behind to where w equals kNearW. For a.w = -1 and b.w = 1,
                // t = (0.001 + 1) / 2, about 0.5.
                const float t = (kNearW - a.w) / (b.w - a.w);
                const Clip cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, kNearW};
                (a.w < kNearW ? a : b) = cut;
            }
            // Normalized device coordinates to pixels, with y flipped: y/w = 1 maps to the top
            // row, -1 to the bottom.
            float ax = (a.x / a.w * 0.5f + 0.5f) * width, ay = (0.5f - a.y / a.w * 0.5f) * height;
            float bx = (b.x / b.w * 0.5f + 0.5f) * width, by = (0.5f - b.y / b.w * 0.5f) * height;
            // Overflowing or NaN coordinates are skipped rather than clipped.
            if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) continue;
            // The 4-pixel margin lets ends lying just off the picture still stamp their wide dots
            // up to the edge, and it keeps Line's step count bounded by the picture size.
            if (!ClipToRectangle(ax, ay, bx, by, -4.0f, width + 4.0f, height + 4.0f)) continue;
            painter.Line(ax, ay, bx, by);
        }
    }
}

}  // namespace command_line
