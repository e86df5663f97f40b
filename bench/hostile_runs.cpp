/*
 * Runs each hostile level's commands as whole programs and turns the runs into figures.
 * RunHostileLevels builds each command's argument list with Arguments, puts the outputs beside the
 * level and removes them once all of that level's commands have run. HostileFigures gives each
 * row's median seconds and peak MiB. It then pairs each "--export " row with the same level's
 * "--list rooms" row as a ratio of median peaks.
 */
#include "hostile_runs.h"

#include <filesystem>
#include <sstream>
#include <string_view>

#include "sample_decoding.h"

namespace {

constexpr double kMiB = 1 << 20;

// Splits on whitespace: "--list squares --room 0" gives four words.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What the runs on `level` write: a picture, a model or a folder of sound
// samples, all beside the level.
struct Outputs {
    std::string picture, model, sounds;
};

Outputs OutputsOf(const HostileLevelFile& level) {
    return {level.path + ".png", level.path + ".glb", level.path + ".sounds"};
}

// The first word picks the fixed arguments, with the level's path and its output; the words from
// `rest` on are appended after them. For example, "--view --size 4096x3072" gives --view, path,
// --level, --out, picture, --size, 4096x3072. A first word not matched here, "--info" included,
// falls to the --info branch.
std::vector<std::string> Arguments(const std::string& command, const HostileLevelFile& level, const Outputs& out) {
    const std::vector<std::string> words = Words(command);
    std::vector<std::string> arguments;
    std::size_t rest = 1;
    if (words[0] == "--view") {
        arguments = {"--view", level.path, "--level", "--out", out.picture};
    } else if (words[0] == "--thumbnail") {
        arguments = {"--thumbnail", "-s", "256", level.path, out.picture};
    } else if (words[0] == "--export") {
        arguments = {"--export", level.path, "--out", out.model};
    } else if (words[0] == "--export-sounds") {
        arguments = {"--export-sounds", level.path, "--out", out.sounds};
    } else if (words[0] == "--list") {
        // The second word is the kind to list, so the appended words start at the third; words.at
        // throws std::out_of_range if no kind follows.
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

// Median of an empty list is not reached: HostileFigures calls this only for rows with runs.
double MedianPeakMiB(const HostileRuns& row) {
    std::vector<double> peaks;
    for (const ProgramRun& run : row.runs) peaks.push_back(static_cast<double>(run.peakBytes) / kMiB);
    return Median(peaks);
}

}  // namespace

std::vector<HostileRuns> RunHostileLevels(const std::string& program, const BenchLevelFiles& files, int runs) {
    std::vector<HostileRuns> table;
    std::error_code unknown;
    // The path of this benchmark's own executable, read through Linux's /proc link.
    const std::string selfPath = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    for (const HostileLevelFile& level : files.Hostile()) {
        const Outputs out = OutputsOf(level);
        for (const HostileCommand& command : level.commands) {
            HostileRuns row{level.name, command, level.mostPeakMiB, {}, false};
            for (int run = 0; run < runs; ++run) {
                // The sample decoding is this program's own child.
                const std::string& runProgram = Words(command.command)[0] == kDecodeSamplesOption ? selfPath : program;
                // A run that gives no measurement marks the whole row failed, but the remaining
                // runs still go ahead, and only measured runs are kept.
                if (const auto measured =
                        MeasureProgramRun(runProgram, Arguments(command.command, level, out), command.exitCode)) {
                    row.runs.push_back(*measured);
                } else {
                    row.failed = true;
                }
            }
            table.push_back(row);
        }
        // Errors are ignored because a command may not have written its output; the sounds output
        // is a folder, hence remove_all.
        std::error_code ignored;
        std::filesystem::remove(out.picture, ignored);
        std::filesystem::remove(out.model, ignored);
        std::filesystem::remove_all(out.sounds, ignored);
    }
    return table;
}

std::vector<Figure> HostileFigures(const std::vector<HostileRuns>& table) {
    std::vector<Figure> figures;
    for (const HostileRuns& row : table) {
        const std::string name = row.level + " " + row.command.command;
        // Both figures start without a value and with "a run failed"; they are filled only when no
        // run failed and at least one was measured.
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
    // An export's peak against the world model's, the level read and its
    // world built (--list rooms), on the same level.
    for (const HostileRuns& exported : table) {
        // rfind at position 0 tests for a prefix; the trailing space keeps "--export-sounds" out
        // while "--export --level" matches.
        if (std::string_view(exported.command.command).rfind("--export ", 0) != 0) continue;
        for (const HostileRuns& listed : table) {
            if (listed.level != exported.level || std::string_view(listed.command.command) != "--list rooms") continue;
            // The bound is 2: an export peaking at 180 MiB against 100 MiB for --list rooms gives
            // 1.8, within it.
            Figure ratio{exported.level + " " + exported.command.command + " / --list rooms: peak", std::nullopt,
                         std::nullopt, 2, "a run failed"};
            if (!exported.failed && !listed.failed && !exported.runs.empty() && !listed.runs.empty()) {
                ratio.value = MedianPeakMiB(exported) / MedianPeakMiB(listed);
                ratio.detail = "the export's peak resident memory against the world model's";
            }
            figures.push_back(ratio);
        }
    }
    return figures;
}
