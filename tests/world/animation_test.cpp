// Animations: keyframe turns against known matrices, poses between
// keyframes, the mesh tree walked with turns, and damaged animation
// records, each shown as the resting pose or the last good keyframe and
// listed once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "animated_level.h"
#include "world/animation_decoder.h"
#include "world/animation_pose.h"
#include "world/keyframe.h"
#include "world/world_problems.h"
#include "world_level.h"

namespace {

using level_writer::Counted;
using level_writer::Level;

// A quarter turn in radians, for the RotationX/Y/Z matrices the mesh-tree test builds.
constexpr float kQuarter = std::numbers::pi_v<float> / 2;
const float kHalfRoot2 = std::sqrt(0.5f);

// The 1e-2 default absorbs the rounding of sin and cos on coordinates of a few hundred units.
void ExpectNear(const world::Vec3& actual, const world::Vec3& expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(KeyframeTurns, PackedWordsGiveTheExpectedMatrices) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> words;
        float matrix[3][3];
    };
    const float c = kHalfRoot2;
    // A one-word turn puts the axis in the top two bits (0x4000 X, 0x8000 Y, 0xC000 Z) and the
    // angle, 4096 to a turn, below them: 0x4400 is X by 0x400, that is 1024, a quarter turn. In
    // 0x1004 the X field is 0x1004 >> 4 = 256, and the 4 in bits 0-3 is Y's top part: 4 << 6 =
    // 256.
    const Case cases[] = {
        {"X 1024 of 4096", {0x4400}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"Y 1024 of 4096", {0x8400}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
        {"Z 1024 of 4096", {0xC400}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"X 2048 of 4096", {0x4800}, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}},
        {"Y 512 of 4096", {0x8200}, {{c, 0, c}, {0, 1, 0}, {-c, 0, c}}},
        {"Z 3072 of 4096", {0xCC00}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},
        // Three angles of 1024 a turn: X in bits 4-13 of the first word, Y
        // split over both, Z in bits 0-9 of the second; Z turns first, then X, then Y.
        {"Z 256 of 1024", {0x0000, 0x0100}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"X 256 and Y 256", {0x1004, 0x0000}, {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}},
        {"X 256 and Z 256", {0x1000, 0x0100}, {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}},
        {"Y 128: low bits in the second word", {0x0002, 0x0000}, {{c, 0, c}, {0, 1, 0}, {-c, 0, c}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        world::MeshAngles angles;
        // The return value is the number of words consumed: one for a single-axis turn, two for
        // three angles. ASSERT stops the case before matrices built from half-read angles are
        // compared.
        ASSERT_EQ(world::UnpackRotation(k.words.data(), k.words.size(), &angles), k.words.size());
        const world::Affine fromAngles = world::RotationMatrix(angles);
        // The quaternion path must agree with the angle matrix to 1e-5 for every case.
        const world::Affine fromTurn = world::QuaternionMatrix(world::QuaternionFromAngles(angles));
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col) {
                EXPECT_NEAR(fromAngles.m[r][col], k.matrix[r][col], 1e-5f) << r << "," << col;
                EXPECT_NEAR(fromTurn.m[r][col], k.matrix[r][col], 1e-5f) << r << "," << col;
            }
        }
    }
}

TEST(MeshTreeWithTurns, ChildrenTurnWithTheParentsTheStackGives) {
    // Mesh 0 turned 90 degrees about Y: (x, y, z) -> (z, y, -x).
    const std::vector<world::Affine> rotations{world::RotationY(kQuarter), world::RotationZ(kQuarter), world::Affine{},
                                               world::RotationX(kQuarter)};
    // Each link reads as a flag, then an x, y, z offset from the parent: 2 pushes the parent
    // before linking, 1 pops it, 0 links to the mesh just posed. Mesh 1: (100, 0, 0) turned by
    // mesh 0's Y turn is (0, 0, -100). Mesh 2: (0, 50, 0) under Z and then Y becomes (0, 0, 50),
    // which added to mesh 1's origin gives (0, 0, -50).
    const std::vector<world::MeshTreeLink> links{
        {2, 100, 0, 0},  // mesh 1 off mesh 0, which is pushed; turned about Z
        {0, 0, 50, 0},   // mesh 2 off mesh 1: its offset turns with mesh 1 and mesh 0
        {1, 0, 0, 30},   // mesh 3 pops mesh 0; turned about X
    };
    std::vector<world::Affine> posed(4);
    // Stale entries must not serve the pop: mesh 3 is expected in mesh 0's frame, not in that of
    // mesh 2 or mesh 3.
    std::vector<std::size_t> stack{3, 2};  // left over from an earlier pose
    std::size_t emptyPop = 0;
    world::PoseMeshes({0, 0, 0}, rotations, links, posed, stack, &emptyPop);
    EXPECT_EQ(emptyPop, 0u);
    ExpectNear(world::TransformPoint(posed[1], {0, 0, 0}), {0, 0, -100});
    ExpectNear(world::TransformPoint(posed[2], {0, 0, 0}), {0, 0, -50});
    // Mesh 3 pops back to mesh 0: (0, 0, 30) turned about Y is (30, 0, 0). Its own X turn sends
    // (0, 1, 0) to (0, 0, 1), then Y sends that to (1, 0, 0), hence (31, 0, 0).
    ExpectNear(world::TransformPoint(posed[3], {0, 0, 0}), {30, 0, 0});
    ExpectNear(world::TransformPoint(posed[3], {0, 1, 0}), {31, 0, 0});

    // Posing again with the same stack: a pop with nothing pushed in this
    // pose finds the stack empty, whatever an earlier pose left on it.
    const std::vector<world::MeshTreeLink> pushes{{2, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}};
    // This pose pushes twice, leaving entries on the stack for the next call.
    world::PoseMeshes({0, 0, 0}, rotations, pushes, posed, stack);
    const std::vector<world::MeshTreeLink> pops{{1, 0, 0, 0}};
    // One link poses two meshes, so the output is cut to two; the lone pop finds nothing pushed in
    // this pose and counts once.
    world::PoseMeshes({0, 0, 0}, rotations, pops, std::span<world::Affine>(posed).first(2), stack, &emptyPop);
    EXPECT_EQ(emptyPop, 1u);
}

struct Decoded {
    std::unique_ptr<world_level::Decoded> decoded;
    const trLevel& Level() const { return *decoded->level; }
};

std::unique_ptr<world_level::Decoded> DecodeAnimated(const Level& description) {
    return world_level::Decode(description);
}

// Where the second mesh's vertex stands, in the moveable's frame.
world::Vec3 ArmTip(const std::vector<world::Affine>& pose) {
    // at(1) throws if the pose has fewer than two matrices, so a pose that lacks the second mesh
    // fails the test instead of reading past the vector.
    return world::TransformPoint(pose.at(1), {0, 0, animated_level::kPegZ});
}

TEST(AnimationDecode, EachMoveableHasItsRangeOfAnimationsWithTheirRecords) {
    const auto decoded = DecodeAnimated(animated_level::Description());
    EXPECT_TRUE(decoded->problems.empty()) << ::testing::PrintToString(decoded->problems);
    const trLevel& level = *decoded->level;

    const world::MoveableAnimations figure = world::DecodeAnimations(level, 0);
    ASSERT_EQ(figure.clips.size(), 2u);
    EXPECT_EQ(figure.meshCount, 2u);
    const world::AnimationClip& turn = figure.clips[0];
    EXPECT_EQ(turn.index, 0u);
    EXPECT_EQ(turn.frameRate, 4);
    // LastTick is frameEnd minus frameStart, 14 - 10 = 4; with a keyframe every 4 ticks that spans
    // keyframes at ticks 0 and 4, so two.
    EXPECT_EQ(turn.LastTick(), 4u);
    EXPECT_EQ(turn.keyframeCount, 2u);
    EXPECT_EQ(turn.goodKeyframes, 2u);
    EXPECT_EQ(turn.nextClip, 1);
    const world::AnimationClip& wave = figure.clips[1];
    EXPECT_EQ(wave.state, 3);
    EXPECT_EQ(wave.keyframeCount, 3u);
    EXPECT_EQ(wave.nextClip, 0);

    world::ClipTick next;
    // FollowingTick reports where the clip goes after its last tick, in the next clip's own ticks,
    // counted from that clip's frameStart.
    ASSERT_TRUE(world::FollowingTick(figure, 0, &next));
    EXPECT_EQ(next.clip, 1u);
    EXPECT_EQ(next.tick, 1.0f) << "tick 16 is the wave's second";

    EXPECT_EQ(world::DecodeAnimations(level, 1).clips.size(), 1u);
    EXPECT_TRUE(world::DecodeAnimations(level, 2).clips.empty()) << "0xFFFF: none";
    // One range per moveable, in moveable order; moveable 2's 0xFFFF gives status None.
    const std::vector<world::AnimationRange> ranges = world::AnimationRanges(level);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].Count(), 2u);
    EXPECT_EQ(ranges[1].Count(), 1u);
    EXPECT_EQ(ranges[2].status, world::AnimationRange::Status::None);
}

TEST(AnimationPose, HalfwayBetweenKeyframesTheTurnIsHalfAndTheOffsetHalf) {
    const auto decoded = DecodeAnimated(animated_level::Description());
    const world::MoveableAnimations figure = world::DecodeAnimations(*decoded->level, 0);
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    const float arm = -animated_level::kArmHeight, peg = animated_level::kPegZ, rise = animated_level::kRise;

    // Tick 0 is the resting pose: mesh 1 hangs kArmHeight up (negative y) and its vertex sits
    // kPegZ ahead, (0, -200, 100).
    world::PoseAtTick(figure, 0, 0, scratch, pose);
    ExpectNear(ArmTip(pose), {0, arm, peg});
    // At tick 4 the Y quarter turn sends (0, 0, 100) to (100, 0, 0), and mesh 0 has risen kRise,
    // so (100, -240, 0).
    world::PoseAtTick(figure, 0, 4, scratch, pose);
    ExpectNear(ArmTip(pose), {peg, arm - rise, 0});
    // Tick 2 of 4: 45 degrees along the arc, still peg away from the axis
    // (a blend of the two matrices would put it at (50, ., 50), nearer).
    world::PoseAtTick(figure, 0, 2, scratch, pose);
    ExpectNear(ArmTip(pose), {peg * kHalfRoot2, arm - rise / 2, peg * kHalfRoot2});
    // Tick 1 is a quarter of the way: an eighth of a turn, pi/8, and a quarter of the rise, 10.
    world::PoseAtTick(figure, 0, 1, scratch, pose);
    const float eighth = std::numbers::pi_v<float> / 8;
    ExpectNear(ArmTip(pose), {peg * std::sin(eighth), arm - rise / 4, peg * std::cos(eighth)});
    // Ticks outside the animation stand at its ends.
    world::PoseAtTick(figure, 0, 99, scratch, pose);
    ExpectNear(ArmTip(pose), {peg, arm - rise, 0});
    world::PoseAtTick(figure, 0, -5, scratch, pose);
    ExpectNear(ArmTip(pose), {0, arm, peg});
    // The resting keyframe is keyframe 0.
    world::PoseKeyframe(figure, 0, scratch, pose);
    ExpectNear(ArmTip(pose), {0, arm, peg});
}

void SetWord(Counted& array, std::size_t byte, std::uint16_t value) {
    // Low byte first, little-endian.
    array.bytes.at(byte) = static_cast<std::uint8_t>(value);
    array.bytes.at(byte + 1) = static_cast<std::uint8_t>(value >> 8);
}
// A field of animation `index`'s record.
void SetAnimationWord(Level& l, std::size_t index, std::size_t at, std::uint16_t value) {
    // Each record is kAnimationRecordBytes (40) long, so animation 1's frameStart is byte 40 + 24
    // = 64.
    SetWord(l.animations, index * animated_level::kAnimationRecordBytes + at, value);
}
void SetAnimationByte(Level& l, std::size_t index, std::size_t at, std::uint8_t value) {
    l.animations.bytes.at(index * animated_level::kAnimationRecordBytes + at) = value;
}

// The pose of moveable 0's clip at a tick, as its arm tip.
world::Vec3 TipAt(const trLevel& level, std::size_t clip, float tick) {
    // Decoding on each call means each damaged level is posed from its own records, with fresh
    // scratch.
    const world::MoveableAnimations figure = world::DecodeAnimations(level, 0);
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    world::PoseAtTick(figure, clip, tick, scratch, pose);
    return ArmTip(pose);
}
// The figure's keyframe 0 pose, with no rise and no turn; the damaged cases expect to fall back to
// it.
const world::Vec3 kResting{0, -animated_level::kArmHeight, animated_level::kPegZ};

// The case's kind must open the problem line and firstCase must appear in it; check then looks at
// the decoded result.
struct DamagedAnimation {
    std::string name;
    std::function<void(Level&)> damage;
    std::string_view kind;
    std::string firstCase;
    std::function<void(const trLevel&)> check;
};

void PrintTo(const DamagedAnimation& c, std::ostream* os) {
    *os << c.name;
}

// Record fields: frameOffset at byte 0, frameRate 4, frameSize 5,
// frameStart 24, frameEnd 26, nextAnimation 28. Keyframes are 11 words.
std::vector<DamagedAnimation> AnimationDamages() {
    return {
        {"FrameOffsetPastTheFrames", [](Level& l) { SetAnimationWord(l, 0, 2, 1); },
         world::problem::kAnimationFramesPast, "animation 0 (moveable 0): keyframe 0 at word 32768 of 66",
         [](const trLevel& level) {
             // Writing 1 at byte 2 sets the high word of the 32-bit frameOffset at byte 0: 65536
             // bytes is word 32768, past the 66 words that six keyframes of 11 take.
             EXPECT_EQ(world::DecodeAnimations(level, 0).clips[0].goodKeyframes, 0u);
             ExpectNear(TipAt(level, 0, 4), kResting);
         }},
        {"KeyframesPastTheFrames",
         [](Level& l) {
             // Cut the wave's last keyframe and the still one after it.
             l.frames.count = 44;
             // 44 words are four keyframes, the turn's two and the wave's first two; the wave's
             // third and the still one are cut, hence 2 times.
             l.frames.bytes.resize(88);
         },
         world::problem::kAnimationFramesPast, "2 times; first: animation 1 (moveable 0): keyframe 2 at word 44 of 44",
         [](const trLevel& level) {
             // Tick 2 shows the last good keyframe, the arm 45 degrees about X.
             const float peg = animated_level::kPegZ;
             // The cut third keyframe would be 90 degrees; X by 45 sends (0, 0, 100) to (0, -70.7,
             // 70.7), added below the arm's -200.
             ExpectNear(TipAt(level, 1, 2), {0, -animated_level::kArmHeight - peg * kHalfRoot2, peg * kHalfRoot2});
         }},
        {"FrameSizeTooSmallForTheMeshes", [](Level& l) { SetAnimationByte(l, 0, 5, 10); },
         world::problem::kAnimationFrameSizeSmall,
         "animation 0 (moveable 0): holds 10 words, the meshes need at least 11",
         [](const trLevel& level) { ExpectNear(TipAt(level, 0, 4), kResting); }},
        {"FrameSizeTooSmallForTheTurns",
         // The still keyframe's two-word turn does not fit in 10 words.
         [](Level& l) { SetAnimationByte(l, 2, 5, 10); }, world::problem::kAnimationFrameSizeSmall,
         "animation 2 (moveable 1): keyframe 0's turns run past its 10 words",
         [](const trLevel& level) { EXPECT_EQ(world::DecodeAnimations(level, 1).clips[0].goodKeyframes, 0u); }},
        {"FrameRateZero", [](Level& l) { SetAnimationByte(l, 1, 4, 0); }, world::problem::kAnimationFrameRateZero,
         "animation 1 (moveable 0)", [](const trLevel& level) { ExpectNear(TipAt(level, 1, 2), kResting); }},
        {"LastTickBeforeTheFirst", [](Level& l) { SetAnimationWord(l, 1, 24, 18); },
         world::problem::kAnimationTicksReversed, "animation 1 (moveable 0): ticks 18 to 17",
         [](const trLevel& level) {
             // With the first tick after the last, LastTick is 0 and the clip shows only the
             // resting pose.
             EXPECT_EQ(world::DecodeAnimations(level, 0).clips[1].LastTick(), 0u);
             ExpectNear(TipAt(level, 1, 0), kResting);
         }},
        {"FirstAnimationPastTheArray", [](Level& l) { l.moveables[2].animation = 50; },
         world::problem::kAnimationMissing, "moveable 2: animation 50 of 3",
         [](const trLevel& level) {
             EXPECT_TRUE(world::DecodeAnimations(level, 2).clips.empty());
             EXPECT_EQ(world::DecodeAnimations(level, 1).clips.size(), 1u) << "the others' ranges stand";
         }},
        {"NextAnimationPastTheArray", [](Level& l) { SetAnimationWord(l, 1, 28, 9); },
         world::problem::kAnimationNextMissing, "animation 1 (moveable 0): next 9 of 3",
         [](const trLevel& level) {
             const world::MoveableAnimations figure = world::DecodeAnimations(level, 0);
             // A next animation outside the array is dropped as -1, and FollowingTick then returns
             // false.
             EXPECT_EQ(figure.clips[1].nextClip, -1);
             world::ClipTick next;
             EXPECT_FALSE(world::FollowingTick(figure, 1, &next));
         }},
        {"RangeSharedByTwoMoveables", [](Level& l) { l.moveables[2].animation = 2; },
         world::problem::kAnimationRangeShared, "moveable 2: animation 2 is moveable 1's",
         [](const trLevel& level) {
             // The shared range stays moveable 1's; moveable 2 gets no clips.
             EXPECT_TRUE(world::DecodeAnimations(level, 2).clips.empty());
             EXPECT_EQ(world::DecodeAnimations(level, 1).clips.size(), 1u);
         }},
    };
}

class DamagedAnimations : public ::testing::TestWithParam<DamagedAnimation> {};

TEST_P(DamagedAnimations, TheMoveableKeepsAGoodPoseAndTheProblemIsListedOnce) {
    const DamagedAnimation& c = GetParam();
    Level description = animated_level::Description();
    c.damage(description);
    const auto decoded = DecodeAnimated(description);

    // Exactly one line, even where the damage hits two keyframes: repeats fold into a count, as
    // the "2 times" case shows.
    ASSERT_EQ(decoded->problems.size(), 1u) << ::testing::PrintToString(decoded->problems);
    const std::string& line = decoded->problems[0];
    // rfind at position 0 only matches at the start, so this checks that the line begins with the
    // kind.
    EXPECT_EQ(line.rfind(c.kind, 0), 0u) << line;
    EXPECT_NE(line.find(c.firstCase), std::string::npos) << line;

    // A moveable's own decode reports the same kinds.
    for (std::size_t m = 0; m < 3; ++m) {
        ProblemList own;
        // A moveable decoded alone may list nothing, but any line it does list must be of the same
        // kind.
        world::DecodeAnimations(*decoded->level, m, own);
        for (const std::string& ownLine : own.Lines()) EXPECT_EQ(ownLine.rfind(c.kind, 0), 0u) << ownLine;
    }
    c.check(*decoded->level);
}

// Each case takes its name field as its test name.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedAnimations, ::testing::ValuesIn(AnimationDamages()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
