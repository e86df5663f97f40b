// The keyframe words and the mesh tree turned into matrices.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "world/keyframe.h"
#include "world/skeleton_pose.h"

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2;

void ExpectNear(const world::Vec3& actual, const world::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(KeyframeRotation, UnpacksThreeAnglesFromTwoWordsAndOneAngleFromOne) {
    struct Case {
        std::vector<std::uint16_t> words;
        std::size_t taken;
        world::MeshAngles angles;
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {{0x1000, 0x0000}, 2, {kQuarter, 0, 0}},  // X = 256 of 1024
        {{0x0004, 0x0000}, 2, {0, kQuarter, 0}},  // Y = 256: its top bits in the first word
        {{0x0000, 0x0400}, 2, {0, pi / 512, 0}},  // Y = 1: its low bits in the second word
        {{0x0000, 0x0200}, 2, {0, 0, pi}},        // Z = 512
        {{0x4400}, 1, {kQuarter, 0, 0}},          // X alone, 1024 of 4096
        {{0x8800}, 1, {0, pi, 0}},                // Y alone
        {{0xC400}, 1, {0, 0, kQuarter}},          // Z alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        world::MeshAngles angles;
        ASSERT_EQ(world::UnpackRotation(c.words.data(), c.words.size(), &angles), c.taken);
        EXPECT_NEAR(angles.x, c.angles.x, 1e-5f);
        EXPECT_NEAR(angles.y, c.angles.y, 1e-5f);
        EXPECT_NEAR(angles.z, c.angles.z, 1e-5f);
    }
    const std::uint16_t cut[] = {0x1000};
    world::MeshAngles untouched;
    EXPECT_EQ(world::UnpackRotation(cut, 1, &untouched), 0u) << "two words wanted, one left";
}

TEST(KeyframeRotation, TurnsAboutZThenXThenY) {
    // (1, 0, 0) -> Z 90 -> (0, 1, 0) -> X 90 -> (0, 0, 1) -> Y 90 -> (1, 0, 0).
    ExpectNear(world::TransformPoint(world::RotationMatrix({kQuarter, 0, kQuarter}), {1, 0, 0}), {0, 0, 1});
    ExpectNear(world::TransformPoint(world::RotationMatrix({kQuarter, kQuarter, kQuarter}), {1, 0, 0}), {1, 0, 0});
}

TEST(RigidInverse, UndoesTurnsAndTranslations) {
    const world::Affine placements[] = {
        world::Translation(100, -20, 3),
        world::RotationY(kQuarter),
        world::Translation(5, 6, 7) * world::RotationZ(0.3f) * world::RotationX(-1.2f),
        world::RotationY(2.5f) * world::Translation(-1024, 512, 0) * world::RotationX(kQuarter),
    };
    for (const world::Affine& placement : placements) {
        for (const world::Vec3& p : {world::Vec3{0, 0, 0}, world::Vec3{10, -20, 30}, world::Vec3{-512, 0, 1024}}) {
            ExpectNear(world::TransformPoint(world::RigidInverse(placement), world::TransformPoint(placement, p)), p);
            ExpectNear(world::TransformPoint(placement * world::RigidInverse(placement), p), p);
        }
    }
}

TEST(KeyframeReading, StopsWhereTheWordsEnd) {
    // Header, a two-word rotation, a one-word rotation.
    const std::vector<std::uint16_t> words{1, 2, 3, 4, 5, 6, 10, 0xFFEC, 30, 0x1000, 0, 0x4400};
    world::Keyframe keyframe;
    world::KeyframeRead read = world::ReadKeyframe(words.data(), words.size(), 0, 2, &keyframe);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.words, 12u);
    ExpectNear(keyframe.offset, {10, -20, 30});
    ASSERT_EQ(keyframe.rotations.size(), 2u);

    read = world::ReadKeyframe(words.data(), words.size() - 1, 0, 2, &keyframe);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(keyframe.rotations.size(), 1u);
    read = world::ReadKeyframe(words.data(), words.size(), 5, 1, &keyframe);
    EXPECT_FALSE(read.complete) << "a header past the end";
    EXPECT_TRUE(keyframe.rotations.empty());
    ExpectNear(keyframe.offset, {0, 0, 0});
}

TEST(SkeletonPose, ParentsComeFromThePreviousMeshOrTheStack) {
    // Mesh 0 at (1, 2, 3) turned 90 degrees about Y, so each child's offset
    // turns with it: (x, y, z) -> (z, y, -x).
    const std::vector<world::Affine> rotations{world::RotationY(kQuarter)};
    const std::vector<world::MeshTreeLink> links{
        {2, 100, 0, 0},  // mesh 1 off mesh 0, which is pushed
        {0, 0, 50, 0},   // mesh 2 off mesh 1
        {1, 0, 0, 30},   // mesh 3 pops mesh 0
        {1, 0, 10, 0},   // mesh 4: the stack is empty, so off mesh 3
    };                   // mesh 5: no link, off mesh 4 with no offset
    std::vector<std::int32_t> parents;
    const std::vector<world::Affine> posed = world::PoseMeshes({1, 2, 3}, rotations, links, 6, nullptr, &parents);
    ASSERT_EQ(posed.size(), 6u);
    EXPECT_EQ(parents, (std::vector<std::int32_t>{-1, 0, 1, 0, 3, 4}));
    const world::Vec3 origin{0, 0, 0};
    ExpectNear(world::TransformPoint(posed[0], origin), {1, 2, 3});
    ExpectNear(world::TransformPoint(posed[1], origin), {1, 2, -97});
    ExpectNear(world::TransformPoint(posed[2], origin), {1, 52, -97});
    ExpectNear(world::TransformPoint(posed[3], origin), {31, 2, 3});
    ExpectNear(world::TransformPoint(posed[4], origin), {31, 12, 3});
    ExpectNear(world::TransformPoint(posed[5], origin), {31, 12, 3});
    // Meshes past the rotations are not turned on their own, only by their parents.
    ExpectNear(world::TransformPoint(posed[5], {1, 0, 0}), {31, 12, 2});
}

}  // namespace
