// How the level view keeps a moving picture whole and smooth. While the
// camera moves or things animate, a frame that cannot be drawn in about a
// thirtieth of a second is drawn whole at a lower detail (half the pixels,
// then a quarter) and scaled to the window; once everything has rested for
// a moment, the picture is drawn again at full size. The choice goes by
// the last frames' drawing times, each taken as the time a full-size frame
// would take if the time grew with the pixels: a guess that errs high when
// going up in detail (a frame's work never grows faster than its pixels),
// so the detail does not swing back and forth.
//
// Plain data: times are seconds on any clock, given by the caller.
#pragma once

#include <deque>
#include <optional>

namespace level_view {

enum class FrameDetail { Full, HalfPixels, QuarterPixels };

// The share of the window's pixels a frame of `detail` has.
double PixelShare(FrameDetail detail);

struct PictureSize {
    int width = 1, height = 1;
};
// The size of a frame of `detail` for a window of width x height: each
// side scaled by the square root of the pixel share, at least 1 x 1.
PictureSize DetailSize(int width, int height, FrameDetail detail);

class FramePacing {
public:
    // What a frame may take while moving (seconds), and how long nothing
    // moves before the picture counts as resting.
    static constexpr double kFrameBudget = 0.033;
    static constexpr double kRestSeconds = 0.2;
    // The frames whose times the choice goes by.
    static constexpr std::size_t kTimesKept = 4;

    // The camera moved, or something animated (an item's pose, a texture's
    // step), at `now`.
    void Moved(double now);
    // Nothing has moved for kRestSeconds.
    bool Resting(double now) const;
    // When the picture comes to rest if nothing moves again.
    double RestsAt() const { return lastMotion_ + kRestSeconds; }

    // A frame of `detail` took `seconds` to draw (an unfinished frame may
    // be told with the time it took so far: the full one took longer).
    void FrameTimed(FrameDetail detail, double seconds);
    // The detail of a frame begun at `now`: full at rest; while moving, the
    // finest whose guessed time fits the budget, else the coarsest.
    FrameDetail NextDetail(double now) const;
    // Whether a frame being drawn is dropped when the camera moves: only a
    // frame begun at rest (the camera has left what it shows, and the next
    // frame may need less detail). A frame begun while moving is finished,
    // so that a camera that never stops still gets whole pictures.
    static bool DropOnCameraMove(bool begunAtRest) { return begunAtRest; }

    // A new level: its frames' times are not known yet.
    void Forget();

private:
    std::deque<double> fullSeconds_;  // the kept frames' times, scaled to full size
    double lastMotion_ = -1e300;
};

// Frames shown a second, over about the last kWindowSeconds (and at least
// the last frame): counted from when drawing started, so that the first
// frame after a rest is measured from the move that asked for it.
class FrameRate {
public:
    static constexpr double kWindowSeconds = 1.0;

    // Drawing starts after a rest at `now`: earlier frames no longer count.
    void Start(double now);
    void FrameShown(double now);
    // Nothing before a frame has been shown since Start.
    std::optional<double> PerSecond() const;

private:
    std::deque<double> marks_;  // the start, then each frame shown
};

}  // namespace level_view
