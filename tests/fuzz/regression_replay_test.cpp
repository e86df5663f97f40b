// Replays every input that ever made the load path fail, and the seed
// corpus, through the same harness the fuzzer runs. A fault stops the
// process (the checking device traps; sanitizers abort), which fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "load_path_harness.h"
#include "overdraw_level.h"
#include "regression_levels.h"
#include "resident_memory_guard.h"
#include "hidden_level.h"
#include "seed_corpus.h"

namespace {

// Far above what any level needs, even under AddressSanitizer.
const ResidentMemoryGuard guard(2048);

const seed_corpus::Seed& FindSeed(const std::vector<seed_corpus::Seed>& seeds, const std::string& name) {
    auto found = std::find_if(seeds.begin(), seeds.end(), [&](const auto& seed) { return seed.name == name; });
    if (found == seeds.end()) throw std::runtime_error("no seed " + name);
    return *found;
}

// The inputs are replayed in shards, a test each: under the sanitizers the
// whole set takes minutes, and shards share the cores and stay well within
// a test's time limit.
constexpr int kReplayShards = 8;

class LoadPathReplayShard : public testing::TestWithParam<int> {};

TEST_P(LoadPathReplayShard, EveryRegressionInputAndSeedRunsWithoutFault) {
    const int shard = GetParam();
    int index = 0;
    const auto ours = [&] { return index++ % kReplayShards == shard; };
    for (const auto& level : regression_levels::MakeRegressionLevels()) {
        if (!ours()) continue;
        SCOPED_TRACE(level.name);
        std::fprintf(stderr, "replaying %s\n", level.name.c_str());
        EXPECT_TRUE(load_path::RunLoadPath(level.bytes.data(), level.bytes.size()).opened);
    }
    // Cut before the version word ends, these are no level at all.
    const std::vector<std::string> notLevels = {"truncated-0.tr4", "truncated-3.tr4"};
    for (const auto& seed : seed_corpus::MakeSeeds()) {
        if (!ours()) continue;
        SCOPED_TRACE(seed.name);
        std::fprintf(stderr, "replaying seed %s\n", seed.name.c_str());
        const bool level = std::find(notLevels.begin(), notLevels.end(), seed.name) == notLevels.end();
        EXPECT_EQ(load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size()).opened, level);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, LoadPathReplayShard, testing::Range(0, kReplayShards));

// The harness must really reach every stage, or the fuzzer explores nothing.
TEST(LoadPathReplay, FullLevelReachesEveryStage) {
    const auto seeds = seed_corpus::MakeSeeds();
    for (const char* name : {"full-pages.tr4", "full-pages-16bit.tr4"}) {
        SCOPED_TRACE(name);
        const seed_corpus::Seed& seed = FindSeed(seeds, name);
        const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
        EXPECT_TRUE(summary.opened);
        EXPECT_FALSE(summary.outOfMemory);
        EXPECT_EQ(summary.meshes, 4);
        EXPECT_EQ(summary.moveables, 8);
        EXPECT_EQ(summary.staticMeshes, 5);
        EXPECT_EQ(summary.textures, 1u);
        // Moveables 1 and 2 draw the box (6 quads and 2 triangles) among others.
        EXPECT_GE(summary.draws, 16u);
        // Its page, of each depth, and its level as a glTF model.
        EXPECT_EQ(summary.pagesDecoded, 2u);
        EXPECT_GT(summary.gltfNodes, 0u);
        // The moveables' animations and the static meshes, at least, as typed records.
        EXPECT_GE(summary.typedRecords, 5u);
    }
}

// The level view lays out and draws the world of a level whose rooms,
// statics and items resolve.
TEST(LoadPathReplay, WorldSeedReachesTheLevelViewFrame) {
    const auto seeds = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& seed = FindSeed(seeds, "world.tr4");
    const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
    EXPECT_GT(summary.rooms, 0);
    EXPECT_GT(summary.worldTriangles, 0u);
    // Its items and statics are listed beside its rooms.
    EXPECT_GT(summary.listedRows, static_cast<std::size_t>(summary.rooms));
}

// Every square of the hidden-data seed is decoded with its floor data.
TEST(LoadPathReplay, HiddenSeedReachesEverySquare) {
    const auto seeds = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& seed = FindSeed(seeds, "hidden.tr4");
    const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
    EXPECT_TRUE(summary.opened);
    EXPECT_EQ(summary.squares, static_cast<std::size_t>(hidden_level::kXSquares * hidden_level::kZSquares + 2 * 4));
    // Every kind of --list is written: room 0's squares among them.
    EXPECT_GT(summary.jsonRows, static_cast<std::size_t>(hidden_level::kXSquares * hidden_level::kZSquares));
    // Its cameras looked through, and shots along its two flyby paths.
    EXPECT_EQ(summary.cameraShots, static_cast<std::size_t>(hidden_level::kCameras + 2 * 65));
}

// The sound seed's two PCM samples are decoded; the one whose header claims
// days is refused.
TEST(LoadPathReplay, SoundSeedDecodesItsSamplesAndRefusesTheClaim) {
    const auto seeds = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& seed = FindSeed(seeds, "sounds.tr4");
    const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
    EXPECT_TRUE(summary.opened);
    EXPECT_EQ(summary.soundSamples, 3u);
    EXPECT_EQ(summary.samplesDecoded, 2u);
    EXPECT_EQ(summary.samplesRefused, 1u);
}

// Every moveable's animations are decoded and posed: the animated seed's
// moveable plays three keyframes over five ticks.
TEST(LoadPathReplay, AnimatedSeedReachesThePoses) {
    const auto seeds = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& seed = FindSeed(seeds, "animated.tr4");
    const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
    EXPECT_TRUE(summary.opened);
    // At least the first, middle and last ticks of its eight meshes.
    EXPECT_GE(summary.posedMatrices, 3u * 8u);
}

// Levels whose frames would fill the picture hundreds of thousands of
// times are drawn in part, within the bound.
TEST(LoadPathReplay, OverdrawSeedsAreDrawnInPart) {
    const auto seeds = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& seed = FindSeed(seeds, "overdraw.tr4");
    const load_path::RunSummary room = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
    EXPECT_TRUE(room.worldDrawnInPart);
    EXPECT_GT(room.worldTriangles, 0u);
    EXPECT_LT(room.worldTriangles, 2u * overdraw_level::kRectanglesPerRoom / 100);
}

}  // namespace

// Route files go through the route's path and no level's; a level is no route.
TEST(LoadPathReplay, RouteSeedsAreReadAsRoutes) {
    struct Expected {
        const char* name;
        bool route;
        std::size_t waypoints;
    };
    const auto seeds = seed_corpus::MakeRouteSeeds();
    for (const Expected& expected :
         {Expected{"route-every-kind.tr4route", true, 6}, Expected{"route-least.tr4route", true, 2},
          Expected{"route-version-2.tr4route", false, 0}}) {
        SCOPED_TRACE(expected.name);
        const seed_corpus::Seed& seed = FindSeed(seeds, expected.name);
        const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
        EXPECT_FALSE(summary.opened);
        EXPECT_EQ(summary.route, expected.route);
        EXPECT_EQ(summary.routeWaypoints, expected.waypoints);
    }
    const std::vector<seed_corpus::Seed> levels = seed_corpus::MakeSeeds();
    const seed_corpus::Seed& level = FindSeed(levels, "hidden.tr4");
    EXPECT_FALSE(load_path::RunLoadPath(level.bytes.data(), level.bytes.size()).route);
}

// Every input is read as the level view's recent levels too: the absolute
// paths kept, the rest skipped.
TEST(LoadPathReplay, RecentLevelsReadTheirPaths) {
    const std::string text = "/a/one.tr4\nrelative.tr4\n/b/two.tr4\n/a/one.tr4\n";
    const load_path::RunSummary summary =
        load_path::RunLoadPath(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_FALSE(summary.opened);
    EXPECT_EQ(summary.recentLevels, 2u);
}

// Name tables go through the table's reader: the good lines are read, the
// malformed ones skipped; a level reads as a table of no names.
TEST(LoadPathReplay, NameTableSeedsReadTheirGoodLines) {
    const auto seeds = seed_corpus::MakeNameTableSeeds();
    for (const auto& [name, names] : {std::pair{"names-good.tsv", 4u}, std::pair{"names-malformed.tsv", 2u}}) {
        SCOPED_TRACE(name);
        const seed_corpus::Seed& seed = FindSeed(seeds, name);
        const load_path::RunSummary summary = load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size());
        EXPECT_FALSE(summary.opened);
        EXPECT_EQ(summary.typeNames, names);
    }
}
