// A file whose size and count fields claim gigabytes, and every regression
// level, must open with a peak resident memory at most 64 MiB above that of
// a process that does nothing; a decompression bomb in any chunk at most
// twice the chunk limit more.
// Each case runs in a forked child; its peak comes from wait4's usage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "load_path_harness.h"
#include "regression_levels.h"
#include "seed_corpus.h"

#if defined(__SANITIZE_ADDRESS__)
#define TR4_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR4_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr long kBoundKiB = 64 * 1024;
// The most a chunk may inflate to.
constexpr long kChunkLimitKiB = 256 * 1024;
// A child past this is stopped at once, so a fault cannot exhaust the machine.
constexpr long kKillKiB = 1024 * 1024;

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct ChildResult {
    bool exitedCleanly = false;
    bool killedForSize = false;
    long peakKiB = 0;
};

template <class Work>
ChildResult RunInChild(Work&& work) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        work();
        _exit(0);
    }
    ChildResult result;
    if (pid < 0) return result;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (!result.killedForSize && ResidentKiB(pid) > kKillKiB) {
            result.killedForSize = true;
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakKiB = usage.ru_maxrss;
    return result;
}

TEST(LoadPathMemory, HugeClaimsStayWithinBound) {
#ifdef TR4_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer's shadow memory distorts resident memory; measured in the plain build";
#endif
    auto seeds = seed_corpus::MakeHugeCountSeeds();
    ASSERT_EQ(seeds.size(), level_writer::AllFields().size() + 1) << "a seed for every field and one for all";
    for (auto& level : regression_levels::MakeRegressionLevels()) seeds.push_back(std::move(level));
    // Warm the harness once so both the baseline and the cases start from
    // the same state of the parent.
    const auto empty = level_writer::BuildLevelFile(level_writer::Level{});
    load_path::RunLoadPath(empty.data(), empty.size());

    const ChildResult baseline = RunInChild([] {});
    ASSERT_TRUE(baseline.exitedCleanly);
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.name);
        const ChildResult child = RunInChild([&] { load_path::RunLoadPath(seed.bytes.data(), seed.bytes.size()); });
        EXPECT_FALSE(child.killedForSize) << "peak over " << kKillKiB << " KiB";
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_LE(child.peakKiB - baseline.peakKiB, kBoundKiB)
            << "peak " << child.peakKiB << " KiB, empty program " << baseline.peakKiB << " KiB";
    }
}

// A chunk that inflates far past the limit is kept up to the limit: one
// bombed chunk costs at most the limit, and what is made from it (the
// texture pages of a bombed page chunk), on top of the ordinary bound.
TEST(LoadPathMemory, DecompressionBombsStopAtTheChunkLimit) {
#ifdef TR4_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer's shadow memory distorts resident memory; measured in the plain build";
#endif
    const auto bombs = seed_corpus::MakeBombSeeds();
    ASSERT_EQ(bombs.size(), 4u) << "one bomb for each chunk";
    const auto empty = level_writer::BuildLevelFile(level_writer::Level{});
    load_path::RunLoadPath(empty.data(), empty.size());
    const ChildResult baseline = RunInChild([] {});
    ASSERT_TRUE(baseline.exitedCleanly);
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        const ChildResult child = RunInChild([&] {
            const load_path::RunSummary summary = load_path::RunLoadPath(bomb.bytes.data(), bomb.bytes.size());
            if (!summary.opened || summary.outOfMemory) _exit(1);
        });
        EXPECT_FALSE(child.killedForSize) << "peak over " << kKillKiB << " KiB";
        EXPECT_TRUE(child.exitedCleanly);
        EXPECT_LE(child.peakKiB - baseline.peakKiB, 2 * kChunkLimitKiB + kBoundKiB)
            << "peak " << child.peakKiB << " KiB, empty program " << baseline.peakKiB << " KiB";
    }
}

// The measurement itself must see memory that is really used.
TEST(LoadPathMemory, MeasurementSeesMemoryInUse) {
#ifdef TR4_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer's shadow memory distorts resident memory; measured in the plain build";
#endif
    const ChildResult baseline = RunInChild([] {});
    const ChildResult heavy = RunInChild([] {
        std::string block(96u << 20, 'x');
        volatile char touched = block[block.size() / 2];
        (void)touched;
    });
    ASSERT_TRUE(heavy.exitedCleanly);
    EXPECT_GT(heavy.peakKiB - baseline.peakKiB, kBoundKiB);
}

}  // namespace
