#include "figures.h"

#include <algorithm>
#include <cstdio>

#include "export_benchmarks.h"
#include "frame_benchmarks.h"
#include "level_view_benchmarks.h"
#include "list_filter_benchmarks.h"
#include "route_benchmarks.h"
#include "open_benchmarks.h"
#include "picking_benchmarks.h"
#include "posing_benchmarks.h"
#include "comparison_benchmarks.h"
#include "thumbnail_benchmarks.h"
#include "video_benchmarks.h"

void FigureReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool single = run.repetitions <= 1;
        if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : single) shown.push_back(run);
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
        const auto iterations = static_cast<double>(run.iterations);
        real_[run.run_name.function_name].push_back(run.real_accumulated_time / iterations);
        cpu_[run.run_name.function_name].push_back(run.cpu_accumulated_time / iterations);
        for (const auto& [counter, value] : run.counters)
            counters_[run.run_name.function_name][counter].push_back(value.value);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::optional<double> FigureReporter::MedianSeconds(const std::string& name, Clock clock) const {
    const auto& times = clock == Clock::Real ? real_ : cpu_;
    auto found = times.find(name);
    if (found == times.end() || found->second.empty()) return std::nullopt;
    return Median(found->second);
}

std::optional<double> FigureReporter::MedianCounter(const std::string& name, const std::string& counter) const {
    auto found = counters_.find(name);
    if (found == counters_.end()) return std::nullopt;
    auto values = found->second.find(counter);
    if (values == found->second.end() || values->second.empty()) return std::nullopt;
    return Median(values->second);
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

Figure TimeRatio(const FigureReporter& times, const char* name, const char* over, const char* under,
                 std::optional<double> target) {
    using Clock = FigureReporter::Clock;
    const auto top = times.MedianSeconds(over), bottom = times.MedianSeconds(under);
    Figure figure{name, Ratio(top, bottom),
                  Ratio(times.MedianSeconds(over, Clock::Cpu), times.MedianSeconds(under, Clock::Cpu)), target,
                  Milliseconds(top) + " / " + Milliseconds(bottom)};
    return figure;
}

constexpr double kMiB = 1 << 20;

std::optional<double> MedianAddedPeak(const std::vector<OpenMemory>& runs) {
    if (runs.empty()) return std::nullopt;
    std::vector<double> added;
    for (const OpenMemory& run : runs) added.push_back(static_cast<double>(run.addedPeakBytes));
    return Median(added);
}

std::string Decimal(std::optional<double> value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", *value);
    return text;
}

// The median peak resident memory of runs of the whole program, in MiB.
Figure WholeRunPeak(const char* name, double target, const std::vector<std::uint64_t>& peaks) {
    Figure figure{name, std::nullopt, std::nullopt, target, "not measured"};
    if (!peaks.empty()) {
        std::vector<double> values(peaks.begin(), peaks.end());
        figure.value = Median(values) / kMiB;
        figure.detail = "peak resident memory of the whole run";
    }
    return figure;
}

// Times against their floors: how much slower than the least the work could cost.
std::vector<Figure> TimeRatioFigures(const FigureReporter& times) {
    using namespace bench_names;
    std::vector<Figure> figures = {
        TimeRatio(times, "open / zlib floor, large", kOpenLarge, kZlibLarge, 0.6),
        TimeRatio(times, "open / zlib floor, quarter", kOpenQuarter, kZlibQuarter, 1.5),
        TimeRatio(times, "open / libdeflate floor, large", kOpenLarge, kLibdeflateLarge, std::nullopt),
        TimeRatio(times, "open / libdeflate floor, quarter", kOpenQuarter, kLibdeflateQuarter, std::nullopt),
        TimeRatio(times, "open large / open quarter", kOpenLarge, kOpenQuarter, 4.4),
        TimeRatio(times, "open with 2 GiB after / open", kOpenLargeTrailing, kOpenLarge, 1.2),
        TimeRatio(times, "world decode / open, large", kWorldDecodeLarge, kOpenLarge, 0.3),
        TimeRatio(times, "hidden data decode / open, large", kHiddenDataDecodeLarge, kOpenLarge, 0.1),
        TimeRatio(times, "frame / floor", kFrameMoveable, kFrameFloor, 3.0),
        TimeRatio(times, "view upload / open, large", kLevelViewUpload, kOpenLarge, 0.3),
        TimeRatio(times, "mipmaps / view upload, large", kLevelViewMipmaps, kLevelViewUpload, 0.1),
        TimeRatio(times, "view frame / floor", kLevelViewFrame, kLevelViewFloor, 1.3),
        TimeRatio(times, "animated view frame / view frame", kLevelViewAnimatedFrame, kLevelViewFrame, 1.1),
        TimeRatio(times, "marked view frame / view frame", kLevelViewMarkedFrame, kLevelViewFrame, 1.15),
        // For reference: the two frames timed apart, each under the load
        // of its own moment; the target is on the frames drawn in pairs.
        TimeRatio(times, "routed view frame / view frame, timed apart", kLevelViewRoutedFrame, kLevelViewFrame,
                  std::nullopt),
        // The worst case, for information: legs across the whole level.
        TimeRatio(times, "scattered route view frame / view frame", kLevelViewScatteredRouteFrame, kLevelViewFrame,
                  std::nullopt),
        // The thumbnailer's whole run reads the level as an opening does,
        // then starts GL and draws: a few openings' time.
        TimeRatio(times, "thumbnail / open, large", kThumbnailLarge, kOpenLarge, 5.0),
        // The export reads the file as an opening does, then builds and
        // writes the model.
        TimeRatio(times, "glTF export / open, large", kExportLarge, kOpenLarge, 2.0),
        // A video's frame is drawn as --view draws its picture; encoding
        // it must cost little more than writing the picture's PNG.
        TimeRatio(times, "video frame / --view picture, 1024 x 768", kVideoFrame, kViewPicture, 1.2),
    };
    // The floors' GL work runs on the driver's threads, and the thumbnail
    // is another process: this process's CPU time says nothing of them.
    for (Figure& figure : figures) {
        if (figure.name.find("frame / floor") != std::string::npos || figure.name.find("video") != std::string::npos ||
            figure.name.find("thumbnail") != std::string::npos)
            figure.cpuValue.reset();
    }
    return figures;
}

// Times of one piece of work (a thumbnail run, a mesh matrix, a picked pixel, a filtered list) and of the
// commands that read levels whole (a comparison, a text, many files at once).
std::vector<Figure> RateFigures(const FigureReporter& times) {
    using namespace bench_names;
    std::vector<Figure> figures;
    char text[96];
    // What a thumbnailer is allowed: 2 s and 256 MiB on the large level.
    Figure thumbnailTime{"thumbnail, large: seconds", times.MedianSeconds(kThumbnailLarge), std::nullopt, 2.0,
                         "the whole tr4scope --thumbnail run, start to exit"};
    figures.push_back(thumbnailTime);

    // --compare's work: both levels opened as documents, then compared,
    // against the two openings alone.
    {
        Figure compare =
            TimeRatio(times, "compare with changed copy / two openings, large", kCompareLarge, kDocumentOpenLarge, 1.5);
        const auto half = [](std::optional<double> value) { return value ? std::optional(*value / 2) : value; };
        compare.value = half(compare.value);
        compare.cpuValue = half(compare.cpuValue);
        figures.push_back(compare);
    }
    // --text's work: the level opened as a document and written as text.
    figures.push_back(TimeRatio(times, "text / open document, large", kTextLarge, kDocumentOpenLarge, 2.0));
    // Fifty files read on every core against one after the other: at least
    // 1.6 times faster on two cores.
    {
        Figure many =
            TimeRatio(times, "--info 50 quarter: all cores / one core", kInfoManyAllCores, kInfoManyOneCore, 1 / 1.6);
        many.cpuValue.reset();  // other processes
        figures.push_back(many);
    }

    // Posing is judged per mesh matrix: the target of at least 1,000,000
    // matrices a second on one core is at most 1 microsecond each.
    Figure posing{"posing, large: us a mesh matrix", std::nullopt, std::nullopt, 1.0, "not run"};
    const std::size_t matrices = PosedMatricesPerIteration();
    if (const auto seconds = times.MedianSeconds(kPosingLarge); seconds && matrices > 0) {
        posing.value = *seconds / static_cast<double>(matrices) * 1e6;
        if (const auto cpu = times.MedianSeconds(kPosingLarge, FigureReporter::Clock::Cpu))
            posing.cpuValue = *cpu / static_cast<double>(matrices) * 1e6;
        std::snprintf(text, sizeof text, "%.0f mesh matrices a second (target >= 1,000,000), one core",
                      static_cast<double>(matrices) / *seconds);
        posing.detail = text;
    }
    figures.push_back(posing);

    Figure pick{"pick, large: ms a pixel", std::nullopt, std::nullopt, 1.0, "not run"};
    if (const auto seconds = times.MedianSeconds(kPickLarge)) {
        pick.value = *seconds / static_cast<double>(kPickedPixels) * 1e3;
        if (const auto cpu = times.MedianSeconds(kPickLarge, FigureReporter::Clock::Cpu))
            pick.cpuValue = *cpu / static_cast<double>(kPickedPixels) * 1e3;
        pick.detail = "a pixel of the starting view at 1280 x 720 asked what it shows, one core";
    }
    figures.push_back(pick);

    // A route of 10,000 waypoints opens in 50 ms, and an edit of it is
    // shown again within a frame.
    Figure routeLoad{"route of 10,000: load and resolve, ms", std::nullopt, std::nullopt, 50.0, "not run"};
    if (const auto seconds = times.MedianSeconds(kRouteLoad)) {
        routeLoad.value = *seconds * 1e3;
        if (const auto cpu = times.MedianSeconds(kRouteLoad, FigureReporter::Clock::Cpu))
            routeLoad.cpuValue = *cpu * 1e3;
        routeLoad.detail = "the file read and every waypoint resolved against the large level";
    }
    figures.push_back(routeLoad);
    Figure routeEdit{"route of 10,000: an edit, ms", std::nullopt, std::nullopt, 16.0, "not run"};
    if (const auto seconds = times.MedianSeconds(kRouteEdit)) {
        const auto edits = static_cast<double>(kRouteEditsPerIteration);
        routeEdit.value = *seconds / edits * 1e3;
        if (const auto cpu = times.MedianSeconds(kRouteEdit, FigureReporter::Clock::Cpu))
            routeEdit.cpuValue = *cpu / edits * 1e3;
        routeEdit.detail = "a waypoint added or moved, its rows, lines and lengths made again (not the list widget)";
    }
    figures.push_back(routeEdit);

    // The window filters its lists on every keystroke: within one frame.
    Figure filter{"list filter, 10,000 items: ms", std::nullopt, std::nullopt, 16.0, "not run"};
    if (const auto seconds = times.MedianSeconds(kListFilter)) {
        const auto texts = static_cast<double>(FilterTextsPerIteration());
        filter.value = *seconds / texts * 1e3;
        if (const auto cpu = times.MedianSeconds(kListFilter, FigureReporter::Clock::Cpu))
            filter.cpuValue = *cpu / texts * 1e3;
        filter.detail = "one typed text read and matched against every item row, one core";
    }
    figures.push_back(filter);
    return figures;
}

// Frames inside the large level's rooms from fixed viewpoints: through the
// openings against every room in the frustum (the median of the
// viewpoints' ratios), and the time of a frame through the openings.
std::vector<Figure> InsideFigures(const FigureReporter& times) {
    std::vector<double> ratios, frames;
    for (std::size_t viewpoint = 0; viewpoint < kInsideViewpoints; ++viewpoint) {
        const auto through = times.MedianSeconds(InsideFrameName(true, viewpoint));
        const auto all = times.MedianSeconds(InsideFrameName(false, viewpoint));
        if (through) frames.push_back(*through);
        if (const auto ratio = Ratio(through, all)) ratios.push_back(*ratio);
    }
    char text[128];
    // The GL work runs on the driver's threads: no CPU figure.
    Figure share{"inside frame / view frame", std::nullopt, std::nullopt, 0.25, "not run"};
    if (!ratios.empty()) {
        share.value = Median(ratios);
        std::snprintf(text, sizeof text,
                      "median of %zu viewpoints, 1024 x 768: through the openings / every room in the frustum",
                      ratios.size());
        share.detail = text;
    }
    Figure frame{"inside frame, 1024 x 768: ms", std::nullopt, std::nullopt, 16.0, "not run"};
    if (!frames.empty()) {
        frame.value = Median(frames) * 1e3;
        std::snprintf(text, sizeof text, "median of %zu viewpoints inside rooms, through the openings", frames.size());
        frame.detail = text;
    }
    Figure walk{"openings walk, large: ms a frame", std::nullopt, std::nullopt, 1.0, "not run"};
    if (const auto seconds = times.MedianSeconds(bench_names::kLevelViewInsideWalk)) {
        walk.value = *seconds / kInsideViewpoints * 1e3;
        if (const auto cpu = times.MedianSeconds(bench_names::kLevelViewInsideWalk, FigureReporter::Clock::Cpu))
            walk.cpuValue = *cpu / kInsideViewpoints * 1e3;
        walk.detail = "the walk through the openings from a viewpoint inside, at 1024 x 768, one core";
    }
    return {share, frame, walk};
}

// What a route adds to the view frame, from frames drawn in pairs.
Figure RouteFigure(const FigureReporter& times) {
    using namespace bench_names;
    Figure added{"routed view frame / view frame", times.MedianCounter(kLevelViewRoutedPairs, kAddedByRoute),
                 times.MedianCounter(kLevelViewRoutedPairs, kAddedByRouteCpu), 1.05, "not run"};
    if (added.value)
        added.detail = "10,000 waypoints; the two frames drawn by turns, the median of the repetitions' ratios";
    return added;
}

// Memory: what opening, exporting and making videos hold at their peak.
std::vector<Figure> MemoryFigures(const MeasuredMemory& memory) {
    std::vector<Figure> figures;
    char text[96];
    Figure peak{"added peak memory / chunks", std::nullopt, std::nullopt, 3.0, "not measured"};
    if (const auto added = MedianAddedPeak(memory.large)) {
        const double chunks = static_cast<double>(memory.large.front().chunkBytes);
        std::snprintf(text, sizeof text, "%.1f MiB / %.1f MiB", *added / kMiB, chunks / kMiB);
        peak.detail = text;
        if (chunks > 0) peak.value = *added / chunks;
    }
    figures.push_back(peak);

    Figure trailing{"2 GiB after: more peak, MiB", std::nullopt, std::nullopt, 16.0, "not measured"};
    const auto withTrailing = MedianAddedPeak(memory.largeTrailing), without = MedianAddedPeak(memory.large);
    if (withTrailing && without) {
        trailing.value = (*withTrailing - *without) / kMiB;
        std::snprintf(text, sizeof text, "added %.1f MiB with it, %.1f MiB without", *withTrailing / kMiB,
                      *without / kMiB);
        trailing.detail = text;
    }
    figures.push_back(trailing);

    figures.push_back(WholeRunPeak("--info on 1 KB: peak, MiB", 16.0, memory.infoPeaks));
    figures.push_back(WholeRunPeak("thumbnail, large: peak, MiB", 256.0, memory.thumbnailPeaks));

    // A level of a million faces exports holding at most twice what its
    // world model takes: the peak of the whole export against that of
    // reading the level and building its world alone.
    Figure exportPeak{"glTF export / world model: peak", std::nullopt, std::nullopt, 2.0, "not measured"};
    if (!memory.exportPeaks.empty() && !memory.worldPeaks.empty()) {
        const double exported = Median(std::vector<double>(memory.exportPeaks.begin(), memory.exportPeaks.end()));
        const double world = Median(std::vector<double>(memory.worldPeaks.begin(), memory.worldPeaks.end()));
        std::snprintf(text, sizeof text, "%.1f MiB / %.1f MiB, whole runs", exported / kMiB, world / kMiB);
        exportPeak.detail = text;
        if (world > 0) exportPeak.value = exported / world;
    }
    figures.push_back(exportPeak);

    // A video's frames go to the encoder as they are drawn: 10,000 frames
    // hold no more than 100 do, but for the encoder's own buffers.
    Figure videoPeak{"video of 10,036 frames - of 103: peak, MiB", std::nullopt, std::nullopt, 16.0, "not measured"};
    if (!memory.shortVideoPeaks.empty() && !memory.longVideoPeaks.empty()) {
        const double shortRun =
            Median(std::vector<double>(memory.shortVideoPeaks.begin(), memory.shortVideoPeaks.end()));
        const double longRun = Median(std::vector<double>(memory.longVideoPeaks.begin(), memory.longVideoPeaks.end()));
        std::snprintf(text, sizeof text, "%.1f MiB against %.1f MiB, whole runs at 320 x 240", longRun / kMiB,
                      shortRun / kMiB);
        videoPeak.detail = text;
        videoPeak.value = (longRun - shortRun) / kMiB;
    }
    figures.push_back(videoPeak);
    return figures;
}

}  // namespace

std::vector<Figure> ComputeFigures(const FigureReporter& times, const MeasuredMemory& memory) {
    std::vector<Figure> figures = TimeRatioFigures(times);
    figures.push_back(RouteFigure(times));
    for (const auto& group : {InsideFigures(times), RateFigures(times), MemoryFigures(memory)})
        figures.insert(figures.end(), group.begin(), group.end());
    return figures;
}

bool PrintFigures(const std::vector<Figure>& figures, std::ostream& out) {
    bool allMet = true;
    out << "\nFigures (medians; wall clock, CPU time in brackets: the whole process's for openings, floors and the "
           "world decode)\n";
    char line[320];
    for (const Figure& figure : figures) {
        const bool met = figure.value && figure.target && *figure.value <= *figure.target;
        if (figure.target) allMet = allMet && met;
        std::string cpu, target = "(reference)";
        if (figure.cpuValue) cpu.append("[").append(Decimal(figure.cpuValue)).append("]");
        if (figure.target) target = "target <= " + Decimal(figure.target);
        std::snprintf(line, sizeof line, "  %-34s %7s %-7s %-17s %-6s %s\n", figure.name.c_str(),
                      Decimal(figure.value).c_str(), cpu.c_str(), target.c_str(),
                      !figure.target  ? ""
                      : !figure.value ? "n/a"
                      : met           ? "met"
                                      : "MISSED",
                      figure.detail.c_str());
        out << line;
    }
    return allMet;
}
