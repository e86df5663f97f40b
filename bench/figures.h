// The figures the benchmarks exist for: ratios of median times and of
// memory, each printed beside its target.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "peak_memory.h"

// Keeps every repetition's time per iteration by benchmark name, and shows
// on the console only the median of each benchmark (every run when there
// is a single repetition).
class FigureReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };

    explicit FigureReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Median seconds per iteration; nothing when the benchmark did not run.
    std::optional<double> MedianSeconds(const std::string& name, Clock clock = Clock::Real) const;
    // The median over the repetitions of a benchmark's counter.
    std::optional<double> MedianCounter(const std::string& name, const std::string& counter) const;

private:
    std::map<std::string, std::vector<double>> real_, cpu_;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

// A figure is judged on wall-clock time; the same ratio of CPU time is
// shown beside it, since other load on the machine stretches the wall clock
// alone.
struct Figure {
    std::string name;
    std::optional<double> value;
    std::optional<double> cpuValue;
    std::optional<double> target;  // the figure must not exceed it; none: printed for reference
    std::string detail;
};

std::vector<Figure> ComputeFigures(const FigureReporter& times, const MeasuredMemory& memory);
// Returns true when every figure with a target was measured and meets it.
bool PrintFigures(const std::vector<Figure>& figures, std::ostream& out);

double Median(std::vector<double> values);
