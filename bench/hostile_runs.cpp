#include "hostile_runs.h"

#include <filesystem>
#include <sstream>

#include "sample_decoding.h"

namespace {

constexpr double kMiB = 1 << 20;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> Arguments(const std::string& command, const HostileLevelFile& level,
                                   const std::string& picture) {
    const std::vector<std::string> words = Words(command);
    std::vector<std::string> arguments;
    std::size_t rest = 1;
    if (words[0] == "--view") {
        arguments = {"--view", level.path, "--level", "--out", picture};
    } else if (words[0] == "--thumbnail") {
        arguments = {"--thumbnail", "-s", "256", level.path, picture};
    } else if (words[0] == "--list") {
        arguments = {"--list", words.at(1), level.path};
        rest = 2;
    } else if (words[0] == kDecodeSamplesOption) {
        arguments = {kDecodeSamplesOption, level.path};
    } else {
        arguments = {"--info", level.path};
    }
    arguments.insert(arguments.end(), words.begin() + static_cast<std::ptrdiff_t>(rest), words.end());
    return arguments;
}

}  // namespace

std::vector<HostileRuns> RunHostileLevels(const std::string& program, const BenchLevelFiles& files, int runs) {
    std::vector<HostileRuns> table;
    std::error_code unknown;
    const std::string selfPath = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    for (const HostileLevelFile& level : files.Hostile()) {
        const std::string picture = level.path + ".png";
        for (const HostileCommand& command : level.commands) {
            HostileRuns row{level.name, command, level.mostPeakMiB, {}, false};
            for (int run = 0; run < runs; ++run) {
                // The sample decoding is this program's own child.
                const std::string& runProgram = Words(command.command)[0] == kDecodeSamplesOption ? selfPath : program;
                if (const auto measured =
                        MeasureProgramRun(runProgram, Arguments(command.command, level, picture), command.exitCode)) {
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
