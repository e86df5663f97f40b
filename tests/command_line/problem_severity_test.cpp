// The severity --check gives a problem line: its kind decides, with the
// count and first case after it; what is not known to be harmless is an
// error.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line/problem_severity.h"
#include "world/world_problems.h"
#include "world_render/world_layout.h"

namespace {

using command_line::Severity;
using command_line::SeverityOf;

TEST(ProblemSeverity, BrokenReferencesAndLostDataAreErrorsOddThingsWarnings) {
    const struct {
        std::string line;
        Severity severity;
    } cases[] = {
        {std::string(world::problem::kItemRoomMissing) + " (item 5: room 1 of 1)", Severity::Error},
        {std::string(world::problem::kTriggerItemMissing) + " (3 times; first: room 0 (1, 2): item 900)",
         Severity::Error},
        {std::string(world::problem::kItemsPastLimit), Severity::Error},
        {"The file is shorter than its header and chunks claim: it ends at byte 5475.", Severity::Error},
        {std::string(world::problem::kTriggerKindUnknown) + " (room 0 (1, 1): kind 20)", Severity::Warning},
        {std::string(world_render::problem::kBufferFull) + " (room 7)", Severity::Warning},
        // A kind's words at the start decide, not words found later.
        {"Room face refers to a vertex: " + std::string(world::problem::kTriggerKindUnknown), Severity::Error},
    };
    for (const auto& c : cases) EXPECT_EQ(SeverityOf(c.line), c.severity) << c.line;
}

}  // namespace
