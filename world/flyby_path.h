// A flyby sequence played as the game plays it, our best knowledge: the
// camera follows the smooth curve through its cameras' positions
// (catmull_rom.h, as the level view's markers draw it) while looking at
// the point on the curve through their targets; each piece, from one
// camera to the next, goes at the first one's speed (the farther of the
// eye's and the target's travel, so that a turn on the spot takes time
// too), and the field of view and the roll blend from one camera to the
// next. Plain data: times in seconds, places in file units.
//
// Cameras at one point, one camera alone, speeds of 0 and 65,535 and
// coordinates far apart all give a finite path: a piece of no length takes
// no time, and a path of no length is a still shot of its first camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "camera_shot.h"
#include "hidden_data.h"

namespace world {

// A sequence's index is one byte, so a real one has 256 cameras at most;
// a file may repeat indices. The path follows this many.
inline constexpr std::size_t kMostPathCameras = 65536;

// Where a path stands: the camera last passed (its place in the path)
// and how far toward the next one, 0..1 of the piece's time.
struct PathPlace {
    std::size_t camera = 0;
    double along = 0;
};

// What one flyby camera sees: its position looking at its target, with
// its field of view and roll.
CameraShot FlybyCameraShot(const FlybyCamera& camera);

class FlybyPath {
public:
    FlybyPath() = default;
    // Through the sequence's cameras in their order (its first
    // kMostPathCameras).
    explicit FlybyPath(const FlybySequence& sequence);

    std::size_t CameraCount() const { return eyes_.size(); }
    bool empty() const { return eyes_.empty(); }
    // Seconds from the first camera to the last.
    double Duration() const { return starts_.empty() ? 0.0 : starts_.back(); }
    // When the path passes camera `camera` (below CameraCount()).
    double TimeOfCamera(std::size_t camera) const { return starts_[camera]; }

    // At `seconds` into the path, held within 0..Duration(). Not empty.
    CameraShot ShotAt(double seconds) const;
    PathPlace PlaceAt(double seconds) const;

private:
    // The piece playing at `seconds` (held within the path) and the share
    // of its time gone; a path of no time stands at its first camera.
    PathPlace Locate(double seconds) const;
    // The curve parameter of a piece where `share` of its time is gone.
    float Parameter(std::size_t piece, double share) const;

    std::vector<Vec3> eyes_, targets_;
    std::vector<float> fovs_, rolls_;
    // When each camera is passed: the last is the path's duration.
    std::vector<double> starts_;
    // Per piece, kArcSamples + 1 shares of its length travelled at evenly
    // spaced curve parameters: time maps to the parameter through them, so
    // that the camera keeps its speed along the piece.
    std::vector<float> travelled_;
};

}  // namespace world
