/*
 * Runs a glTF export on a thread started by the constructor. Run hands the document's record, the
 * part and the options to ExportGltf. Its progress callback stores each stage and fraction under
 * the mutex that Now reads, and returns false once Cancel or the destructor sets the flag. The
 * outcome is stored under the same mutex before finished_ is set. Finish joins the thread before
 * moving the outcome out.
 */
#include "background_export.h"

#include <malloc.h>

#include <new>

namespace level_view {

BackgroundExport::BackgroundExport(std::shared_ptr<const document::LevelDocument> document,
                                   const world::LevelPart& part, std::string path, world::ObjectTypeNames names)
    : document_(std::move(document)), part_(part), path_(std::move(path)), names_(std::move(names)) {
    progress_.stage = "starting";
    // The thread starts only in the body, after every member that Run reads has been set.
    thread_ = std::thread([this] { Run(); });
}

BackgroundExport::~BackgroundExport() {
    // Setting the flag before joining makes the next progress report return false, so the join
    // ends at the export's next step.
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
}

void BackgroundExport::Run() {
    gltf_export::ExportOptions options;
    // No file of the export may be the level itself.
    options.inputs = {document_->File().path};
    // Only the whole level passes the world the document already decoded; other parts pass none.
    if (part_.kind == world::LevelPart::Kind::Level) options.decoded = &document_->World();
    options.names = &names_;
    options.progress = [this](std::string_view stage, double done) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The stage string is copied only when it changes, so repeated reports of one stage do
            // not reallocate it.
            if (progress_.stage != stage) progress_.stage = std::string(stage);
            progress_.done = done;
        }
        return !cancelled_;
    };
    Outcome outcome;
    try {
        outcome.result = gltf_export::ExportGltf(document_->Record(), part_, path_, options, outcome.problems);
    } catch (const std::bad_alloc&) {
        outcome.result.end = gltf_export::ExportResult::End::kFailed;
        outcome.result.error = "there is not enough memory for it";
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outcome_ = std::move(outcome);
    }
    // What the export took goes back to the system, not kept for later.
    malloc_trim(0);
    // finished_ turns true only after the outcome is stored and memory is trimmed.
    finished_ = true;
}

BackgroundExport::Progress BackgroundExport::Now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return progress_;
}

BackgroundExport::Outcome BackgroundExport::Finish() {
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(outcome_);
}

}  // namespace level_view
