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
std::string openedPath;  // empty until a level is opened

// The level Open Source loaded, as the level view asks for more of it.
level_view::LevelSource CurrentLevelSource() {
    level_view::LevelSource source;
    source.objects = world::CatalogueObjects(currentLevel);
    source.prepare = [](const world_render::LevelPart& part) { return world_render::PrepareLevel(currentLevel, part); };
    source.sounds = [](ProblemList* problems) {
        std::vector<std::vector<std::uint8_t>> samples;
        for (const world::SoundSample& sample : world::ListSoundSamples(currentLevel, problems)) {
            const std::uint8_t* bytes = currentLevel.sampleData.data() + sample.offset;
            samples.emplace_back(bytes, bytes + sample.size);
        }
        return samples;
    };
    source.animations = [](std::size_t moveable) { return world::DecodeAnimations(currentLevel, moveable); };
    source.listing = [](const world::World& world) { return world::ListLevel(currentLevel, world); };
    source.openings = [](std::size_t room) { return world::RoomOpenings(currentLevel, room); };
    source.hiddenData = [] { return world::DecodeHiddenData(currentLevel); };
    source.exportModel = [](const gltf_export::ExportedPart& part, const std::string& path, std::string* error) {
        ProblemList problems;
        return gltf_export::ExportGltf(currentLevel, part, path, &problems, error);
    };
    return source;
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
    window->ShowLevel(world_render::PrepareLevel(currentLevel), openedPath, CurrentLevelSource());
}

void LevelViewFollowsOpenedLevel(const std::string& path) {
    openedPath = path;
    if (window && window->Following())
        window->ShowLevel(world_render::PrepareLevel(currentLevel), openedPath, CurrentLevelSource());
}

void CloseLevelView() {
    window.reset();
    openedPath.clear();
}

level_view::LevelViewWindow* LevelView() {
    return window.get();
}
