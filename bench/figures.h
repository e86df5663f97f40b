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

// The console output as usual, and every repetition's time per iteration
// kept by benchmark name.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // Median seconds per iteration; nothing when the benchmark did not run.
    std::optional<double> MedianSeconds(const std::string& name) const;
    size_t Repetitions(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> seconds_;
};

struct Figure {
    std::string name;
    std::optional<double> value;
    double target;  // the figure must not exceed it
    std::string detail;
};

std::vector<Figure> ComputeFigures(const FigureReporter& times, const std::vector<OpenMemory>& memory);
// Returns true when every figure was measured and meets its target.
bool PrintFigures(const std::vector<Figure>& figures, std::ostream& out);

double Median(std::vector<double> values);
