/*
 * Turns a flyby sequence into a timed camera path: cameras are control points of one curve for the
 * eye and one for the target, with field of view and roll blended between neighbours. The
 * constructor samples each piece between two cameras in kArcSamples chords and keeps the running
 * share of the piece's length at each sample in travelled_. It gives each piece a time from that
 * length and its first camera's speed, summed into starts_. Queries go from seconds to a piece and
 * a share of its time (Locate), then to a curve parameter that moves at even speed along the arc
 * (Parameter), then to a shot (ShotAt).
 */
#include "flyby_path.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "catmull_rom.h"

namespace world {

namespace {

constexpr int kArcSamples = 16;

Vec3 At(const Position& position) {
    return Vec3{static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)};
}

double Distance(const Vec3& a, const Vec3& b) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The lengths of a piece's kArcSamples steps along the curve, and their sum.
double StepLengths(const std::vector<Vec3>& points, std::size_t piece, std::array<double, kArcSamples>& steps) {
    // Chords at evenly spaced parameter steps approximate the arc length; the first chord starts
    // from the piece's own point.
    double length = 0;
    Vec3 previous = points[piece];
    for (int s = 0; s < kArcSamples; ++s) {
        const Vec3 next = CurvePoint(points, piece, static_cast<float>(s + 1) / kArcSamples);
        steps[static_cast<std::size_t>(s)] = Distance(previous, next);
        length += steps[static_cast<std::size_t>(s)];
        previous = next;
    }
    return length;
}

}  // namespace

CameraShot FlybyCameraShot(const FlybyCamera& camera) {
    return CameraShot{At(camera.position), At(camera.target), FlybyFieldOfView(camera.fov), FlybyRoll(camera.roll)};
}

FlybyPath::FlybyPath(const FlybySequence& sequence) {
    // Cameras past kMostPathCameras are ignored; with no cameras every vector stays empty.
    const std::size_t count = std::min(sequence.cameras.size(), kMostPathCameras);
    if (count == 0) return;
    eyes_.reserve(count);
    targets_.reserve(count);
    fovs_.reserve(count);
    rolls_.reserve(count);
    for (std::size_t c = 0; c < count; ++c) {
        const FlybyCamera& camera = sequence.cameras[c];
        eyes_.push_back(At(camera.position));
        targets_.push_back(At(camera.target));
        fovs_.push_back(FlybyFieldOfView(camera.fov));
        rolls_.push_back(FlybyRoll(camera.roll));
    }
    starts_.reserve(count);
    starts_.push_back(0.0);
    // Each piece takes kArcSamples + 1 entries, rising from 0 to 1, so piece p starts at entry p *
    // 17.
    travelled_.reserve((count - 1) * (kArcSamples + 1));
    std::array<double, kArcSamples> eyeSteps{}, targetSteps{};
    for (std::size_t piece = 0; piece + 1 < count; ++piece) {
        const double eyeLength = StepLengths(eyes_, piece, eyeSteps);
        const double targetLength = StepLengths(targets_, piece, targetSteps);
        // The longer of the eye and target paths sets the piece's length, so a piece where only
        // the target moves still takes time.
        const bool byEye = eyeLength >= targetLength;
        const std::array<double, kArcSamples>& steps = byEye ? eyeSteps : targetSteps;
        const double length = byEye ? eyeLength : targetLength;
        double sum = 0;
        travelled_.push_back(0.0f);
        for (int s = 0; s < kArcSamples; ++s) {
            sum += steps[static_cast<std::size_t>(s)];
            // With no length at all the samples are spread evenly instead, so the table still
            // rises to 1.
            travelled_.push_back(length > 0 ? static_cast<float>(sum / length)
                                            : static_cast<float>(s + 1) / kArcSamples);
        }
        // Set exactly, so rounding in the running sum cannot leave the end of the table short of
        // 1.
        travelled_.back() = 1.0f;
        // A piece's time is its length divided by the units per second of the camera it starts
        // from.
        starts_.push_back(starts_.back() + length / FlybyUnitsPerSecond(sequence.cameras[piece].speed));
    }
}

// Maps seconds to a piece and the share of that piece's time passed; both are 0 when the path has
// fewer than two cameras or no time.
PathPlace FlybyPath::Locate(double seconds) const {
    const double duration = Duration();
    if (eyes_.size() < 2 || !(duration > 0)) return {};
    // Not a number stands at the start.
    const double at = seconds > 0 ? std::min(seconds, duration) : 0.0;
    // The last camera passed: of cameras passed at the same time (a piece
    // of no time between them), the last.
    const std::size_t passed =
        static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin()) - 1;
    // Since starts_[0] is 0 and at is never negative, passed is never below 0. At the very end
    // passed is the last camera, so it is pulled back to the last piece with share 1; for example,
    // starts 0, 2, 5 and at 5 give passed 2, piece 1, share 1.
    const std::size_t piece = std::min(passed, eyes_.size() - 2);
    const double time = starts_[piece + 1] - starts_[piece];
    // A piece that takes no time counts as already crossed.
    const double share = time > 0 ? std::clamp((at - starts_[piece]) / time, 0.0, 1.0) : 1.0;
    return PathPlace{piece, share};
}

// Inverts the travelled table: finds the sample step whose shares enclose the share and
// interpolates within it. For example, share 0.5 between 0.45 and 0.55 at step 7 gives (7 + 0.5) /
// 16, about 0.469, so equal time covers equal arc length.
float FlybyPath::Parameter(std::size_t piece, double share) const {
    const auto first = travelled_.begin() + static_cast<std::ptrdiff_t>(piece * (kArcSamples + 1));
    const auto last = first + kArcSamples;
    const std::ptrdiff_t step =
        std::clamp<std::ptrdiff_t>(std::upper_bound(first, last + 1, share) - first - 1, 0, kArcSamples - 1);
    const double low = first[step], high = first[step + 1];
    const double within = high > low ? std::clamp((share - low) / (high - low), 0.0, 1.0) : 0.0;
    return static_cast<float>((static_cast<double>(step) + within) / kArcSamples);
}

CameraShot FlybyPath::ShotAt(double seconds) const {
    const PathPlace place = Locate(seconds);
    const std::size_t c = place.camera;
    // A path of one camera or of no time shows the first camera as it stands.
    if (eyes_.size() < 2 || !(Duration() > 0)) return CameraShot{eyes_[0], targets_[0], fovs_[0], rolls_[0]};
    const float t = Parameter(c, place.along);
    CameraShot shot;
    shot.eye = CurvePoint(eyes_, c, t);
    shot.target = CurvePoint(targets_, c, t);
    // Field of view follows the curve parameter t rather than the time share.
    shot.fovY = fovs_[c] + (fovs_[c + 1] - fovs_[c]) * t;
    // The shorter way round.
    const float turn = std::remainder(rolls_[c + 1] - rolls_[c], 2.0f * base::kPi);
    // remainder brings the difference into [-π, π]; for example, from 0.1 to 6.2 radians the turn
    // is about -0.18 rather than 6.1.
    shot.roll = rolls_[c] + turn * t;
    return shot;
}

PathPlace FlybyPath::PlaceAt(double seconds) const {
    // At or past the end this gives the last camera itself with share 0, where Locate would give
    // the last piece at share 1.
    if (eyes_.size() >= 2 && Duration() > 0 && seconds >= Duration()) return PathPlace{eyes_.size() - 1, 0.0};
    return Locate(seconds);
}

}  // namespace world
