#include "level_view_link.h"

#include <memory>
#include <string>
#include <vector>

#include "gltf_export/gltf_file.h"
#include "level_view/level_view_window.h"
#include "world/animation_decoder.h"
#include "world/object_catalogue.h"
#include "world/sound_samples.h"
#include "main_form.h"
#include "main_unit.h"

namespace {

std::unique_ptr<LevelViewWindow> window;
std::string openedPath;  // empty until a level is opened

// The level Open Source loaded, as the level view asks for more of it.
LevelSource CurrentLevelSource() {
    LevelSource source;
    source.objects = CatalogueObjects(currentLevel);
    source.prepare = [](const LevelPart& part) { return PrepareLevel(currentLevel, part); };
    source.sounds = [](ProblemList* problems) {
        std::vector<std::vector<std::uint8_t>> samples;
        for (const SoundSample& sample : ListSoundSamples(currentLevel, problems)) {
            const std::uint8_t* bytes = currentLevel.sampleData.data() + sample.offset;
            samples.emplace_back(bytes, bytes + sample.size);
        }
        return samples;
    };
    source.animations = [](std::size_t moveable) { return DecodeAnimations(currentLevel, moveable); };
    source.exportModel = [](const ExportedPart& part, const std::string& path, std::string* error) {
        tinygltf::Model model;
        ProblemList problems;
        const std::string stem = WritesSideFiles(path) ? SideFileStem(path) : "";
        return BuildGltfModel(currentLevel, part, stem, &model, &problems, error) && WriteGltfFile(model, path, error);
    };
    return source;
}

}  // namespace

void ShowLevelView() {
    if (!window) {
        window = std::make_unique<LevelViewWindow>();
        // A file dropped on it opens as one dropped on the main window.
        window->OnFilesDropped = [](const std::vector<std::string>& paths) {
            if (Form1 != nullptr && Form1->OnFilesDropped) Form1->OnFilesDropped(paths);
        };
    }
    window->ShowLevel(PrepareLevel(currentLevel), openedPath, CurrentLevelSource());
}

void LevelViewFollowsOpenedLevel(const std::string& path) {
    openedPath = path;
    if (window && window->Following()) window->ShowLevel(PrepareLevel(currentLevel), openedPath, CurrentLevelSource());
}

void CloseLevelView() {
    window.reset();
    openedPath.clear();
}

LevelViewWindow* LevelView() {
    return window.get();
}
