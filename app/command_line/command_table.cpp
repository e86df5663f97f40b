/*
 * Builds the one table of tr4scope's commands, each row made by MakeCommand from an option name,
 * its help forms, and its declare, check and run functions. MakeCommand's template ties the
 * check's Options type to the run's, so a row whose check and run disagree does not compile. The
 * rows' order is the order --help lists them, and the viewer's row, with an empty name, comes
 * first. --export-pages and --export-sounds each declare their own options but share
 * CheckFolderExportOptions.
 */
#include "app/command_line/command_table.h"

#include "app/command_line/check_command.h"
#include "app/command_line/compare_command.h"
#include "app/command_line/export_command.h"
#include "app/command_line/export_pages_command.h"
#include "app/command_line/export_sounds_command.h"
#include "app/command_line/folder_export.h"
#include "app/command_line/info_command.h"
#include "app/command_line/list_command.h"
#include "app/command_line/pick_command.h"
#include "app/command_line/render_command.h"
#include "app/command_line/route_check_command.h"
#include "app/command_line/text_command.h"
#include "app/command_line/thumbnail_command.h"
#include "app/command_line/view_command.h"
#include "app/command_line/viewer_command.h"

namespace command_line {

// The table is a function-local static, built on the first call; C++ makes that first
// initialization happen once even when threads race. It lives until the program ends, so the
// returned reference and references to its rows stay valid.
const std::vector<Command>& Commands() {
    // Each form's words are what follows the program's name, and its meaning is the text --help
    // prints beside them. The --compare row's exit codes 0, 1 and 2 are kCompareSame,
    // kCompareDifferent and kCompareTrouble. A row's name is the option that selects the command,
    // so two rows must not share one.
    static const std::vector<Command> commands{
        MakeCommand("",
                    {{"", "open the viewer window empty"},
                     {"FILE", "open the viewer window on FILE"},
                     {"--level FILE [--eye X,Y,Z --target X,Y,Z [--fov DEGREES]]",
                      "open the level view on FILE in front, the viewer window beside it; its camera at --eye, "
                      "looking at --target"}},
                    DeclareViewerOptions, CheckViewerOptions, RunViewerCommand),
        MakeCommand("--info",
                    {{"--info FILE [--names TABLE]", "print the level's contents as JSON"},
                     {"--info FILE FILE...", "the same for each file, one JSON object a line, read on every core"}},
                    DeclareInfoOptions, CheckInfoOptions, RunInfoCommand),
        MakeCommand("--list",
                    {{"--list KIND FILE [--room N] [--names TABLE]",
                      "print one kind of the level's contents as a JSON array: rooms, items, statics, triggers, "
                      "squares (needs --room), cameras, flybys, sounds, lights or ai"},
                     {"--list KIND FILE FILE... [--room N]",
                      "the same for each file, one JSON object a line, read on every core"},
                     {"--list route ROUTE FILE",
                      "print the route's waypoints as they stand in the level, each with its length along the route"}},
                    DeclareListOptions, CheckListOptions, RunListCommand),
        MakeCommand("--compare",
                    {{"--compare A.tr4 B.tr4 [--json] [--names TABLE]",
                      "print what differs between two versions of a level; exit 0 when they are the same, 1 when "
                      "they differ, 2 on trouble"},
                     {"--compare --json FILE FILE FILE...",
                      "compare each file with the one before it, one JSON object a line, on every core"}},
                    DeclareCompareOptions, CheckCompareOptions, RunCompareCommand),
        MakeCommand("--check",
                    {{"--check FILE... [--json]",
                      "say every problem of each level, an error or a warning; exit 1 when there is an error"}},
                    DeclareCheckOptions, CheckCheckOptions, RunCheckCommand),
        MakeCommand(
            "--text",
            {{"--text FILE [--names TABLE]", "print the level as stable lines of text, for git's textconv and diff"}},
            DeclareTextOptions, CheckTextOptions, RunTextCommand),
        MakeCommand("--render",
                    {{"--render FILE (--moveable N | --static N) --out PICTURE.png "
                      "[--camera rotY,rotX,zoom,panX,panY] [--16bit]",
                      "draw one object of the level into a PNG"}},
                    DeclareRenderOptions, CheckRenderOptions, RunRenderCommand),
        MakeCommand("--view",
                    {{"--view FILE --level --out PICTURE.png [--size WxH] [--eye X,Y,Z --target X,Y,Z] "
                      "[--fov DEGREES] [--draw-all] [--16bit] [--route ROUTE]",
                      "draw the whole level into a PNG, as the level view shows it (with a route over it)"},
                     {"--view FILE (--moveable N [--animation A] [--tick T] | --static N) --out PICTURE.png "
                      "[--size WxH] [--eye X,Y,Z --target X,Y,Z] [--fov DEGREES] [--16bit]",
                      "draw one object alone into a PNG, a moveable posed at a tick of an animation"},
                     {"--view FILE --level --flyby N --out VIDEO.mp4|VIDEO.webm|DIR/ [--size WxH] [--fps F] [--16bit]",
                      "a video of a flyby sequence played through (DIR/: PNG frames)"},
                     {"--view FILE --moveable N [--animation A] --out VIDEO.mp4|VIDEO.webm|DIR/ [--size WxH] "
                      "[--fps F] [--turn DEGREES_PER_SECOND] [--16bit]",
                      "a video of one moveable playing an animation, optionally turning"}},
                    DeclareViewOptions, CheckViewOptions, RunViewCommand),
        MakeCommand("--route-check",
                    {{"--route-check ROUTE FILE",
                      "print as JSON what became of each of the route's waypoints in the level (found, moved or "
                      "missing); exit 1 when one is missing, 2 on trouble"}},
                    DeclareRouteCheckOptions, CheckRouteCheckOptions, RunRouteCheckCommand),
        MakeCommand("--pick",
                    {{"--pick FILE [--level] --at X,Y [--size WxH] [--eye X,Y,Z --target X,Y,Z] [--fov DEGREES] "
                      "[--draw-all]",
                      "print as JSON what --view FILE --level draws at pixel X,Y"}},
                    DeclarePickOptions, CheckPickOptions, RunPickCommand),
        MakeCommand(
            "--thumbnail",
            {{"--thumbnail [-s SIZE] INPUT OUTPUT.png", "draw a square thumbnail of the level, for file managers"}},
            DeclareThumbnailOptions, CheckThumbnailOptions, RunThumbnailCommand),
        MakeCommand("--export",
                    {{"--export FILE (--level | --moveable N | --static N) --out MODEL.glb [--names TABLE]",
                      "write the level or one object as glTF: MODEL.glb, or MODEL.gltf with its .bin and pages "
                      "beside it"}},
                    DeclareExportOptions, CheckExportOptions, RunExportCommand),
        MakeCommand("--export-pages",
                    {{"--export-pages FILE --out DIR",
                      "write every texture page as a PNG (page_NNN.png, page16_NNN.png) into DIR"}},
                    DeclareExportPagesOptions, CheckFolderExportOptions, RunExportPagesCommand),
        MakeCommand("--export-sounds",
                    {{"--export-sounds FILE --out DIR", "write every sound sample as sample_NNN.wav into DIR"}},
                    DeclareExportSoundsOptions, CheckFolderExportOptions, RunExportSoundsCommand),
    };
    // Callers get the same vector on every call and must not expect a copy.
    return commands;
}

}  // namespace command_line
