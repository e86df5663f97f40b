#include "video_benchmarks.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "file_output/png_file.h"
#include "flyby_level.h"
#include "level_writer.h"
#include "video/frame_sink.h"
#include "world_render/headless_world_view.h"
#include "world_render/prepared_level.h"
#include "world_render/viewed_level.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Frames a run: a second of video, several times what the encoder holds back.
constexpr int kFrames = 30;

// The large level uploaded to a headless view once for both benchmarks,
// the camera turning a little each frame so that no two frames are alike
// (as in a flyby, which the encoder sees).
class VideoScene {
public:
    explicit VideoScene(const BenchLevelFile& file) {
        level_ = std::make_unique<world_render::ViewedLevel>();
        if (!world_render::OpenViewedLevel(file.path, level_.get(), &error_)) return;
        view_ = world_render::HeadlessWorldView::Create(&error_);
        if (!view_) return;
        view_->Upload(level_->prepared.world, level_->prepared.pages, ProblemList::Discarded());
        camera_ = world_render::StartingCamera(view_->Renderer().WorldBounds(), static_cast<float>(kWidth) / kHeight);
    }
    const std::string& Error() const { return error_; }

    world_render::WorldPicture DrawNext() {
        camera_.yaw += 0.002f;
        view_->Draw(camera_, kWidth, kHeight, {}, &error_);
        return view_->Picture();
    }

private:
    std::unique_ptr<world_render::ViewedLevel> level_;
    std::unique_ptr<world_render::HeadlessWorldView> view_;
    world_render::ViewCamera camera_;
    std::string error_;
};

std::string Scratch(const char* name) {
    return "/tmp/tr4_bench_" + std::to_string(getpid()) + "_" + name;
}

}  // namespace

// Each iteration is one frame, timed by hand: a video's encoder holds a
// few frames back (its lookahead and threads), so the time of the last
// iteration takes in the end of the video, where those are encoded, and
// the mean over the video is the whole cost of a frame.
void RegisterVideoBenchmarks(const BenchLevelFiles& files) {
    using Clock = std::chrono::steady_clock;
    auto scene = std::make_shared<VideoScene>(files.Large());
    benchmark::RegisterBenchmark(
        bench_names::kVideoFrame,
        [scene](benchmark::State& state) {
            if (!scene->Error().empty()) return state.SkipWithError(scene->Error().c_str());
            const std::string path = Scratch("video.mp4");
            std::string error;
            std::unique_ptr<video::FrameSink> sink = video::OpenFrameSink(path, {kWidth, kHeight, 30}, &error);
            if (!sink) return state.SkipWithError(error.c_str());
            benchmark::IterationCount frame = 0;
            for (auto _ : state) {
                const Clock::time_point start = Clock::now();
                if (!sink->Add(scene->DrawNext().pixels.data(), &error)) return state.SkipWithError(error.c_str());
                if (++frame == state.max_iterations && !sink->Finish(&error)) return state.SkipWithError(error.c_str());
                state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            }
            std::remove(path.c_str());
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kFrames);
    benchmark::RegisterBenchmark(
        bench_names::kViewPicture,
        [scene](benchmark::State& state) {
            if (!scene->Error().empty()) return state.SkipWithError(scene->Error().c_str());
            const std::string path = Scratch("view.png");
            std::string error;
            for (auto _ : state) {
                const Clock::time_point start = Clock::now();
                const world_render::WorldPicture picture = scene->DrawNext();
                if (!file_output::WritePng(path, picture.width, picture.height, picture.pixels,
                                           file_output::PngAlpha::Dropped, &error))
                    return state.SkipWithError(error.c_str());
                state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            }
            std::remove(path.c_str());
        })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(kFrames);
}

void WriteFlybyLevel(const std::string& path) {
    level_writer::WriteFile(path, level_writer::BuildLevelFile(flyby_level::Description(2)));
}

std::vector<std::string> FlybyVideoArguments(const std::string& level, const std::string& out, int fps) {
    return {"--view", level,     "--level", "--flyby",          "0", "--out", out,
            "--size", "320x240", "--fps",   std::to_string(fps)};
}
