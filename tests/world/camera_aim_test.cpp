// Where a fixed camera looks: at the item a trigger that shows it names,
// else at the player on the trigger's square, else at its room's middle,
// else ahead.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "hidden_records.h"
#include "level/load_level_bytes.h"
#include "placed_level.h"
#include "world/camera_aim.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/hidden_data.h"

namespace {

using namespace level_writer;
namespace action = world::trigger_action;

// Trigger words: a camera shown, optionally an item looked at.
std::vector<std::uint16_t> ShowCamera(unsigned camera, int lookAt) {
    std::vector<std::uint16_t> words{FloorHeader(4, 0, true), TriggerSetup(0, false, 31),
                                     ActionWord(action::kCamera, camera, false), TimingWord(3, false, lookAt < 0)};
    if (lookAt >= 0) words.push_back(ActionWord(action::kLookAt, static_cast<unsigned>(lookAt), true));
    return words;
}

struct Read {
    world::World world;
    world::HiddenData hidden;
};

// The placed level (item 0's two plates stand about (3072, -350, 3072);
// its room's floor spans 0..4096 at y 0) with six cameras and three
// triggers that show them.
std::unique_ptr<Read> CameraLevel() {
    Level level = placed_level::Description();
    level.cameras = Cameras({
        {{1024, -1024, 1024}, 0, 0},  // 0: shown with item 0 looked at
        {{512, -1024, 512}, 0, 0},    // 1: shown alone, from square (2, 1)
        {{100, -200, 300}, 0, 0},     // 2: shown by nothing
        {{700, -800, 900}, 9, 0},     // 3: in no room, shown by nothing
        {{900, -900, 900}, 0, 0},     // 4: shown with a missing item looked at, from square (3, 3)
        {{2048, 0, 2048}, 0, 0},      // 5: at its room's middle, shown by nothing
    });
    std::vector<std::uint16_t> words{0};
    std::vector<Sector> sectors(16);
    const auto place = [&](int x, int z, const std::vector<std::uint16_t>& trigger) {
        sectors[static_cast<std::size_t>(x * 4 + z)].floorDataIndex = static_cast<std::uint16_t>(words.size());
        words.insert(words.end(), trigger.begin(), trigger.end());
    };
    place(1, 2, ShowCamera(0, 0));
    place(2, 1, ShowCamera(1, -1));
    sectors[2 * 4 + 1].floor = -2;
    place(3, 3, ShowCamera(4, 7));
    level.rooms[0].sectors = Sectors(sectors);
    level.floorData = FloorData(words);

    const std::vector<std::uint8_t> bytes = BuildLevelFile(level);
    auto record = std::make_unique<trLevel>();
    if (!LoadLevelBytes(bytes, record.get())) throw std::runtime_error("the written level cannot be opened");
    auto read = std::make_unique<Read>();
    read->world = world::DecodeWorld(*record);
    read->hidden = world::DecodeHiddenData(*record);
    return read;
}

TEST(CameraAim, LooksAtWhatTheTriggersThatShowItName) {
    const std::unique_ptr<Read> read = CameraLevel();
    ASSERT_EQ(read->hidden.cameras.size(), 6u);
    ASSERT_EQ(read->world.items.size(), 1u);
    const struct {
        std::size_t camera;
        world::AimSource source;
        world::Vec3 target;
    } cases[] = {
        {0, world::AimSource::LookAtItem, {placed_level::kItemX, -350, placed_level::kItemZ}},
        // The square's middle, half a player above its floor 512 up.
        {1, world::AimSource::TriggerSquare, {2.5f * 1024, -512 - 384, 1.5f * 1024}},
        {2, world::AimSource::RoomMiddle, {2048, 0, 2048}},
        {3, world::AimSource::Ahead, {700, -800, 900 + 1024}},
        {4, world::AimSource::TriggerSquare, {3.5f * 1024, -384, 3.5f * 1024}},
        {5, world::AimSource::Ahead, {2048, 0, 2048 + 1024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera);
        const world::CameraAim aim = world::AimOfCamera(read->world, read->hidden, c.camera);
        EXPECT_EQ(aim.source, c.source);
        EXPECT_NEAR(aim.shot.target.x, c.target.x, 0.5f);
        EXPECT_NEAR(aim.shot.target.y, c.target.y, 0.5f);
        EXPECT_NEAR(aim.shot.target.z, c.target.z, 0.5f);
        const world::Position& stored = read->hidden.cameras[c.camera].position;
        EXPECT_EQ(aim.shot.eye.x, static_cast<float>(stored.x));
        EXPECT_EQ(aim.shot.eye.z, static_cast<float>(stored.z));
        EXPECT_FLOAT_EQ(aim.shot.fovY, world::kDefaultShotFov);
    }
    EXPECT_EQ(world::AimOfCamera(read->world, read->hidden, 0).item, 0u);
}

}  // namespace
