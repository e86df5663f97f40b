// A flyby played along its path: the corridor's three cameras read from a
// written level and followed at their speed, and the paths a file may hold
// that must still end, blend and divide by nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "flyby_level.h"
#include "level/load_level_bytes.h"
#include "world/flyby_path.h"
#include "world/hidden_data_decoder.h"

namespace {

constexpr double kPerSecond = 30.0;  // ticks

world::FlybySequence ReadSequence(const level_writer::Level& description) {
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(description);
    auto level = std::make_unique<trLevel>();
    if (!LoadLevelBytes(bytes, level.get())) throw std::runtime_error("the written level cannot be opened");
    const world::HiddenData hidden = world::DecodeHiddenData(*level);
    if (hidden.flybys.size() != 1) throw std::runtime_error("the level holds one flyby");
    return hidden.flybys[0];
}

world::FlybyCamera Camera(float x, float y, float z, float tx, float ty, float tz, std::uint16_t speed) {
    world::FlybyCamera camera;
    camera.position = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int32_t>(z)};
    camera.target = {static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty), static_cast<std::int32_t>(tz)};
    camera.speed = speed;
    return camera;
}

void ExpectAt(const world::Vec3& actual, float x, float y, float z, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Three cameras 3072 apart at speed 16 (480 units a second): 6.4 seconds
// from one to the next, the camera passing the middle one halfway, at an
// even speed along each piece, looking 1024 ahead all the way.
TEST(FlybyPath, FollowsTheCorridorsCamerasInOrderAtTheirSpeed) {
    using namespace flyby_level;
    const world::FlybySequence sequence = ReadSequence(Description(16));
    ASSERT_EQ(sequence.cameras.size(), 3u);
    const world::FlybyPath path(sequence);
    const double piece = kSpacing / (16 * kPerSecond);
    ASSERT_NEAR(path.Duration(), 2 * piece, 1e-3);
    EXPECT_NEAR(path.TimeOfCamera(1), piece, 1e-3);

    const struct {
        double seconds;
        float z;
    } stops[] = {
        {0.0, kFirstZ},                          // the start
        {piece / 2, kFirstZ + kSpacing / 2.0f},  // halfway along the first piece
        {piece, kFirstZ + kSpacing},             // the middle of the play
        {2 * piece, kFirstZ + 2 * kSpacing},     // the end
        {-5.0, kFirstZ},                         // before the start: held at it
        {1e9, kFirstZ + 2 * kSpacing},           // past the end: held at it
        {std::numeric_limits<double>::quiet_NaN(), kFirstZ},
    };
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.seconds);
        const world::CameraShot shot = path.ShotAt(stop.seconds);
        // Within a hundredth of a square of an even speed.
        ExpectAt(shot.eye, kEyeX, kEyeY, stop.z, 10.0f);
        ExpectAt(shot.target, kEyeX, kEyeY, stop.z + kLookAhead, 10.0f);
        EXPECT_FLOAT_EQ(shot.fovY, world::kDefaultShotFov);
    }
    EXPECT_EQ(path.PlaceAt(0.0).camera, 0u);
    EXPECT_NEAR(path.PlaceAt(piece / 2).along, 0.5, 1e-6);
    EXPECT_EQ(path.PlaceAt(piece * 1.5).camera, 1u);
    EXPECT_EQ(path.PlaceAt(2 * piece).camera, 2u);
}

// Each piece goes at its first camera's speed; 0 is the slowest there is.
TEST(FlybyPath, EachPieceTakesItsFirstCamerasSpeed) {
    const struct { std::uint16_t first, second; } cases[] = {{32, 16}, {16, 32}, {0, 65535}, {65535, 0}, {1, 1}};
    for (const auto& speeds : cases) {
        SCOPED_TRACE(::testing::Message() << speeds.first << " then " << speeds.second);
        world::FlybySequence sequence;
        sequence.cameras = {Camera(0, 0, 0, 0, 0, 1000, speeds.first), Camera(0, 0, 3000, 0, 0, 4000, speeds.second),
                            Camera(0, 0, 6000, 0, 0, 7000, 7)};
        const world::FlybyPath path(sequence);
        const double first = 3000 / (std::max<double>(speeds.first, 1) * kPerSecond);
        const double second = 3000 / (std::max<double>(speeds.second, 1) * kPerSecond);
        EXPECT_NEAR(path.TimeOfCamera(1), first, first * 1e-4);
        EXPECT_NEAR(path.Duration(), first + second, (first + second) * 1e-4);
        ExpectAt(path.ShotAt(first).eye, 0, 0, 3000, 1.0f);
    }
}

// Paths that hold no length or no camera: a still shot, no division by zero.
TEST(FlybyPath, PathsOfNoLengthAreStillShots) {
    const world::FlybyCamera here = Camera(100, 200, 300, 100, 200, 1300, 16);
    const struct {
        const char* label;
        std::vector<world::FlybyCamera> cameras;
        double duration;
    } cases[] = {
        {"one camera", {here}, 0.0},
        {"cameras at one point", {here, here, here}, 0.0},
        {"slowest speed, one point", {Camera(5, 5, 5, 5, 5, 6, 0), Camera(5, 5, 5, 5, 5, 6, 0)}, 0.0},
        // The target moves while the eye stays: a turn on the spot.
        {"a turn on the spot", {here, Camera(100, 200, 300, 1100, 200, 300, 16)}, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        world::FlybySequence sequence;
        sequence.cameras = c.cameras;
        const world::FlybyPath path(sequence);
        ASSERT_EQ(path.CameraCount(), c.cameras.size());
        if (c.duration >= 0) {
            EXPECT_EQ(path.Duration(), c.duration);
            for (const double at : {0.0, 1.0, 1e6}) {
                const world::CameraShot shot = path.ShotAt(at);
                ExpectAt(shot.eye, static_cast<float>(c.cameras[0].position.x),
                         static_cast<float>(c.cameras[0].position.y), static_cast<float>(c.cameras[0].position.z));
                ExpectAt(shot.target, static_cast<float>(c.cameras[0].target.x),
                         static_cast<float>(c.cameras[0].target.y), static_cast<float>(c.cameras[0].target.z));
                EXPECT_EQ(path.PlaceAt(at).camera, 0u);
            }
        } else {
            // The time the target takes along its line at the speed.
            EXPECT_NEAR(path.Duration(), std::sqrt(2.0) * 1000 / (16 * kPerSecond), 1e-3);
            ExpectAt(path.ShotAt(path.Duration() / 2).eye, 100, 200, 300);
        }
    }
    EXPECT_TRUE(world::FlybyPath(world::FlybySequence{}).empty());
}

// The field of view and the roll blend from one camera to the next, the
// roll the shorter way round; a field of view that is no sane angle (0,
// a hair's breadth, wider than 160 degrees) is the default.
TEST(FlybyPath, FieldOfViewAndRollBlendBetweenCameras) {
    world::FlybySequence sequence;
    sequence.cameras = {Camera(0, 0, 0, 0, 0, 1000, 16), Camera(0, 0, 2000, 0, 0, 3000, 16)};
    sequence.cameras[0].fov = 8192;  // 45 degrees
    sequence.cameras[1].fov = 16384;
    sequence.cameras[0].roll = 20000;
    sequence.cameras[1].roll = -20000;
    const world::FlybyPath path(sequence);
    const world::CameraShot middle = path.ShotAt(path.Duration() / 2);
    EXPECT_NEAR(middle.fovY, base::DegreesToRadians(67.5f), 1e-3);
    // 20000 and -20000 are 25536 apart across half a turn (40000 through
    // 0): halfway is half a turn.
    EXPECT_NEAR(std::abs(middle.roll), base::kPi, 1e-3);
    EXPECT_NEAR(path.ShotAt(0).roll, world::FlybyRoll(20000), 1e-6);

    for (const std::uint16_t fov : {0, 200, 30000, 65535})
        EXPECT_FLOAT_EQ(world::FlybyFieldOfView(fov), world::kDefaultShotFov) << fov;
    EXPECT_NEAR(world::FlybyFieldOfView(14564), base::DegreesToRadians(80.0f), 1e-4);
}

// A file may hold many thousands of cameras in one sequence, far apart,
// at any speed: the path follows at most kMostPathCameras of them and
// every shot along it is a finite one, in order.
TEST(FlybyPath, ThousandsOfCamerasFarApartGiveAFiniteBoundedPath) {
    constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max();
    world::FlybySequence sequence;
    for (std::size_t c = 0; c < world::kMostPathCameras + 500; ++c) {
        const std::int32_t sign = c % 2 == 0 ? 1 : -1;
        world::FlybyCamera camera;
        camera.position = {sign * kFar, -sign * kFar, static_cast<std::int32_t>(c)};
        camera.target = {0, sign * kFar, 0};
        camera.speed = c % 3 == 0 ? 0 : 65535;
        camera.fov = static_cast<std::uint16_t>(c * 7);
        camera.roll = static_cast<std::int16_t>(c * 11);
        sequence.cameras.push_back(camera);
    }
    const world::FlybyPath path(sequence);
    EXPECT_EQ(path.CameraCount(), world::kMostPathCameras);
    ASSERT_TRUE(std::isfinite(path.Duration()));
    ASSERT_GT(path.Duration(), 0.0);
    for (std::size_t c = 1; c < path.CameraCount(); c += 997) EXPECT_LE(path.TimeOfCamera(c - 1), path.TimeOfCamera(c));
    for (int k = 0; k <= 1000; ++k) {
        const world::CameraShot shot = path.ShotAt(path.Duration() * k / 1000);
        ASSERT_TRUE(std::isfinite(shot.eye.x) && std::isfinite(shot.eye.y) && std::isfinite(shot.eye.z)) << k;
        ASSERT_TRUE(std::isfinite(shot.target.x) && std::isfinite(shot.fovY) && std::isfinite(shot.roll)) << k;
        ASSERT_LT(path.PlaceAt(path.Duration() * k / 1000).camera, path.CameraCount());
    }
}

}  // namespace
