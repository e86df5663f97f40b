#include "hostile_runs.h"

#include <filesystem>

namespace {

constexpr double kMiB = 1 << 20;

std::vector<std::string> Arguments(const std::string& command, const HostileLevelFile& level,
                                   const std::string& picture) {
    if (command == "--view") return {"--view", level.path, "--level", "--out", picture};
    if (command == "--thumbnail") return {"--thumbnail", "-s", "256", level.path, picture};
    return {"--info", level.path};
}

}  // namespace

std::vector<HostileRuns> RunHostileLevels(const std::string& program, const BenchLevelFiles& files, int runs) {
    std::vector<HostileRuns> table;
    for (const HostileLevelFile& level : files.Hostile()) {
        const std::string picture = level.path + ".png";
        for (const HostileCommand& command : level.commands) {
            HostileRuns row{level.name, command, level.mostPeakMiB, {}, false};
            for (int run = 0; run < runs; ++run) {
                if (const auto measured = MeasureProgramRun(program, Arguments(command.command, level, picture))) {
                    row.runs.push_back(*measured);
                } else {
                    row.failed = true;
                }
            }
            table.push_back(row);
        }
        std::error_code ignored;
        std::filesystem::remove(picture, ignored);
    }
    return table;
}

std::vector<Figure> HostileFigures(const std::vector<HostileRuns>& table) {
    std::vector<Figure> figures;
    for (const HostileRuns& row : table) {
        const std::string name = row.level + " " + row.command.command;
        Figure seconds{name + ": s", std::nullopt, std::nullopt, row.command.mostSeconds, "a run failed"};
        Figure peak{name + ": MiB", std::nullopt, std::nullopt, row.mostPeakMiB, "a run failed"};
        if (!row.failed && !row.runs.empty()) {
            std::vector<double> times, peaks;
            for (const ProgramRun& run : row.runs) {
                times.push_back(run.seconds);
                peaks.push_back(static_cast<double>(run.peakBytes) / kMiB);
            }
            seconds.value = Median(times);
            peak.value = Median(peaks);
            seconds.detail = "the whole run, start to exit";
            peak.detail = "peak resident memory of the whole run";
        }
        figures.push_back(seconds);
        figures.push_back(peak);
    }
    return figures;
}
