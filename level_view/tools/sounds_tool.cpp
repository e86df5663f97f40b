/*
 * Lists the loaded level's sound samples in a sound window and rebuilds the list on each call.
 * Each sample is a view into the record's sample data, kept alive by the shared document. A check,
 * run later, reports when the file on disk no longer matches what was read. With no level, the
 * window gets an empty list.
 */
#include "sounds_tool.h"

#include <sys/stat.h>

#include "document/file_identity.h"
#include "world/sound_samples.h"

namespace level_view {

SoundsTool::~SoundsTool() = default;

std::vector<MenuEntry> SoundsTool::MenuEntries() const {
    return {{"View/Sounds...", 0, 0, 0, "", ""}};
}

void SoundsTool::Run(int, bool) {
    ShowSounds();
}

void SoundsTool::ShowSounds() {
    if (!window_) window_ = std::make_unique<SoundWindow>();
    LevelSession& session = host_.Session();
    ProblemList problems;
    SampleViews samples;
    if (session.HasLevel()) {
        const trLevel& record = session.Record();
        for (const world::SoundSample& sample : world::ListSoundSamples(record, problems))
            samples.samples.emplace_back(record.sampleData.data() + sample.offset, sample.size);
        samples.owner = session.SharedDocument();
        // The block may be a view of the file's mapping: a file cut short
        // since reads as zeros there, which would list as empty samples.
        samples.changed = [document = session.SharedDocument()]() -> std::string {
            struct stat status {};
            const document::FileIdentity& read = document->File();
            // Gives empty text while the path still stats as the same file that was read.
            if (stat(read.path.c_str(), &status) == 0 && read.SameAs(document::IdentityOf(read.path, status)))
                return {};
            return "the level file changed on disk since it was read: open it again to hear its sounds";
        };
    }
    window_->ShowSamples(std::move(samples), problems.Lines(), "Sounds - " + session.FileName());
}

void SoundsTool::LevelShown() {
    // Refreshed only when the window is already showing, so a new level never opens it.
    if (window_ && window_->shown()) ShowSounds();
}

void SoundsTool::WindowHidden() {
    if (window_) window_->hide();
}

}  // namespace level_view
