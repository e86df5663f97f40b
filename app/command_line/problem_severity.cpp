#include "app/command_line/problem_severity.h"

#include <array>

#include "level/mesh_problem_kinds.h"
#include "objects/model_problem_kinds.h"
#include "world/world_problems.h"
#include "world_render/world_layout.h"

namespace command_line {

namespace {

// Odd but harmless: the level is whole and means what it says, or the
// limit met is this viewer's, not the level's.
constexpr std::array kWarnings{
    world::problem::kTriggerKindUnknown,
    world::problem::kTriggerActionUnknown,
    world::problem::kSquareLeadsIntoItself,
    world::problem::kMeshLightingShort,
    world::problem::kSamplesShort,
    world::problem::kItemMoveableMissing,
    world::problem::kAnimationBudgetSpent,
    world::problem::kPoseBudgetSpent,
    world::problem::kTriggersPastLimit,
    world::problem::kAnimationRangeShared,
    model_problem::kTex32PartialPage,
    model_problem::kTex16Short,
    model_problem::kMeshTreeBadFlags,
    model_problem::kPageNotMade,
    world_render::problem::kPlacedBudgetSpent,
    world_render::problem::kPagesPastLimit,
    world_render::problem::kBufferFull,
};

}  // namespace

Severity SeverityOf(std::string_view problemLine) {
    for (std::string_view kind : kWarnings)
        if (problemLine.substr(0, kind.size()) == kind) return Severity::Warning;
    return Severity::Error;
}

}  // namespace command_line
