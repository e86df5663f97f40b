// Editing a route with undo and redo: a sequence of edits undone to the
// start and redone to the end, each state as it was; what is unsaved; and
// the oldest steps let go past the bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/route_editor.h"

namespace {

using route::Resolved;
using route::RouteEditor;
using route::Waypoint;

Waypoint Named(const std::string& title) {
    Waypoint waypoint;
    waypoint.title = title;
    return waypoint;
}

Resolved At(std::int32_t x) {
    Resolved resolved;
    resolved.status = route::WaypointStatus::Found;
    resolved.position = {x, 0, 0};
    return resolved;
}

// The titles in order, each with the x of its resolution, "a1 b2".
std::string State(const RouteEditor& editor) {
    std::string text;
    for (std::size_t n = 0; n < editor.Size(); ++n)
        text += (n ? " " : "") + editor.Current().waypoints[n].title +
                std::to_string(editor.Resolutions()[n].position.x) + (editor.Current().waypoints[n].done ? "!" : "");
    return text;
}

TEST(RouteEditor, UndoesAndRedoesASequenceOfEditsStateByState) {
    RouteEditor editor;
    route::Route start;
    start.waypoints = {Named("a")};
    editor.Reset(start, {At(1)});

    std::vector<std::string> states{State(editor)};
    const auto step = [&](auto edit) {
        edit();
        states.push_back(State(editor));
    };
    step([&] { editor.Insert(1, Named("b"), At(2)); });
    step([&] { editor.Insert(0, Named("c"), At(3)); });
    step([&] { editor.Insert(3, Named("d"), At(4)); });
    step([&] { editor.Move(0, 3); });  // by dragging: c to the end
    step([&] { editor.Move(2, 0); });  // up two
    Waypoint renamed = editor.Current().waypoints[1];
    renamed.title = "A";
    renamed.done = true;
    step([&] { editor.Change(1, renamed); });
    step([&] { editor.Remove(2); });
    ASSERT_EQ(states, (std::vector<std::string>{"a1", "a1 b2", "c3 a1 b2", "c3 a1 b2 d4", "a1 b2 d4 c3", "d4 a1 b2 c3",
                                                "d4 A1! b2 c3", "d4 A1! c3"}));

    // Undone to the start, each state on the way back; then redone.
    for (std::size_t n = states.size() - 1; n > 0; --n) {
        ASSERT_TRUE(editor.CanUndo());
        editor.Undo();
        EXPECT_EQ(State(editor), states[n - 1]);
    }
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.Undo());
    for (std::size_t n = 1; n < states.size(); ++n) {
        ASSERT_TRUE(editor.CanRedo());
        editor.Redo();
        EXPECT_EQ(State(editor), states[n]);
    }
    EXPECT_FALSE(editor.CanRedo());
}

TEST(RouteEditor, UndoAndRedoSayWhichWaypointTheyTouched) {
    RouteEditor editor;
    editor.Reset({}, {});
    editor.Insert(0, Named("a"), At(1));
    editor.Insert(1, Named("b"), At(2));
    editor.Move(0, 1);
    EXPECT_EQ(editor.Undo(), 0u);  // a back at the top
    EXPECT_EQ(editor.Redo(), 1u);
    editor.Remove(0);
    EXPECT_EQ(editor.Undo(), 0u);  // b put back
    EXPECT_EQ(editor.Redo(), std::nullopt);
}

TEST(RouteEditor, KnowsWhatIsUnsaved) {
    RouteEditor editor;
    editor.Reset({}, {});
    EXPECT_FALSE(editor.Unsaved());
    editor.Insert(0, Named("a"), At(1));
    EXPECT_TRUE(editor.Unsaved());
    editor.Undo();
    EXPECT_FALSE(editor.Unsaved());  // back to what was saved
    editor.Redo();
    editor.MarkSaved();
    EXPECT_FALSE(editor.Unsaved());
    editor.Insert(1, Named("b"), At(2));
    editor.Undo();
    EXPECT_FALSE(editor.Unsaved());
    // A change that does nothing is no step.
    editor.Change(0, editor.Current().waypoints[0]);
    EXPECT_FALSE(editor.Unsaved());
    editor.Move(0, 0);
    EXPECT_TRUE(editor.CanRedo());  // and the step undone can still come back

    // The saved state among steps undone and then replaced is gone for good.
    editor.Undo();  // before "a": the saved state is one step ahead
    EXPECT_TRUE(editor.Unsaved());
    editor.Insert(0, Named("c"), At(3));
    editor.Undo();
    EXPECT_EQ(State(editor), "");
    EXPECT_TRUE(editor.Unsaved());
    editor.Redo();
    EXPECT_EQ(State(editor), "c3");
    EXPECT_TRUE(editor.Unsaved());
}

TEST(RouteEditor, LetsTheOldestStepsGoPastTheBound) {
    RouteEditor editor;
    editor.Reset({}, {});
    for (std::size_t n = 0; n < route::kMostUndoSteps + 5; ++n) editor.Insert(n, Named("w"), At(0));
    std::size_t undone = 0;
    for (; editor.CanUndo(); ++undone) editor.Undo();
    EXPECT_EQ(undone, route::kMostUndoSteps);
    EXPECT_EQ(editor.Size(), 5u);
    // The saved (empty) route can no longer be reached.
    EXPECT_TRUE(editor.Unsaved());
}

}  // namespace
