// Trigger lines in the level view: a trigger square selected draws its
// lines, an item, camera, sink or flyby camera selected the lines from
// every square acting on it, and View > "Trigger lines" (K) every trigger's;
// Esc clears them.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <algorithm>

#include "hidden_level.h"
#include "level_view/level_view_window.h"
#include "level_view/tools/trigger_lines_tool.h"
#include "level_view/trigger_lines.h"
#include "level_view_link.h"
#include "main_window_fixture.h"
#include "test_levels.h"

namespace {

using TriggerLinesToolTest = MainWindowTest;
namespace action = world::trigger_action;

// Styles are compared by colour alone; any other members of OutlineStyle do not matter here.
bool SameStyle(const level_view::OutlineStyle& a, const level_view::OutlineStyle& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// How many lines are drawn in the colour of `kind`, each ending at `to`.
std::size_t LinesTo(const std::vector<level_view::OutlineGroup>& groups, std::uint8_t kind, const world::Vec3& to) {
    // Groups of any other colour are skipped. Every line of a matching group must end exactly at
    // `to`, and a line that does not still adds to the count after its expectation fails.
    std::size_t count = 0;
    for (const level_view::OutlineGroup& group : groups) {
        if (!SameStyle(group.style, level_view::TriggerLineStyle(kind))) continue;
        for (const level_view::LineSegment& line : group.lines) {
            EXPECT_EQ(line.to.x, to.x);
            EXPECT_EQ(line.to.y, to.y);
            EXPECT_EQ(line.to.z, to.z);
            ++count;
        }
    }
    return count;
}

// Counts the lines of every group, whatever their colour.
std::size_t Total(const std::vector<level_view::OutlineGroup>& groups) {
    std::size_t count = 0;
    for (const level_view::OutlineGroup& group : groups) count += group.lines.size();
    return count;
}

// A ray hit on the item placed at index `placement`, so Select can be driven as if that item had
// been clicked.
world::RayHit ItemHit(std::uint32_t placement) {
    world::RayHit hit;
    hit.kind = world::HitKind::Item;
    hit.index = placement;
    return hit;
}

// One window is walked through each case in turn: no selection, a trigger square, an item, three
// marker kinds, Esc, the menu entry and K. Each Select replaces the previous selection's lines.
TEST_F(TriggerLinesToolTest, FollowTheSelectionAndTheMenu) {
    OpenThroughMenu(test_levels::Write("hidden.tr4", hidden_level::Description()));
    ASSERT_TRUE(Choose("View/Level"));
    level_view::LevelViewWindow* window = LevelView();
    ASSERT_NE(window, nullptr);
    Fl::flush();
    const level_view::TriggerLinesTool& tool = window->Tool<level_view::TriggerLinesTool>();
    EXPECT_TRUE(tool.Groups().empty()) << "nothing selected";
    const world::World& world = window->Session().World();
    const world::HiddenData& hidden = window->Session().Hidden();
    // The second step selects placement 1 and compares lines against its position, so it must
    // exist and hold item 1.
    ASSERT_GE(world.items.size(), 2u);
    ASSERT_EQ(world.items[1].item, 1u);

    // The square of the trigger that activates item 0 alone.
    const auto place = std::find_if(hidden.triggers.begin(), hidden.triggers.end(), [&](const world::TriggerPlace& p) {
        // A trigger place matches when its floor entry has exactly one action and that action
        // activates item 0.
        const world::FloorEntry& entry = hidden.entries[p.entry];
        return entry.actionCount == 1 && hidden.actions[entry.firstAction].action == action::kItem &&
               hidden.actions[entry.firstAction].parameter == 0;
    });
    ASSERT_NE(place, hidden.triggers.end());
    // A selected trigger square draws only its own lines: here one line, to item 0.
    ASSERT_TRUE(window->Select(level_view::SquarePlace{place->room, place->x, place->z}));
    EXPECT_EQ(Total(tool.Groups()), 1u);
    EXPECT_EQ(LinesTo(tool.Groups(), action::kItem, world.items[0].position), 1u);
    EXPECT_NE(window->StatusText().find("1 trigger line"), std::string::npos) << window->StatusText();

    // Item 1: activated by the switch, key hole and pickup on it, looked at
    // by the anti-pad.
    ASSERT_TRUE(window->Select(ItemHit(1)));
    // Four lines in all: three kItem lines from the switch, key hole and pickup squares, and one
    // kLookAt line from the anti-pad.
    EXPECT_EQ(Total(tool.Groups()), 4u);
    EXPECT_EQ(LinesTo(tool.Groups(), action::kItem, world.items[1].position), 3u);
    EXPECT_EQ(LinesTo(tool.Groups(), action::kLookAt, world.items[1].position), 1u);

    // A camera, the sink and flyby sequence 3 (by its place among the
    // sequences), each shown by one trigger.
    const auto at = [](const world::Position& p) {
        // Marker positions are integers while line ends are floats, so each position is converted
        // before the comparison.
        return world::Vec3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    };
    const auto flyby = std::find_if(hidden.flybys.begin(), hidden.flybys.end(),
                                    [](const world::FlybySequence& sequence) { return sequence.sequence == 3; });
    ASSERT_NE(flyby, hidden.flybys.end());
    // The sink is the hidden level's last camera, and a sink marker is indexed among the cameras.
    const std::uint32_t sink = hidden_level::kCameras - 1;
    const struct {
        level_view::MarkerRef marker;
        std::uint8_t action;
        world::Vec3 to;
    } markers[] = {
        {{level_view::MarkerKind::Camera, 0, 0}, action::kCamera, at(hidden.cameras[0].position)},
        {{level_view::MarkerKind::Sink, sink, 0}, action::kCurrent, at(hidden.cameras[sink].position)},
        {{level_view::MarkerKind::Flyby, static_cast<std::uint32_t>(flyby - hidden.flybys.begin()), 0},
         action::kFlyby,
         at(flyby->cameras.front().position)},
    };
    for (const auto& m : markers) {
        // The trace names the action, so a failure shows which of the three markers it came from.
        SCOPED_TRACE(static_cast<int>(m.action));
        ASSERT_TRUE(window->Select(m.marker));
        EXPECT_EQ(Total(tool.Groups()), 1u);
        EXPECT_EQ(LinesTo(tool.Groups(), m.action, m.to), 1u);
    }

    Fl::e_keysym = FL_Escape;
    Fl::e_state = 0;
    // When the window does not take the key as FL_KEYBOARD, it is sent again as FL_SHORTCUT, as
    // FLTK does with unused keys.
    if (Fl::handle(FL_KEYBOARD, window) == 0) Fl::handle(FL_SHORTCUT, window);
    EXPECT_TRUE(tool.Groups().empty()) << "the selection cleared";

    const Fl_Menu_Item* entry = window->Menu().find_item("View/Trigger lines");
    ASSERT_NE(entry, nullptr);
    // Picking the entry toggles it. The first pick turns it on and shows every trigger's lines,
    // and the second pick clears them.
    window->Menu().picked(entry);
    EXPECT_NE(entry->value(), 0);
    EXPECT_EQ(Total(tool.Groups()), level_view::AllTriggerLines(hidden, world).size());
    // More than the four lines of item 1, so the entry shows more than the selections above did.
    EXPECT_GT(Total(tool.Groups()), 4u);
    window->Menu().picked(entry);
    EXPECT_TRUE(tool.Groups().empty());

    // K does what the entry does.
    const auto pressK = [&] {
        Fl::e_keysym = 'k';
        Fl::e_state = 0;
        // An empty event text with length 0 makes this a bare key press, handled only through its
        // keysym.
        Fl::e_text = const_cast<char*>("");
        Fl::e_length = 0;
        if (Fl::handle(FL_KEYBOARD, window) == 0) Fl::handle(FL_SHORTCUT, window);
    };
    pressK();
    EXPECT_NE(entry->value(), 0);
    EXPECT_EQ(Total(tool.Groups()), level_view::AllTriggerLines(hidden, world).size());
    // A second K turns the entry off again and clears every line, like the second pick of the
    // entry.
    pressK();
    EXPECT_EQ(entry->value(), 0);
    EXPECT_TRUE(tool.Groups().empty());
}

}  // namespace
