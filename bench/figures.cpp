#include "figures.h"

#include <algorithm>
#include <cstdio>

#include "frame_benchmarks.h"
#include "open_benchmarks.h"

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool single = run.repetitions <= 1;
        if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : single) shown.push_back(run);
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const auto iterations = static_cast<double>(run.iterations);
        real_[run.run_name.function_name].push_back(run.real_accumulated_time / iterations);
        cpu_[run.run_name.function_name].push_back(run.cpu_accumulated_time / iterations);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::optional<double> FigureReporter::MedianSeconds(const std::string& name, Clock clock) const {
    const auto& times = clock == Clock::Real ? real_ : cpu_;
    auto found = times.find(name);
    if (found == times.end() || found->second.empty()) return std::nullopt;
    return Median(found->second);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

std::string Milliseconds(std::optional<double> seconds) {
    if (!seconds) return "not run";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", *seconds * 1000);
    return text;
}

std::optional<double> Ratio(std::optional<double> top, std::optional<double> bottom) {
    if (!top || !bottom || *bottom <= 0) return std::nullopt;
    return *top / *bottom;
}

Figure TimeRatio(const FigureReporter& times, const char* name, const char* over, const char* under, double target) {
    using Clock = FigureReporter::Clock;
    const auto top = times.MedianSeconds(over), bottom = times.MedianSeconds(under);
    Figure figure{name, Ratio(top, bottom),
                  Ratio(times.MedianSeconds(over, Clock::Cpu), times.MedianSeconds(under, Clock::Cpu)), target,
                  Milliseconds(top) + " / " + Milliseconds(bottom)};
    return figure;
}

std::string Decimal(std::optional<double> value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *value);
    return text;
}

}  // namespace

std::vector<Figure> ComputeFigures(const FigureReporter& times, const std::vector<OpenMemory>& memory) {
    using namespace bench_names;
    std::vector<Figure> figures = {
        TimeRatio(times, "open / floor, large level", kOpenLarge, kZlibLarge, 1.5),
        TimeRatio(times, "open / floor, quarter level", kOpenQuarter, kZlibQuarter, 1.5),
        TimeRatio(times, "open large / open quarter", kOpenLarge, kOpenQuarter, 4.4),
        TimeRatio(times, "world decode / open, large", kWorldDecodeLarge, kOpenLarge, 0.3),
        TimeRatio(times, "frame / floor", kFrameMoveable, kFrameFloor, 3.0),
    };
    // The floor's GL work runs on the driver's threads: its main-thread CPU
    // time says nothing.
    figures.back().cpuValue.reset();
    Figure peak{"added peak memory / chunks", std::nullopt, std::nullopt, 2.0, "not measured"};
    if (!memory.empty()) {
        std::vector<double> added;
        for (const OpenMemory& run : memory) added.push_back(static_cast<double>(run.addedPeakBytes));
        const double median = Median(added), chunks = static_cast<double>(memory.front().chunkBytes);
        char text[96];
        std::snprintf(text, sizeof text, "%.1f MiB / %.1f MiB", median / (1 << 20), chunks / (1 << 20));
        peak.detail = text;
        if (chunks > 0) peak.value = median / chunks;
    }
    figures.push_back(peak);
    return figures;
}

bool PrintFigures(const std::vector<Figure>& figures, std::ostream& out) {
    bool allMet = true;
    out << "\nFigures (medians; wall clock, main thread's CPU time in brackets)\n";
    char line[240];
    for (const Figure& figure : figures) {
        const bool met = figure.value && *figure.value <= figure.target;
        allMet = allMet && met;
        std::string cpu;
        if (figure.cpuValue) cpu.append("[").append(Decimal(figure.cpuValue)).append("]");
        std::snprintf(line, sizeof line, "  %-28s %6s %-7s target <= %.1f  %-6s %s\n", figure.name.c_str(),
                      Decimal(figure.value).c_str(), cpu.c_str(), figure.target,
                      !figure.value ? "n/a"
                      : met         ? "met"
                                    : "MISSED",
                      figure.detail.c_str());
        out << line;
    }
    return allMet;
}
