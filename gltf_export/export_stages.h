// The stages an export goes through, told to whoever asked for progress,
// who may cancel; the stage running names what ran out when memory does.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace gltf_export {

// Called on the exporting thread with the stage and how much of it is
// done (0 to 1); returning false cancels the export.
using ExportProgress = std::function<bool(std::string_view stage, double done)>;

// Thrown by ExportStages::Step when the export is cancelled.
struct ExportCancelled {};

class ExportStages {
public:
    explicit ExportStages(ExportProgress progress = {}) : progress_(std::move(progress)) {}

    // A new stage (its name a literal: it is kept), at 0 done.
    void Enter(std::string_view stage) {
        stage_ = stage;
        Step(0);
    }
    // Throws ExportCancelled when the caller cancels.
    void Step(double done) const {
        if (progress_ && !progress_(stage_, done)) throw ExportCancelled{};
    }
    std::string_view Current() const { return stage_; }

private:
    ExportProgress progress_;
    std::string_view stage_ = "starting";
};

}  // namespace gltf_export
