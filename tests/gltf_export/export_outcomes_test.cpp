// How an export ends beyond writing a model: the names of the files beside
// a .gltf whatever they hold, the stages it reports, a cancel or a lack of
// memory that writes nothing and names its stage, and animations bounded
// by what a real moveable needs.
#include <gtest/gtest.h>
#include <tiny_gltf.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gltf_export/export_gltf.h"
#include "gltf_export/gltf_animations.h"
#include "gltf_export/uri_reference.h"
#include "gltf_validator.h"
#include "hostile_levels.h"
#include "level/load_level_bytes.h"
#include "level_writer.h"
#include "sample_level.h"

namespace {

using gltf_export::ExportResult;
using world::LevelPart;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportOutcome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(BuildSampleLevel()), &level));
        folder = std::filesystem::path(testing::TempDir()) / ("gltf_outcome_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
    }

    trLevel level;
    std::filesystem::path folder;
};

TEST(UriReference, EncodesAllButTheUnreservedBytes) {
    const struct {
        std::string name, reference;
    } cases[] = {
        {"model_page-001.~png", "model_page-001.~png"},
        {"p%41.bin", "p%2541.bin"},
        {"a#b?c.bin", "a%23b%3Fc.bin"},
        {"back\\slash and space.bin", "back%5Cslash%20and%20space.bin"},
        {"c:/d.bin", "c%3A%2Fd.bin"},
        {"caf\xc3\xa9.bin", "caf%C3%A9.bin"},
    };
    for (const auto& c : cases) EXPECT_EQ(gltf_export::UriReference(c.name), c.reference) << c.name;
}

// Files named with what a reference gives its own meaning to are found
// again by a reader, which decodes the references, and by the validator.
TEST_F(ExportOutcome, FilesBesideAGltfAreFoundWhateverTheirNamesHold) {
    for (const std::string stem : {"p%41", "a#b?c", "back\\slash", "two words", "all% #of? \\them"}) {
        SCOPED_TRACE(stem);
        const std::filesystem::path path = folder / (stem + ".gltf");
        ProblemList problems;
        const ExportResult exported =
            gltf_export::ExportGltf(level, world::LevelPart::LoneMoveable(0), path.string(), {}, problems);
        ASSERT_EQ(exported.end, ExportResult::End::kWritten) << exported.error;
        ASSERT_TRUE(std::filesystem::exists(folder / (stem + ".bin")));
        ASSERT_TRUE(std::filesystem::exists(folder / (stem + "_page_000.png")));

        // From the text, with the folder given: the reader's own search for
        // the folder would cut a name at its backslash.
        tinygltf::TinyGLTF reader;
        tinygltf::Model model;
        std::string error, warning;
        const std::string json = Contents(path);
        ASSERT_TRUE(reader.LoadASCIIFromString(&model, &error, &warning, json.data(),
                                               static_cast<unsigned>(json.size()), folder.string()))
            << error;
        EXPECT_TRUE(warning.empty()) << warning;
        ASSERT_EQ(model.buffers.size(), 1u);
        EXPECT_EQ(model.buffers[0].data.size(), std::filesystem::file_size(folder / (stem + ".bin")));
        ASSERT_FALSE(model.images.empty());
        for (const tinygltf::Image& image : model.images) EXPECT_EQ(image.width, 256) << image.uri;
        ExpectValid({path.string()});
    }
}

TEST_F(ExportOutcome, StagesAreReportedInOrderAsTheyGoOn) {
    std::vector<std::pair<std::string, double>> reports;
    gltf_export::ExportOptions options;
    options.progress = [&](std::string_view stage, double done) {
        reports.emplace_back(stage, done);
        return true;
    };
    ProblemList problems;
    const ExportResult exported = gltf_export::ExportGltf(level, world::LevelPart::LoneMoveable(0),
                                                          (folder / "m.glb").string(), options, problems);
    ASSERT_EQ(exported.end, ExportResult::End::kWritten) << exported.error;
    std::vector<std::string> stages;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].second, 0.0);
        EXPECT_LE(reports[i].second, 1.0);
        if (stages.empty() || stages.back() != reports[i].first) {
            stages.push_back(reports[i].first);
        } else {
            EXPECT_GE(reports[i].second, reports[i - 1].second) << reports[i].first;
        }
    }
    EXPECT_EQ(stages,
              (std::vector<std::string>{"decoding the level", "making the meshes", "making the animations",
                                        "encoding the pages", "writing the model", "putting the files in place"}));
}

// Ended in each stage, by a cancel or by memory running out there: the
// earlier model, its buffer and its pages are as they were, and nothing
// else is left.
TEST_F(ExportOutcome, AnExportEndedHalfWayWritesNothingAndNamesWhatRanOut) {
    const std::string path = (folder / "m.gltf").string();
    ProblemList problems;
    ASSERT_EQ(gltf_export::ExportGltf(level, world::LevelPart::LoneMoveable(1), path, {}, problems).end,
              ExportResult::End::kWritten);
    const std::set<std::string> names = Names();
    const std::string model = Contents(path), buffer = Contents(folder / "m.bin");
    for (const char* stage : {"decoding the level", "making the meshes", "encoding the pages", "writing the model"}) {
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(std::string(stage) + (cancel ? ", cancelled" : ", out of memory"));
            gltf_export::ExportOptions options;
            options.progress = [&](std::string_view now, double) {
                if (now != stage) return true;
                if (!cancel) throw std::bad_alloc();
                return false;
            };
            const ExportResult exported =
                gltf_export::ExportGltf(level, world::LevelPart::WholeLevel(), path, options, problems);
            if (cancel) {
                EXPECT_EQ(exported.end, ExportResult::End::kCancelled);
            } else {
                EXPECT_EQ(exported.end, ExportResult::End::kFailed);
                EXPECT_EQ(exported.error, "out of memory while " + std::string(stage));
            }
            EXPECT_EQ(Names(), names);
            EXPECT_EQ(Contents(path), model);
            EXPECT_TRUE(Contents(folder / "m.bin") == buffer);
        }
    }
}

// A moveable of many meshes and animations of one tick each: the
// animations are kept while their channels fit what a real moveable
// needs, the rest are left out and said to be.
TEST_F(ExportOutcome, AnimationsPastWhatARealMoveableNeedsAreLeftOutWithAProblem) {
    constexpr std::uint16_t kMeshes = 300, kAnimations = 200;
    const level_writer::HostileLevel hostile = level_writer::AnimatedMoveableFlood(kMeshes, kAnimations);
    trLevel flood;
    ASSERT_TRUE(LoadLevelBytes(level_writer::BuildLevelFile(hostile.level, hostile.damage), &flood));
    const std::string path = (folder / "flood.glb").string();
    ProblemList problems;
    const ExportResult exported = gltf_export::ExportGltf(flood, world::LevelPart::LoneMoveable(0), path, {}, problems);
    ASSERT_EQ(exported.end, ExportResult::End::kWritten) << exported.error;

    tinygltf::TinyGLTF reader;
    tinygltf::Model model;
    std::string error, warning;
    ASSERT_TRUE(reader.LoadBinaryFromFile(&model, &error, &warning, path)) << error;
    EXPECT_EQ(model.nodes.size(), 1u + kMeshes);
    std::size_t channels = 0;
    for (const tinygltf::Animation& animation : model.animations) {
        EXPECT_EQ(animation.channels.size(), kMeshes + 1u);
        channels += animation.channels.size();
    }
    EXPECT_GT(model.animations.size(), 0u);
    EXPECT_LT(model.animations.size(), kAnimations);
    EXPECT_LE(channels, gltf_export::kExportedChannelBudget);
    EXPECT_GT(channels + kMeshes + 1, gltf_export::kExportedChannelBudget) << "no animation that fits is left out";
    bool said = false;
    for (const std::string& line : problems.Lines())
        said = said || line.rfind(gltf_export::problem::kAnimationsPastBudget, 0) == 0;
    EXPECT_TRUE(said);
}

}  // namespace
