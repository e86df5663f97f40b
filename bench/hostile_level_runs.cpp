/*
 * Writes the two overdraw levels and the fill-rate level into a fresh temporary folder, then runs
 * `program` on each case in kCases as a whole child process. Each run is timed from start to exit,
 * and its peak resident memory comes from MeasureProgramPeak. A run that gives no peak is dropped.
 * Each case yields two figures, median seconds and median MiB, each set against its bound and
 * marked "failed" when no run counted. The folder is removed at the end.
 */
#include "hostile_level_runs.h"

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "fill_rate_level.h"
#include "level_writer.h"
#include "overdraw_level.h"
#include "peak_memory.h"

namespace {

// Each run, start to exit. A thumbnail has what the thumbnailer is allowed
// on the large level. --view draws three times the thumbnail's pixels
// (1024 x 768 against 512 x 512) within the bound that must also hold the
// largest level seen whole: a second of filling the picture, and starting.
constexpr double kMostThumbnailSeconds = 2.0;
constexpr double kMostViewSeconds = 3.0;
constexpr double kMostPeakMiB = 256.0;
// Bytes divided by this give MiB: a peak of 268,435,456 bytes reads as 256.0, the bound itself.
constexpr double kMiB = 1 << 20;

struct HostileCase {
    const char* name;
    const char* file;
    bool thumbnail;
};

const HostileCase kCases[] = {
    {"--view, overdraw 1 room", "overdraw-1.tr4", false},
    {"--view, overdraw 8 rooms", "overdraw-8.tr4", false},
    {"--thumbnail, overdraw 1 room", "overdraw-1.tr4", true},
    {"--thumbnail, overdraw 8 rooms", "overdraw-8.tr4", true},
    {"--thumbnail, fill-rate moveable", "fill-rate.tr4", true},
};

}  // namespace

std::vector<Figure> MeasureHostileLevelRuns(const std::string& program, int runs) {
    // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed and the
    // pattern must end in those six characters.
    std::string folder = (std::filesystem::temp_directory_path() / "tr4bench-hostile-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    level_writer::WriteFile(folder + "/overdraw-1.tr4", level_writer::BuildLevelFile(overdraw_level::Build(1)));
    level_writer::WriteFile(folder + "/overdraw-8.tr4", level_writer::BuildLevelFile(overdraw_level::Build(8)));
    level_writer::WriteFile(folder + "/fill-rate.tr4", level_writer::BuildLevelFile(fill_rate_level::Build()));

    std::vector<Figure> figures;
    for (const HostileCase& c : kCases) {
        // Every case writes the same picture.png, so each run overwrites the last run's picture.
        const std::string level = folder + "/" + c.file, out = folder + "/picture.png";
        const std::vector<std::string> arguments = c.thumbnail
                                                       ? std::vector<std::string>{"--thumbnail", level, out}
                                                       : std::vector<std::string>{"--view", level, "--level", "--out", out};
        std::vector<double> seconds, peaks;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const std::optional<std::uint64_t> peak = MeasureProgramPeak(program, arguments);
            // A run with no peak adds neither its time nor its memory, so both medians are over
            // the same measured runs.
            if (!peak) continue;
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            peaks.push_back(static_cast<double>(*peak) / kMiB);
        }
        // Set to "failed" only when not one run of the case counted.
        const std::string detail = seconds.empty() ? "failed" : "the whole run, start to exit";
        figures.push_back(Figure{std::string(c.name) + ": s",
                                 seconds.empty() ? std::nullopt : std::optional<double>(Median(seconds)), std::nullopt,
                                 c.thumbnail ? kMostThumbnailSeconds : kMostViewSeconds, detail});
        figures.push_back(Figure{std::string(c.name) + ": MiB",
                                 peaks.empty() ? std::nullopt : std::optional<double>(Median(peaks)), std::nullopt,
                                 kMostPeakMiB, seconds.empty() ? "failed" : "peak resident memory of the whole run"});
    }
    std::filesystem::remove_all(folder);
    return figures;
}
