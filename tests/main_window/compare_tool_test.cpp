// File > Compare with...: the level shown compared with another version of
// it from our writer (an item inserted, one moved, one removed, a square's
// floor raised): the Changes tab's rows and where each goes, the status
// line's count, and the files it refuses with a notice; the marks over the
// picture where each version holds the items; either version shown (V) in
// the same camera.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "compared_levels.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/compare_tool.h"
#include "level_view/tools/lists_tool.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "test_levels.h"
#include "world_render/view_camera.h"

namespace {

using CompareToolTest = MainWindowTest;

void PressKey(level_view::LevelViewWindow& window, int key) {
    Fl::e_keysym = key;
    Fl::e_state = 0;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    if (Fl::handle(FL_KEYBOARD, &window) == 0) Fl::handle(FL_SHORTCUT, &window);
}

// Where the items of the second version stand apart from the first's.
constexpr int kMovedItem = 2, kRemovedItem = 4;
constexpr std::int32_t kMovedBy = 2048, kInsertedX = 3072, kInsertedZ = 3584;

// A second figure, drawn as the first, for an item inserted that no item
// removed can pair with (items pair by type).
constexpr std::uint32_t kSecondFigure = 8;

// The base with the second figure among its moveables.
level_writer::Level FirstVersion() {
    level_writer::Level level = compared_levels::Base();
    level_writer::Moveable second = level.moveables.at(0);
    second.objectId = kSecondFigure;
    level.moveables.push_back(second);
    return level;
}

// The first version with an item of the second figure inserted second,
// item 2 moved two squares along z, item 4 removed and room 0's square
// (3, 3) raised a step; the trigger names its item at the item's new index.
level_writer::Level SecondVersion() {
    using namespace compared_levels;
    level_writer::Level level = FirstVersion();
    std::vector<level_writer::Item> items;
    for (int i = 0; i < kItems; ++i) {
        if (i == kRemovedItem) continue;
        items.push_back(BaseItem(i));
        if (i == kMovedItem) items.back().z += kMovedBy;
    }
    level_writer::Item inserted = BaseItem(0);
    inserted.type = static_cast<std::int16_t>(kSecondFigure);
    inserted.x = kInsertedX;
    inserted.z = kInsertedZ;
    items.insert(items.begin() + 1, inserted);
    level.items = level_writer::Items(items);
    level.floorData = FloorData(kTriggeredItem + 1);
    level.rooms[0].sectors[(3 * 4 + 3) * 8 + 5] = static_cast<std::uint8_t>(-1);
    return level;
}

#define OPEN_FIRST_VERSION(window)                                              \
    OpenThroughMenu(test_levels::Write("first.tr4", FirstVersion()));           \
    ASSERT_TRUE(Choose("View/Level"));                                          \
    level_view::LevelViewWindow* window = LevelView();                          \
    ASSERT_NE(window, nullptr);                                                 \
    Fl::flush();                                                                \
    level_view::CompareTool& compare = window->Tool<level_view::CompareTool>(); \
    [[maybe_unused]] level_view::LevelLists& lists = window->Tool<level_view::ListsTool>().Lists()

// The row of the Changes tab whose kind and what read so.
int RowOf(level_view::ListTable& table, const std::string& kind, const std::string& what) {
    for (int row = 0; row < table.rows(); ++row)
        if (table.EntryAt(row).cells[0] == kind && table.EntryAt(row).cells[1].rfind(what, 0) == 0) return row;
    return -1;
}

TEST_F(CompareToolTest, ChangesAreListedAndEachRowGoesToItsPlace) {
    OPEN_FIRST_VERSION(window);
    ASSERT_TRUE(compare.CompareWith(test_levels::Write("second.tr4", SecondVersion())));
    ASSERT_NE(compare.Comparison(), nullptr);

    ASSERT_NE(lists.Changes(), nullptr);
    EXPECT_TRUE(window->Tool<level_view::ListsTool>().ListsShown());
    EXPECT_EQ(lists.Kind(), level_view::ListKind::Changes);
    level_view::ListTable& table = *lists.Changes();
    std::vector<std::string> rows;
    for (int row = 0; row < table.rows(); ++row)
        rows.push_back(table.EntryAt(row).cells[0] + " | " + table.EntryAt(row).cells[1]);
    std::sort(rows.begin(), rows.end());
    // Items after the inserted one keep their place by type and position:
    // only the three items and the square are changes.
    EXPECT_EQ(rows, (std::vector<std::string>{"item | added 1", "item | moved 2 \u2192 3 by 2048", "item | removed 4",
                                              "square | changed room 0, square 3, 3"}));
    EXPECT_NE(window->StatusText().find("4 changes from second.tr4"), std::string::npos) << window->StatusText();

    const world::World& world = window->Session().World();
    // The moved and the removed item select their placement in the level shown.
    for (const auto& [what, item] : {std::pair{"moved", kMovedItem}, std::pair{"removed", kRemovedItem}}) {
        SCOPED_TRACE(what);
        const int row = RowOf(table, "item", what);
        ASSERT_GE(row, 0);
        table.onRow(row, false);
        const world::RayHit* hit = level_view::HitOf(window->Selected());
        ASSERT_NE(hit, nullptr);
        ASSERT_EQ(hit->kind, world::HitKind::Item);
        EXPECT_EQ(world.items[hit->index].item, static_cast<std::uint32_t>(item));
    }
    // The square selects itself.
    const int square = RowOf(table, "square", "changed");
    ASSERT_GE(square, 0);
    table.onRow(square, false);
    const auto* place = std::get_if<level_view::SquarePlace>(&window->Selected());
    ASSERT_NE(place, nullptr);
    EXPECT_EQ((std::vector<int>{static_cast<int>(place->room), place->x, place->z}), (std::vector<int>{0, 3, 3}));
    // The inserted item is not in the level shown: its row frames where it
    // stands in the other version.
    const int added = RowOf(table, "item", "added");
    ASSERT_GE(added, 0);
    const level_view::ListEntry& entry = table.EntryAt(added);
    EXPECT_FALSE(entry.target);
    ASSERT_TRUE(entry.place);
    const world::Vec3 centre = (entry.place->min + entry.place->max) * 0.5f;
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>(kInsertedX));
    EXPECT_FLOAT_EQ(centre.z, static_cast<float>(kInsertedZ));
}

TEST_F(CompareToolTest, FilesThatCannotBeComparedAreSaidAndTheComparisonStays) {
    OPEN_FIRST_VERSION(window);
    ASSERT_TRUE(compare.CompareWith(test_levels::Write("second.tr4", SecondVersion())));
    const struct {
        const char* what;
        std::string path;
        const char* said;
    } cases[] = {
        {"no level", test_levels::WriteBytes("words.tr4", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'e', 'v', 'e', 'l'}),
         "Cannot compare with words.tr4"},
        {"no file", test_levels::MissingFile(), "Cannot compare with"},
        {"the level shown", window->Session().Path(), "it is the level shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(compare.CompareWith(c.path));
        EXPECT_NE(window->StatusText().find(c.said), std::string::npos) << window->StatusText();
        ASSERT_NE(compare.Comparison(), nullptr) << "the comparison made before stays";
        EXPECT_EQ(compare.Comparison()->changes.size(), 4u);
    }
    // The same level in another file: nothing differs.
    ASSERT_TRUE(compare.CompareWith(test_levels::Write("copy.tr4", FirstVersion())));
    EXPECT_TRUE(compare.Comparison()->Same());
    EXPECT_EQ(lists.Changes()->rows(), 0);
    EXPECT_NE(window->StatusText().find("the same as copy.tr4"), std::string::npos) << window->StatusText();
    // Another level shown: the comparison and its tab go.
    OpenThroughMenu(test_levels::Write("other.tr4", SecondVersion()));
    EXPECT_EQ(compare.Comparison(), nullptr);
    EXPECT_EQ(lists.Changes(), nullptr);
}

// Where item `index` of the base stands (file units), moved along z by `dz`.
world::Vec3 BasePlace(int index, std::int32_t dz = 0) {
    const level_writer::Item item = compared_levels::BaseItem(index);
    return {static_cast<float>(item.x), static_cast<float>(item.y), static_cast<float>(item.z + dz)};
}

const level_view::ChangeMark& MarkOf(const level_view::CompareTool& compare, level_view::MarkKind kind) {
    for (const level_view::ChangeMark& mark : compare.Marks())
        if (mark.kind == kind) return mark;
    throw std::runtime_error("no mark of that kind");
}

void ExpectAt(const world::Vec3& got, const world::Vec3& expected) {
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    EXPECT_FLOAT_EQ(got.z, expected.z);
}

bool HoldsLine(const std::vector<level_view::LineSegment>& lines, const world::Vec3& from, const world::Vec3& to) {
    return std::any_of(lines.begin(), lines.end(), [&](const level_view::LineSegment& line) {
        return line.from.x == from.x && line.from.y == from.y && line.from.z == from.z && line.to.x == to.x &&
               line.to.y == to.y && line.to.z == to.z;
    });
}

TEST_F(CompareToolTest, MarksStandWhereEachVersionHoldsTheItems) {
    using level_view::MarkKind;
    OPEN_FIRST_VERSION(window);
    ASSERT_TRUE(compare.CompareWith(test_levels::Write("second.tr4", SecondVersion())));
    const world::Vec3 inserted{static_cast<float>(kInsertedX), 0, static_cast<float>(kInsertedZ)};
    const world::Vec3 movedFrom = BasePlace(kMovedItem), movedTo = BasePlace(kMovedItem, kMovedBy);

    // The first version shown: the inserted item is a ghost where the second
    // holds it; the removed one stands here; the moved one has its line from
    // where the second holds it. The second shown: the other way about.
    const struct {
        bool second;
        bool addedGhost, removedGhost;
        world::Vec3 movedAt, movedFrom;
    } versions[] = {{false, true, false, movedFrom, movedTo}, {true, false, true, movedTo, movedFrom}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.second ? "the second version shown" : "the first version shown");
        ASSERT_TRUE(compare.ShowSecond(v.second));
        const level_view::ChangeMark& added = MarkOf(compare, MarkKind::Added);
        EXPECT_EQ(added.ghost, v.addedGhost);
        ExpectAt(added.at, inserted);
        EXPECT_FALSE(added.lines.empty());
        const level_view::ChangeMark& removed = MarkOf(compare, MarkKind::Removed);
        EXPECT_EQ(removed.ghost, v.removedGhost);
        ExpectAt(removed.at, BasePlace(kRemovedItem));
        const level_view::ChangeMark& moved = MarkOf(compare, MarkKind::Moved);
        EXPECT_FALSE(moved.ghost);
        ExpectAt(moved.at, v.movedAt);
        ExpectAt(moved.from, v.movedFrom);
        // Drawn over the picture through the overlay, in the move's colour.
        std::vector<level_view::OutlineGroup> groups;
        compare.AddOverlay(groups);
        const level_view::OutlineStyle style = level_view::MarkStyle(MarkKind::Moved, false);
        EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const level_view::OutlineGroup& group) {
            return group.style.r == style.r && group.style.g == style.g && group.style.b == style.b &&
                   HoldsLine(group.lines, v.movedFrom, v.movedAt);
        }));
        // The raised square is marked at its middle.
        const level_view::ChangeMark& square = MarkOf(compare, MarkKind::Square);
        EXPECT_FLOAT_EQ(square.at.x, 3 * 1024 + 512);
        EXPECT_FLOAT_EQ(square.at.z, 3 * 1024 + 512);
    }
}

TEST_F(CompareToolTest, TheOtherVersionIsShownInTheSameCamera) {
    OPEN_FIRST_VERSION(window);
    // Nothing to switch to before a comparison.
    PressKey(*window, 'v');
    EXPECT_FALSE(compare.SecondShown());
    EXPECT_NE(window->StatusText().find("Compare with another version first"), std::string::npos)
        << window->StatusText();

    ASSERT_TRUE(compare.CompareWith(test_levels::Write("second.tr4", SecondVersion())));
    world_render::ViewCamera camera = window->View().Camera();
    camera.focus = {1500, -300, 2500};
    camera.yaw = 0.75f;
    camera.pitch = 0.25f;
    camera.distance = 3000;
    window->View().SetCamera(camera);
    const auto expectCamera = [&] {
        const world_render::ViewCamera& now = window->View().Camera();
        ExpectAt(now.focus, camera.focus);
        EXPECT_FLOAT_EQ(now.yaw, camera.yaw);
        EXPECT_FLOAT_EQ(now.pitch, camera.pitch);
        EXPECT_FLOAT_EQ(now.distance, camera.distance);
    };
    const world::World& first = window->Session().World();
    // The inserted item stands only in the second version's world.
    const auto holdsInserted = [](const world::World& world) {
        return std::any_of(world.items.begin(), world.items.end(), [](const world::ItemPlacement& item) {
            return item.position.x == kInsertedX && item.position.z == kInsertedZ;
        });
    };
    ASSERT_FALSE(holdsInserted(first));

    PressKey(*window, 'v');
    EXPECT_TRUE(compare.SecondShown());
    EXPECT_NE(&window->View().ShownWorld(), &first);
    EXPECT_TRUE(holdsInserted(window->View().ShownWorld()));
    expectCamera();
    EXPECT_NE(window->StatusText().find("showing second.tr4"), std::string::npos) << window->StatusText();

    PressKey(*window, 'v');
    EXPECT_FALSE(compare.SecondShown());
    EXPECT_EQ(&window->View().ShownWorld(), &first);
    expectCamera();
}

}  // namespace
