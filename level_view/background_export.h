// A glTF export run beside the window's thread: the window stays
// answering, reads how far the export is, and may cancel it. The export
// holds the level document it reads, so opening another level meanwhile
// takes nothing from under it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "document/level_document.h"
#include "gltf_export/export_gltf.h"
#include "level/problem_list.h"
#include "world/level_part.h"
#include "world/object_type_names.h"

namespace level_view {

class BackgroundExport {
public:
    struct Progress {
        std::string stage;
        double done = 0;  // 0 to 1, of the stage
    };
    struct Outcome {
        gltf_export::ExportResult result;
        ProblemList problems;  // what the export left out
    };

    // Starts exporting `part` of the document to `path` (its world as
    // decoded, for the whole level), items' and moveables' types named by
    // `names`.
    BackgroundExport(std::shared_ptr<const document::LevelDocument> document, const world::LevelPart& part,
                     std::string path, world::ObjectTypeNames names = world::ObjectTypeNames::BuiltIn());
    // Cancels an export still running and waits for it.
    ~BackgroundExport();
    BackgroundExport(const BackgroundExport&) = delete;
    BackgroundExport& operator=(const BackgroundExport&) = delete;

    Progress Now() const;
    // Asks the export to stop at its next step; nothing is put in place.
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    bool Finished() const { return finished_; }
    // Waits for the export to end and gives what it did; once.
    Outcome Finish();
    const document::LevelDocument& Document() const { return *document_; }

private:
    void Run();

    std::shared_ptr<const document::LevelDocument> document_;
    world::LevelPart part_;
    std::string path_;
    world::ObjectTypeNames names_;  // the export's own copy: the view's may change meanwhile
    std::atomic<bool> cancelled_{false}, finished_{false};
    mutable std::mutex mutex_;
    Progress progress_;
    Outcome outcome_;
    std::thread thread_;
};

}  // namespace level_view
