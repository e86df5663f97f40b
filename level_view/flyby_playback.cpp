/*
 * Keeps the playback's position as a single time within 0 to Duration(). The camera being passed
 * is always worked out from that time through the path's PlaceAt. Loading or clearing a sequence
 * goes back to 0 and pauses. Every move to a camera goes through GoToCamera, which pauses and
 * turns the camera into its time.
 */
#include "flyby_playback.h"

#include <algorithm>
#include <cmath>

namespace level_view {

void FlybyPlayback::SetSequence(std::size_t place, const world::FlybySequence& sequence) {
    path_ = world::FlybyPath(sequence);
    place_ = place;
    time_ = 0;
    playing_ = false;
}

void FlybyPlayback::Clear() {
    path_ = world::FlybyPath();
    place_.reset();
    time_ = 0;
    playing_ = false;
}

void FlybyPlayback::SetTime(double seconds) {
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Duration()) : 0.0;
}

void FlybyPlayback::GoToCamera(std::size_t camera) {
    playing_ = false;
    if (path_.empty()) return;
    // Safe to subtract 1 only because an empty path returned above.
    SetTime(path_.TimeOfCamera(std::min(camera, path_.CameraCount() - 1)));
}

void FlybyPlayback::Step(int cameras) {
    if (path_.empty()) return;
    const std::size_t at = Camera();
    // Between two cameras, one back is the one just passed.
    const bool onCamera = path_.TimeOfCamera(at) >= time_;
    if (cameras < 0)
        GoToCamera(onCamera ? (at == 0 ? 0 : at - 1) : at);
    else if (cameras > 0)
        GoToCamera(at + 1);
}

std::size_t FlybyPlayback::Camera() const {
    return path_.empty() ? 0 : path_.PlaceAt(time_).camera;
}

void FlybyPlayback::SetPlaying(bool playing) {
    playing_ = playing && !path_.empty() && Duration() > 0;
    // Asking to play while at the end starts again from 0.
    if (playing_ && time_ >= Duration()) time_ = 0;
}

void FlybyPlayback::Advance(double seconds) {
    if (!playing_ || !(seconds > 0)) return;
    const double duration = Duration();
    double at = time_ + seconds;
    if (at >= duration) {
        if (loop_) {
            // Example: duration 10 s, time 9.8 s, step 0.7 s gives 10.5, which wraps to 0.5.
            // SetPlaying lets playing_ be true only when the duration is above 0.
            at = std::fmod(at, duration);
        } else {
            at = duration;
            playing_ = false;
        }
    }
    time_ = at;
}

}  // namespace level_view
