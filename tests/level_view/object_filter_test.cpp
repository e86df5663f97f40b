// What the object list's filter keeps.
#include <gtest/gtest.h>

#include "level_view/object_filter.h"
#include "level_view/object_panel.h"

namespace {

TEST(ObjectFilter, KeepsRowsHoldingEveryWordWithoutCase) {
    // Fields are kind, index, id, mesh count and animation count. A static summary gives only
    // three, and its row stops after the id.
    const std::string moveable = level_view::DescribeObject({world::ObjectSummary::Kind::Moveable, 12, 355, 3, 1});
    const std::string statics = level_view::DescribeObject({world::ObjectSummary::Kind::Static, 4, 50, 1});
    EXPECT_EQ(moveable, "Moveable 12 \u00b7 id 355 \u00b7 3 meshes \u00b7 1 animation");
    EXPECT_EQ(statics, "Static mesh 4 \u00b7 id 50");
    const struct {
        const char* filter;
        bool moveable, statics;
    } cases[] = {
        {"", true, true},       {"355", true, false},         {"STATIC", false, true},
        {"id 50", false, true}, {"moveable 4", false, false}, {"  mesh   12 ", true, false},
    };
    // Words are matched without regard to case and extra spaces are ignored. Each word must
    // appear: "moveable 4" fails both rows, since the moveable row has no 4 and the static row has
    // no "moveable".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(level_view::MatchesFilter(moveable, c.filter), c.moveable);
        EXPECT_EQ(level_view::MatchesFilter(statics, c.filter), c.statics);
    }
}

// A moveable's id is an object type: named in its row, and found by its name.
TEST(ObjectFilter, MoveableRowsNameTheirTypes) {
    const world::ObjectTypeNames names = world::ObjectTypeNames::BuiltIn();
    const std::string lara = level_view::DescribeObject({world::ObjectSummary::Kind::Moveable, 2, 0, 3, 1}, &names);
    const std::string statics = level_view::DescribeObject({world::ObjectSummary::Kind::Static, 0, 0, 1}, &names);
    EXPECT_EQ(lara, "Moveable 2 \u00b7 id 0 LARA \u00b7 3 meshes \u00b7 1 animation");
    // The static's id 0 is not looked up, so LARA is absent and the filter "lara" misses it.
    EXPECT_EQ(statics, "Static mesh 0 \u00b7 id 0") << "a static mesh's id is no object type";
    EXPECT_TRUE(level_view::MatchesFilter(lara, "lara"));
    EXPECT_FALSE(level_view::MatchesFilter(statics, "lara"));
}

}  // namespace
