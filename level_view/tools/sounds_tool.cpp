#include "sounds_tool.h"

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
    std::vector<std::vector<std::uint8_t>> samples;
    if (session.HasLevel()) {
        const trLevel& record = session.Record();
        for (const world::SoundSample& sample : world::ListSoundSamples(record, &problems)) {
            const std::uint8_t* bytes = record.sampleData.data() + sample.offset;
            samples.emplace_back(bytes, bytes + sample.size);
        }
    }
    window_->ShowSamples(std::move(samples), problems.Lines(), "Sounds - " + session.FileName());
}

void SoundsTool::LevelShown() {
    if (window_ && window_->shown()) ShowSounds();
}

void SoundsTool::WindowHidden() {
    if (window_) window_->hide();
}

}  // namespace level_view
