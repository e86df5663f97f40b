// What the window sends the toolkit of a file's text: bounded, cut at a
// character, and saying how much was left out.
#include <gtest/gtest.h>

#include <string>

#include "level_view/shown_text.h"

namespace {

using level_view::ShownList;
using level_view::ShownText;

TEST(ShownText, CutsLongTextAtACharacterWithAnEllipsis) {
    EXPECT_EQ(ShownText("short", 10), "short");
    EXPECT_EQ(ShownText("0123456789", 10), "0123456789") << "a text that fits is kept whole";
    EXPECT_EQ(ShownText("0123456789abc", 10), "0123456\u2026");
    // A two-byte character across the cut is left out whole, never split.
    EXPECT_EQ(ShownText("0123\u00d7\u00d7\u00d7\u00d7", 9), "0123\u00d7\u2026");
    EXPECT_EQ(ShownText("0123\u00d7\u00d7\u00d7\u00d7", 8), "0123\u2026");
    EXPECT_EQ(ShownText(std::string(100000, 'x')).size(), level_view::kMostShownBytes);
}

TEST(ShownText, CountsAreGroupedByThousands) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {19990, "19,990"}, {1234567, "1,234,567"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(level_view::GroupedCount(count), text);
}

TEST(ShownList, KeepsTheFirstItemsAndCountsTheRest) {
    ShownList few;
    for (int i = 0; i < 3; ++i) few.Add("item " + std::to_string(i));
    EXPECT_EQ(few.Text(), "item 0, item 1, item 2");

    // By the number of items.
    ShownList many(", ", 2);
    std::size_t added = 0;
    for (; added < 20000 && !many.Full(); ++added) many.Add("item " + std::to_string(added + 3));
    EXPECT_EQ(added, 2u) << "a caller stops making text once the list is full";
    many.Skip(20000 - added);
    EXPECT_EQ(many.Text(), "item 3, item 4, \u2026 and 19,998 more");

    // By bytes: an item that would pass the bound is counted, not cut.
    ShownList bytes(" ", 100, 12);
    for (const char* item : {"aaaa", "bbbb", "cccc", "dddd"}) bytes.Add(item);
    EXPECT_EQ(bytes.Text(), "aaaa bbbb \u2026 and 2 more");

    // One item longer than the bound is shown cut rather than not at all.
    ShownList one(", ", 10, 8);
    one.Add("0123456789");
    one.Add("more");
    EXPECT_EQ(one.Text(), "01234\u2026, \u2026 and 1 more");

    ShownList none;
    EXPECT_TRUE(none.Empty());
    none.Skip(5);
    EXPECT_FALSE(none.Empty());
    EXPECT_EQ(none.Text(), "\u2026 and 5 more");
}

}  // namespace
