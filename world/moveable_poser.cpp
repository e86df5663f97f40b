/*
 * Builds each moveable's resting pose at most once and caches the result by moveable. PoseOf
 * checks the cache, marks the entry, then spends from a mesh budget shared over all moveables.
 * Pose resolves the mesh slots and reads the resting keyframe from the frames at the moveable's
 * frameOffset. It then turns the keyframe angles into rotation matrices and hangs the meshes on
 * the mesh tree. A pose with at least one resolved mesh is appended to the caller's vector, and
 * its index is remembered.
 */
#include "moveable_poser.h"

#include <string>

#include "keyframe.h"
#include "level_reading.h"
#include "mesh_tree_links.h"
#include "level/mesh_problem_kinds.h"

namespace world {

namespace {

using reading::Held;

// Marks a moveable not yet asked about; it differs from any index into the poses.
constexpr std::int32_t kUnposed = -2;
// A moveable whose animation is this has none, and so no keyframe.
constexpr std::uint16_t kNoAnimation = 0xFFFF;

}  // namespace

MoveablePoser::MoveablePoser(const trLevel& level, const MeshBlock& meshes, WorldProblems& problems)
    : level_(level),
      meshes_(meshes),
      problems_(problems),
      poseOf_(Held(level.moveables, level.numMoveables), kUnposed) {}

std::int32_t MoveablePoser::PoseOf(std::size_t moveable, std::vector<MoveablePose>& poses) {
    // at() throws for a moveable index past the moveables the level holds.
    std::int32_t& known = poseOf_.at(moveable);
    if (known != kUnposed) return known;
    // The entry is marked before any work, so a refused or empty pose is remembered and never
    // retried or reported twice.
    known = kMarker;
    const std::size_t meshCount = level_.moveables[moveable].numMeshes;
    // For example, with 262,140 meshes already posed, a 10-mesh moveable passes the 262,144 budget
    // and gets no pose.
    if (posedMeshes_ + meshCount > kMeshBudget) {
        problems_.Report(problem::kPoseBudgetSpent, [&] { return "moveable " + std::to_string(moveable); });
        return known;
    }
    // The meshes are counted before posing, so they spend budget even when the pose ends up empty.
    posedMeshes_ += meshCount;
    MoveablePose pose = Pose(moveable, meshCount);
    // An empty pose keeps the marker, and nothing is appended.
    if (pose.meshes.empty()) return known;
    known = static_cast<std::int32_t>(poses.size());
    poses.push_back(std::move(pose));
    return known;
}

MoveablePose MoveablePoser::Pose(std::size_t moveable, std::size_t meshCount) const {
    const trMoveable& m = level_.moveables[moveable];
    MoveablePose pose;
    pose.moveable = static_cast<std::uint32_t>(moveable);

    std::vector<std::int32_t> positions(meshCount);
    bool anyResolved = false;
    for (std::size_t i = 0; i < meshCount; ++i) {
        positions[i] = meshes_.PositionOfSlot(
            std::size_t{m.startingMesh} + i,
            [&] { return "moveable " + std::to_string(moveable) + ", mesh " + std::to_string(i); }, problems_);
        anyResolved = anyResolved || positions[i] >= 0;
    }
    // Without any resolved mesh, neither the keyframe nor the mesh tree is read, so their problems
    // go unreported.
    if (!anyResolved) return pose;

    Keyframe keyframe;
    // Without an animation the keyframe stays default, with no rotations.
    if (m.animation != kNoAnimation) {
        const std::size_t frameWords = Held(level_.frames, level_.numFrames);
        // frameOffset counts bytes and the frames are 16-bit words, so it is halved.
        const std::size_t start = m.frameOffset / 2;
        // A short keyframe is reported, but the rotations it did hold are still used.
        if (!ReadKeyframe(level_.frames.data(), frameWords, start, meshCount, &keyframe).complete) {
            problems_.Report(problem::kKeyframeShort, [&] {
                return "moveable " + std::to_string(moveable) + ": keyframe at word " + std::to_string(start) + " of " +
                       std::to_string(frameWords) + " holds " + std::to_string(keyframe.rotations.size()) + " of " +
                       std::to_string(meshCount) + " rotations";
            });
        }
    }
    std::vector<Affine> rotations;
    rotations.reserve(keyframe.rotations.size());
    // There are fewer matrices than meshes when the keyframe was short; PoseMeshes still gets the
    // full mesh count.
    for (const MeshAngles& angles : keyframe.rotations) rotations.push_back(RotationMatrix(angles));

    std::size_t emptyPop = 0;
    pose.parts = PoseMeshes(keyframe.offset, rotations, ReadMeshTreeLinks(level_, moveable, meshCount, problems_),
                            meshCount, &emptyPop, &pose.parents);
    // PoseMeshes sets emptyPop to a mesh number greater than zero when the tree pops an empty
    // stack.
    if (emptyPop > 0) {
        problems_.Report(mesh_problem::kMeshTreeStackEmpty,
                         [&] { return "moveable " + std::to_string(moveable) + ", mesh " + std::to_string(emptyPop); });
    }
    // Parts are indexed by mesh number for every mesh, but only resolved meshes are drawn, each
    // keeping its mesh number.
    for (std::size_t i = 0; i < meshCount; ++i) {
        if (positions[i] < 0) continue;
        pose.meshes.push_back(
            PosedMesh{static_cast<std::uint32_t>(positions[i]), static_cast<std::uint16_t>(i), pose.parts[i]});
    }
    return pose;
}

}  // namespace world
