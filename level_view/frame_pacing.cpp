/*
 * FramePacing stores each frame's drawing time divided by its pixel share, keeping only the last
 * kTimesKept. NextDetail takes their mean, scales it back by each detail's share, and compares it
 * with the budget. FrameRate keeps time marks and divides the count of intervals by the time they
 * span.
 */
#include "frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace level_view {

double PixelShare(FrameDetail detail) {
    switch (detail) {
        case FrameDetail::Full:
            return 1.0;
        case FrameDetail::HalfPixels:
            return 0.5;
        case FrameDetail::QuarterPixels:
            return 0.25;
    }
    return 1.0;
}

PictureSize DetailSize(int width, int height, FrameDetail detail) {
    if (detail == FrameDetail::Full) return {std::max(width, 1), std::max(height, 1)};
    // Example: half the pixels gives a side factor of about 0.7071, so 1920 x 1080 becomes 1358 x
    // 764.
    const double side = std::sqrt(PixelShare(detail));
    return {std::max(1, static_cast<int>(std::lround(width * side))),
            std::max(1, static_cast<int>(std::lround(height * side)))};
}

void FramePacing::Moved(double now) {
    // max keeps the rest time from moving earlier when a time older than the last one is given.
    lastMotion_ = std::max(lastMotion_, now);
}

bool FramePacing::Resting(double now) const {
    return now >= RestsAt();
}

void FramePacing::FrameTimed(FrameDetail detail, double seconds) {
    // Negative, NaN and infinite times are not kept.
    if (!(seconds >= 0) || !std::isfinite(seconds)) return;
    // Example: a quarter-pixel frame that took 0.01 s is kept as 0.04 s at full size.
    fullSeconds_.push_back(seconds / PixelShare(detail));
    while (fullSeconds_.size() > kTimesKept) fullSeconds_.pop_front();
}

FrameDetail FramePacing::NextDetail(double now) const {
    if (Resting(now) || fullSeconds_.empty()) return FrameDetail::Full;
    const double full =
        std::accumulate(fullSeconds_.begin(), fullSeconds_.end(), 0.0) / static_cast<double>(fullSeconds_.size());
    // Example: a mean of 0.05 s fails Full (0.05 > 0.033) but fits HalfPixels (0.025), so the next
    // frame is drawn at HalfPixels.
    for (const FrameDetail detail : {FrameDetail::Full, FrameDetail::HalfPixels})
        if (full * PixelShare(detail) <= kFrameBudget) return detail;
    return FrameDetail::QuarterPixels;
}

void FramePacing::Forget() {
    fullSeconds_.clear();
}

void FrameRate::Start(double now) {
    marks_.assign(1, now);
}

void FrameRate::FrameShown(double now) {
    marks_.push_back(now);
    // The marks of the last window, and the one before it, which the
    // first interval in the window starts from.
    while (marks_.size() > 2 && marks_[1] <= now - kWindowSeconds) marks_.pop_front();
}

std::optional<double> FrameRate::PerSecond() const {
    if (marks_.size() < 2) return std::nullopt;
    const double span = marks_.back() - marks_.front();
    if (!(span > 0)) return std::nullopt;
    // N marks give N - 1 intervals: 4 marks spanning 0.1 s give 30 frames a second.
    return static_cast<double>(marks_.size() - 1) / span;
}

}  // namespace level_view
