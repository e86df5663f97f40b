// The problem list the reader and the object model share: the reader's
// messages stand as given, the object model's kinds are grouped.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "problem_list.h"

namespace {

constexpr std::string_view kFaceMissing = "Face refers to a vertex its mesh does not have: face left out";

TEST(ProblemList, MessagesStandAsGivenAndKindsAreGroupedInOrderOfArrival) {
    ProblemList problems;
    EXPECT_TRUE(problems.empty());
    int described = 0;
    const auto face = [&](int index) {
        return [&described, index] {
            ++described;
            return "face " + std::to_string(index);
        };
    };
    problems.Add("The file is shorter than its header and chunks claim.");
    problems.Add(kFaceMissing, face(4));
    problems.Add("The file is shorter than its header and chunks claim.");
    problems.Add(kFaceMissing, face(7));
    problems.Add(kFaceMissing, face(9));
    problems.Add("Mesh tree entry has unknown flags", face(1));

    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{
                                    "The file is shorter than its header and chunks claim.",
                                    std::string(kFaceMissing) + " (3 times; first: face 4)",
                                    "The file is shorter than its header and chunks claim.",
                                    "Mesh tree entry has unknown flags (face 1)",
                                }));
    EXPECT_EQ(described, 2) << "only the first case of a kind is described";
    EXPECT_EQ(problems.Count(kFaceMissing), 3u);
    EXPECT_EQ(problems.Count("The file is shorter than its header and chunks claim."), 2u);
    EXPECT_EQ(problems.Count("Static mesh does not exist in the level: nothing drawn"), 0u);

    problems.Clear();
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(problems.Lines().empty());
}

// A kind is known by its text as well as by the constant's address.
TEST(ProblemList, AKindGivenAsAnEqualTextJoinsItsGroup) {
    ProblemList problems;
    const std::string copy(kFaceMissing);
    problems.Add(kFaceMissing, [] { return std::string("face 1"); });
    problems.Add(std::string_view(copy), [] { return std::string("face 2"); });
    EXPECT_EQ(problems.Lines(), (std::vector<std::string>{std::string(kFaceMissing) + " (2 times; first: face 1)"}));
}

// Lists kept apart (one per batch of work) and joined in order read as
// one list that met every problem in turn.
TEST(ProblemList, AppendedListsReadAsOneListThatMetEveryProblemInOrder) {
    const auto face = [](int index) { return [index] { return "face " + std::to_string(index); }; };
    ProblemList whole, first, second;
    for (ProblemList* list : {&whole, &first}) {
        list->Add(kFaceMissing, face(1));
        list->Add("A message.");
    }
    for (ProblemList* list : {&whole, &second}) {
        list->Add("Mesh tree entry has unknown flags", face(2));
        list->Add(kFaceMissing, face(3));
        list->Add("A message.");
    }
    ProblemList joined;
    joined.Append(first);
    joined.Append(second);
    EXPECT_EQ(joined.Lines(), whole.Lines());
    EXPECT_EQ(joined.Count(kFaceMissing), 2u);
    joined.Append(joined);
    EXPECT_EQ(joined.Count(kFaceMissing), 4u);
}

// The list of a caller that shows nothing: whatever is added, appended or
// copied into it, it and its copies stay empty, and no description is made.
TEST(ProblemList, TheDiscardedListKeepsNothing) {
    ProblemList& discarded = ProblemList::Discarded();
    bool described = false;
    discarded.Add(kFaceMissing, [&] {
        described = true;
        return std::string("face 1");
    });
    discarded.Add("A message.");
    ProblemList found;
    found.Add("Another message.");
    discarded.Append(found);
    discarded.AppendUnlisted(found);
    EXPECT_FALSE(described);
    EXPECT_TRUE(discarded.empty());
    EXPECT_FALSE(discarded.Keeps());
    EXPECT_TRUE(found.Keeps());

    ProblemList copy = discarded;
    copy.Add("A message.");
    EXPECT_TRUE(copy.empty());
    // A list that keeps takes what the discarded one did not keep: nothing.
    found.Append(discarded);
    EXPECT_EQ(found.Lines(), std::vector<std::string>{"Another message."});
}

}  // namespace
