#include "level_view_link.h"

#include <memory>
#include <string>
#include <vector>

#include "gltf_export/export_gltf.h"
#include "level_view/level_view_window.h"
#include "world/animation_decoder.h"
#include "world/hidden_data_decoder.h"
#include "world/object_catalogue.h"
#include "world/room_openings.h"
#include "world/sound_samples.h"
#include "world/world_listing.h"
#include "main_form.h"
#include "main_unit.h"

namespace {

std::unique_ptr<level_view::LevelViewWindow> window;

// The level Open Source loaded, as the level view asks for more of it: each
// request holds the document it reads, whatever is opened meanwhile.
level_view::LevelSource CurrentLevelSource(const std::shared_ptr<const document::LevelDocument>& document) {
    const trLevel& level = document->Record();
    level_view::LevelSource source;
    source.objects = world::CatalogueObjects(level);
    source.prepare = [document](const world::LevelPart& part) {
        return world_render::PrepareLevel(document->Record(), part);
    };
    source.sounds = [document](ProblemList* problems) {
        const trLevel& record = document->Record();
        std::vector<std::vector<std::uint8_t>> samples;
        for (const world::SoundSample& sample : world::ListSoundSamples(record, problems)) {
            const std::uint8_t* bytes = record.sampleData.data() + sample.offset;
            samples.emplace_back(bytes, bytes + sample.size);
        }
        return samples;
    };
    source.animations = [document](std::size_t moveable) {
        return world::DecodeAnimations(document->Record(), moveable);
    };
    source.listing = [document](const world::World& world) { return world::ListLevel(document->Records(), world); };
    source.openings = [document](std::size_t room) { return world::RoomOpenings(document->Records(), room); };
    source.hiddenData = [document] { return world::DecodeHiddenData(document->Records()); };
    source.exportModel = [document](const world::LevelPart& part, const std::string& path, std::string* error) {
        ProblemList problems;
        // No file of the export may be the level shown.
        const gltf_export::ExportResult exported =
            gltf_export::ExportGltf(document->Record(), part, path, {{document->File().path}, {}}, &problems);
        *error = exported.error;
        return exported.end == gltf_export::ExportResult::End::kWritten;
    };
    return source;
}

// Shows the document Open Source read last (an empty level before any).
void ShowShownLevel() {
    const std::shared_ptr<const document::LevelDocument> shown =
        shownDocument ? shownDocument : std::make_shared<const document::LevelDocument>(document::ReadLevel{});
    window->ShowLevel(world_render::PrepareLevel(shown->Record()), shown->File().path, CurrentLevelSource(shown));
}

}  // namespace

void ShowLevelView() {
    if (!window) {
        window = std::make_unique<level_view::LevelViewWindow>();
        // A file dropped on it opens as one dropped on the main window.
        window->OnFilesDropped = [](const std::vector<std::string>& paths) {
            if (Form1 != nullptr && Form1->OnFilesDropped) Form1->OnFilesDropped(paths);
        };
    }
    ShowShownLevel();
}

void LevelViewFollowsOpenedLevel() {
    if (window && window->Following()) ShowShownLevel();
}

void CloseLevelView() {
    window.reset();
}

level_view::LevelViewWindow* LevelView() {
    return window.get();
}
