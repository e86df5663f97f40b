// A bound on the work of drawing one object's frame. What a frame costs is
// mostly the screen area its polygons cover, not their number: a small
// level can draw a quarter of a million polygons that each fill the screen,
// which a software renderer takes most of a minute to draw. So the device
// estimates each polygon's work before drawing it, from its place on the
// screen, and draws polygons in order until the next one no longer fits;
// the rest of the frame is left out. An ordinary object stays far below the
// bound and draws in full.
#pragma once

#include <cstddef>

#include "platform/d3d8/d3d8.h"

class dxDevice8;

class FrameWorkBudget {
public:
    // Work units. Every polygon costs kPolygonWork; one whose bounding
    // rectangle on the screen covers the whole screen costs kScreenWork
    // more, a share of it for a share of the screen. Filling the screen
    // costs a software renderer about as much as a thousand small polygons.
    static constexpr double kPolygonWork = 1.0;
    static constexpr double kScreenWork = 1024.0;
    // About half a second of a software renderer's work on two cores: 500
    // polygons that fill the screen, or half a million small ones. The
    // largest objects of real levels (tens of meshes of a few hundred
    // polygons) use a tenth of it at most, from any camera.
    static constexpr double kFrameLimit = 524288.0;

    explicit FrameWorkBudget(double limit = kFrameLimit) : limit_(limit) {}

    // Takes the work of one polygon about to be drawn. False when it does
    // not fit: the polygon and everything after it in the frame are left
    // out, and the budget counts as spent from then on.
    bool Take(double work);
    // Counts polygons the device left out once the budget was spent.
    void LeaveOut(std::size_t polygons) { leftOut_ += polygons; }

    bool Exhausted() const { return exhausted_; }
    double Spent() const { return spent_; }
    double Limit() const { return limit_; }
    std::size_t PolygonsDrawn() const { return drawn_; }
    std::size_t PolygonsLeftOut() const { return leftOut_; }

private:
    double limit_;
    double spent_ = 0.0;
    std::size_t drawn_ = 0;
    std::size_t leftOut_ = 0;
    bool exhausted_ = false;
};

// The estimated work of one polygon of `corners` positions (3 or 4; the
// first three floats of each vertex, `stride` bytes apart) under the
// transform from model to clip space: kPolygonWork plus kScreenWork times
// the share of the screen covered by the bounding rectangle of the part of
// the polygon in front of the near plane. Never less than the true share
// of the screen the polygon covers.
double EstimatePolygonWork(const D3DXMATRIX& modelToClip, const void* firstVertex, std::size_t stride, int corners);

// Puts a budget on a device for one scope; the device draws unbounded again
// when it ends.
class BoundedDrawing {
public:
    BoundedDrawing(dxDevice8* device, FrameWorkBudget* budget);
    ~BoundedDrawing();
    BoundedDrawing(const BoundedDrawing&) = delete;
    BoundedDrawing& operator=(const BoundedDrawing&) = delete;

private:
    dxDevice8* device_;
};
