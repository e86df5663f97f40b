#include "regression_levels.h"

#include "hostile_levels.h"
#include "level_writer.h"
#include "sound_files.h"

namespace regression_levels {

using level_writer::BuildLevelFile;
using level_writer::Level;
using level_writer::Mesh;
using level_writer::MeshTriangle;
using level_writer::Moveable;
using seed_corpus::Seed;

namespace {

// One mesh of `triangles` faces over three vertices.
Mesh ManyTriangles(std::size_t triangles) {
    Mesh mesh;
    mesh.vertices.resize(3);
    mesh.triangles.assign(triangles, MeshTriangle{{0, 1, 2}, 0, 0});
    return mesh;
}

}  // namespace

std::vector<Seed> MakeRegressionLevels() {
    std::vector<Seed> levels;

    // 584 bytes claimed 5000 × 65535 skeleton meshes: gigabytes of offsets
    // and mesh indices before the first frame.
    Level crowd;
    crowd.meshes = {Mesh{}};
    crowd.moveables.assign(5000, Moveable{1, 0xFFFF, 0, 0, 0, 0});
    levels.push_back(Seed{"memory-5000-moveables-of-65535-meshes.tr4", BuildLevelFile(crowd)});

    // Under 2 KB: one moveable uses a mesh of 10000 triangles 65535 times,
    // so every frame drew 655 million polygons.
    Level repeated;
    repeated.meshes = {ManyTriangles(10000)};
    repeated.meshPointers = std::vector<std::uint32_t>(65535, 0);
    repeated.moveables = {Moveable{1, 0xFFFF, 0, 0, 0, 0}};
    levels.push_back(Seed{"time-moveable-drawing-one-mesh-65535-times.tr4", BuildLevelFile(repeated)});

    // 1.8 KB: 6869 static meshes over one mesh of 5000 triangles. The
    // viewer draws one of them at a time, but the harness drew them all,
    // 34 million polygons in one run.
    Level shared;
    shared.meshes = {ManyTriangles(5000)};
    shared.staticMeshes.assign(6869, level_writer::StaticMesh{});
    levels.push_back(Seed{"time-6869-static-meshes-of-one-mesh.tr4", BuildLevelFile(shared)});

    // Found by hand, kept for the fuzzer to start from. 3 KB: 300 items of
    // a moveable of 65,535 meshes took 5.5 GB in the level view.
    const level_writer::HostileLevel posed = level_writer::PosedMeshFlood(300, 65535);
    levels.push_back(
        Seed{"memory-300-items-of-a-moveable-of-65535-meshes.tr4", BuildLevelFile(posed.level, posed.damage)});
    // Two rooms naming each other as alternates were both hidden in both
    // states, without a word.
    const level_writer::HostileLevel pair = level_writer::AlternateRing(2);
    levels.push_back(Seed{"hidden-rooms-naming-each-other-as-alternates.tr4", BuildLevelFile(pair.level, pair.damage)});
    // 6 KB: 65,536 squares naming one trigger of 60,000 actions made
    // --list triggers and squares build about 126 GB of JSON in memory.
    const level_writer::HostileLevel sharedTrigger = level_writer::SharedTrigger(256, 256, 60000);
    levels.push_back(
        Seed{"memory-65536-squares-sharing-a-trigger-of-60000-actions.tr4", BuildLevelFile(sharedTrigger.level)});
    // Eight rooms of 32,767 sprites that each fill the picture took the
    // whole frame's bound before any room was drawn, in one slice; 2,048
    // a room show it as well, and keep the fuzzer's runs short.
    const level_writer::HostileLevel sprites = level_writer::SpriteFlood(8, 2048);
    levels.push_back(Seed{"time-8-rooms-of-2048-screen-filling-sprites.tr4", BuildLevelFile(sprites.level)});
    // A 48-byte sound sample claiming 2^36 frames of 8 channels at 655,350 Hz
    // took 6.3 GB to decode.
    const level_writer::HostileLevel claim =
        level_writer::OneSample(level_writer::FlacClaim((std::uint64_t{1} << 36) - 1, 8, 655350));
    levels.push_back(Seed{"memory-a-sound-sample-claiming-days.tr4", BuildLevelFile(claim.level)});

    return levels;
}

}  // namespace regression_levels
