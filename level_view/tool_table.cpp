/*
 * Builds the level view's tools, each a LevelTool subclass made from the one ToolHost, and returns
 * them as owned pointers. Row keeps each tool to one line: it makes the tool and appends it, so
 * the vector's order is exactly the order of the calls below. That order is the table's meaning,
 * so it is part of how the window behaves.
 */
#include "tool_table.h"

#include "tools/object_names_tool.h"
#include "tools/alternate_groups_tool.h"
#include "tools/camera_tool.h"
#include "tools/close_tool.h"
#include "tools/compare_tool.h"
#include "tools/copy_view_tool.h"
#include "tools/display_switches.h"
#include "tools/export_tool.h"
#include "tools/field_of_view_tool.h"
#include "tools/flyby_player_tool.h"
#include "tools/item_animation_tool.h"
#include "tools/key_help_tool.h"
#include "tools/lists_tool.h"
#include "tools/look_through_tool.h"
#include "tools/markers_tool.h"
#include "tools/measure_tool.h"
#include "tools/object_mode_tool.h"
#include "tools/open_level_tool.h"
#include "tools/openings_tool.h"
#include "tools/pages_tool.h"
#include "tools/problems_tool.h"
#include "tools/room_focus_tool.h"
#include "tools/room_map_tool.h"
#include "tools/route_tool.h"
#include "tools/save_picture_tool.h"
#include "tools/save_video_tool.h"
#include "tools/selection_tool.h"
#include "tools/sounds_tool.h"
#include "tools/square_kinds_tool.h"
#include "tools/square_tool.h"
#include "tools/trigger_lines_tool.h"

namespace level_view {

namespace {

// Tool must derive from LevelTool and be constructible from a ToolHost&. make_unique leaves the
// vector as the only owner, so the tools live exactly as long as the returned vector.
template <class Tool>
void Row(std::vector<std::unique_ptr<LevelTool>>& tools, ToolHost& host) {
    tools.push_back(std::make_unique<Tool>(host));
}

}  // namespace

std::vector<std::unique_ptr<LevelTool>> MakeLevelTools(ToolHost& host) {
    std::vector<std::unique_ptr<LevelTool>> tools;
    // A row's place here is its index in the returned vector: moving a row moves its menu entries
    // and its key help, and changes which neighbours see keys and clicks before it.
    Row<OpenLevelTool>(tools, host);
    Row<ExportTool>(tools, host);
    Row<SaveVideoTool>(tools, host);
    Row<DisplaySwitches>(tools, host);
    Row<ItemAnimationTool>(tools, host);
    Row<CameraTool>(tools, host);
    Row<SelectionTool>(tools, host);
    Row<ListsTool>(tools, host);
    Row<RoomFocusTool>(tools, host);
    Row<OpeningsTool>(tools, host);
    Row<TriggerLinesTool>(tools, host);
    Row<MarkersTool>(tools, host);
    Row<LookThroughTool>(tools, host);
    Row<FlybyPlayerTool>(tools, host);
    Row<SquareKindsTool>(tools, host);
    Row<SquareTool>(tools, host);
    Row<RoomMapTool>(tools, host);
    Row<MeasureTool>(tools, host);
    Row<RouteTool>(tools, host);
    Row<CompareTool>(tools, host);
    Row<CopyViewTool>(tools, host);
    Row<ObjectModeTool>(tools, host);
    Row<KeyHelpTool>(tools, host);
    Row<FieldOfViewTool>(tools, host);
    Row<SavePictureTool>(tools, host);
    Row<PagesTool>(tools, host);
    Row<SoundsTool>(tools, host);
    Row<ProblemsTool>(tools, host);
    Row<AlternateGroupsTool>(tools, host);
    Row<ObjectNamesTool>(tools, host);
    Row<CloseTool>(tools, host);
    return tools;
}

}  // namespace level_view
