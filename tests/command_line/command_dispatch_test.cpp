/*
 * Tests the tr4scope command-line front end: choosing a command from the arguments, reading its
 * options, and the message and exit code for bad arguments. Parse runs the whole ParseCommandLine
 * with captured streams, as the program would, while Choose and ParseAs repeat its steps by hand
 * (SplitCommandWords, ChooseCommand, ParseCommandWords, then the command's own Check function) so
 * a test can read the typed options. The help test ties the command table's forms to the options
 * each command declares.
 */
#include "app/command_line/command_dispatch.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_line/command_table.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/info_command.h"
#include "app/command_line/pick_command.h"
#include "app/command_line/render_command.h"
#include "app/command_line/thumbnail_command.h"
#include "app/command_line/view_command.h"
#include "app/command_line/viewer_command.h"
#include "world_render/view_camera.h"

namespace {

// Holds what one full parse returned together with everything it wrote to standard output and
// standard error.
struct ParseRun {
    command_line::ParsedCommandLine parsed;
    std::string out;
    std::string err;
};

// Puts the program name in front as argv[0]; the returned pointers point into args, so they stay
// valid only while args lives and is not changed again.
std::vector<const char*> Argv(std::vector<std::string>& args) {
    args.insert(args.begin(), "tr4scope");
    std::vector<const char*> argv;
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    return argv;
}

// args is taken by value and lives until the function returns, which keeps argv's pointers valid
// through ParseCommandLine; out and err are captured so tests can check that errors go to err
// alone.
ParseRun Parse(std::vector<std::string> args) {
    const std::vector<const char*> argv = Argv(args);
    std::ostringstream out;
    std::ostringstream err;
    ParseRun run;
    run.parsed = command_line::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Splits the arguments into the words the command table works on, without choosing or checking a
// command.
command_line::CommandWords Words(std::vector<std::string> args) {
    const std::vector<const char*> argv = Argv(args);
    return command_line::SplitCommandWords(static_cast<int>(argv.size()), argv.data());
}

// The command `args` choose: "" for the viewer.
std::string Choose(std::vector<std::string> args) {
    // A failed choice turns into "(none: ...)" so a test comparing names also shows why no command
    // was chosen.
    const base::Result<const command_line::Command*> command = command_line::ChooseCommand(Words(std::move(args)));
    return command ? (*command)->name : "(none: " + command.error() + ")";
}

// The options the command `args` choose takes from them, as `check` (that
// command's own) checks them.
template <class Options>
base::Result<Options> ParseAs(base::Result<Options> (*check)(const command_line::OptionParser&),
                              std::vector<std::string> args) {
    // Repeats the dispatch steps: choose the command, let its declared options take the words,
    // then run check on them; a failure at any step comes back as a failed Result carrying that
    // step's message.
    const command_line::CommandWords words = Words(std::move(args));
    const base::Result<const command_line::Command*> command = command_line::ChooseCommand(words);
    if (!command) return base::Result<Options>::Failure(command.error());
    command_line::OptionParser parser((*command)->name);
    // An error here means the words do not fit the command's options; without one, parser holds
    // the values check reads.
    if (const auto error = command_line::ParseCommandWords(**command, parser, words))
        return base::Result<Options>::Failure(*error);
    return check(parser);
}

TEST(ParseCommandLine, ChoosesTheModeAndItsValues) {
    // With no arguments the viewer is chosen and its file stays empty.
    EXPECT_EQ(Choose({}), "");
    const auto none = ParseAs(command_line::CheckViewerOptions, {});
    ASSERT_TRUE(none) << none.error();
    EXPECT_TRUE(none->file.empty());

    EXPECT_EQ(Choose({"level.tr4"}), "");
    const auto file = ParseAs(command_line::CheckViewerOptions, {"level.tr4"});
    ASSERT_TRUE(file) << file.error();
    EXPECT_EQ(file->file, "level.tr4");
    // A bare file opens the viewer without the level view in front; only --level sets that.
    EXPECT_FALSE(file->levelViewInFront);

    // --level FILE: the viewer on FILE with the level view in front, the
    // file before or after the flag, or after "--".
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--level", "level.tr4"}, std::vector<std::string>{"level.tr4", "--level"},
          std::vector<std::string>{"--level", "--", "level.tr4"}}) {
        // Each of the three orders must give the same viewer, file and level view in front.
        EXPECT_EQ(Choose(args), "");
        const auto level = ParseAs(command_line::CheckViewerOptions, args);
        ASSERT_TRUE(level) << level.error();
        EXPECT_EQ(level->file, "level.tr4");
        EXPECT_TRUE(level->levelViewInFront);
    }

    // A command's name is its flag, so --info is chosen by that word.
    EXPECT_EQ(Choose({"--info", "level.tr4"}), "--info");
    const auto info = ParseAs(command_line::CheckInfoOptions, {"--info", "level.tr4"});
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->files, std::vector<std::string>{"level.tr4"});
    // Several levels, in the order given, after "--" too.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--info", "a.tr4", "b.tr4", "c.tr4"},
                                                 std::vector<std::string>{"--info", "a.tr4", "--", "b.tr4", "c.tr4"},
                                                 std::vector<std::string>{"--info", "--", "a.tr4", "b.tr4", "c.tr4"}}) {
        const auto several = ParseAs(command_line::CheckInfoOptions, args);
        ASSERT_TRUE(several) << several.error();
        // args[2] tells which of the three orderings failed.
        EXPECT_EQ(several->files, (std::vector<std::string>{"a.tr4", "b.tr4", "c.tr4"})) << args[2];
    }

    // The camera values are truncated as ParseCameraArgument does: -1.5 becomes rotX -1 and 4.8
    // becomes zoom 4.
    const std::vector<std::string> renderArgs{
        "--render", "l.tr4", "--static", "3", "--out", "p.png", "--camera", "1200,-1.5,4.8,-24,0", "--16bit"};
    EXPECT_EQ(Choose(renderArgs), "--render");
    const auto render = ParseAs(command_line::CheckRenderOptions, renderArgs);
    ASSERT_TRUE(render) << render.error();
    const command_line::RenderOptions& c = *render;
    EXPECT_EQ(c.file, "l.tr4");
    EXPECT_EQ(c.object.kind, world::LevelPart::Kind::Static);
    EXPECT_EQ(c.object.index, 3);
    EXPECT_EQ(c.outPath, "p.png");
    EXPECT_TRUE(c.sixteenBit);
    EXPECT_EQ(c.camera.rotY, 1200);
    EXPECT_EQ(c.camera.rotX, -1);
    EXPECT_EQ(c.camera.zoom, 4);
    EXPECT_EQ(c.camera.panX, -24);

    // Without --camera the render camera has zoom 6 and rotY 0, and without --16bit sixteenBit
    // stays false.
    const auto defaults =
        ParseAs(command_line::CheckRenderOptions, {"--render", "l.tr4", "--moveable", "0", "--out", "p.png"});
    ASSERT_TRUE(defaults) << defaults.error();
    EXPECT_EQ(defaults->object.kind, world::LevelPart::Kind::Moveable);
    EXPECT_FALSE(defaults->sixteenBit);
    EXPECT_EQ(defaults->camera.zoom, 6);
    EXPECT_EQ(defaults->camera.rotY, 0);

    // -s 1024 sets the thumbnail side; without it the side is 256, as the last check here shows.
    EXPECT_EQ(Choose({"--thumbnail", "in.tr4", "-s", "1024", "out.png"}), "--thumbnail");
    const auto thumbnail =
        ParseAs(command_line::CheckThumbnailOptions, {"--thumbnail", "in.tr4", "-s", "1024", "out.png"});
    ASSERT_TRUE(thumbnail) << thumbnail.error();
    EXPECT_EQ(thumbnail->file, "in.tr4");
    EXPECT_EQ(thumbnail->outPath, "out.png");
    EXPECT_EQ(thumbnail->side, 1024);
    EXPECT_EQ(ParseAs(command_line::CheckThumbnailOptions, {"--thumbnail", "in.tr4", "out.png"})->side, 256);

    // A negative index is a value to check against the level, not an option.
    const auto negative =
        ParseAs(command_line::CheckRenderOptions, {"--render", "l.tr4", "--moveable", "-1", "--out", "p.png"});
    ASSERT_TRUE(negative) << negative.error();
    EXPECT_EQ(negative->object.index, -1);
}

// Only --level and --out given: a 1024 by 768 picture at 60 degrees, no eye or target placement
// and no 16-bit output.
TEST(ParseCommandLine, ViewTakesTheLevelThePictureAndTheCamera) {
    EXPECT_EQ(Choose({"--view", "l.tr4", "--level", "--out", "p.png"}), "--view");
    const auto defaults = ParseAs(command_line::CheckViewOptions, {"--view", "l.tr4", "--level", "--out", "p.png"});
    ASSERT_TRUE(defaults) << defaults.error();
    const command_line::ViewOptions& d = *defaults;
    EXPECT_EQ(d.file, "l.tr4");
    EXPECT_EQ(d.outPath, "p.png");
    EXPECT_EQ(d.picture.size.width, 1024);
    EXPECT_EQ(d.picture.size.height, 768);
    EXPECT_FLOAT_EQ(d.picture.fovDegrees, 60.0f);
    EXPECT_FALSE(d.picture.placement);
    EXPECT_FALSE(d.sixteenBit);

    // --size is WIDTHxHEIGHT and --eye and --target are three comma-separated floats each,
    // exponents allowed, so "3e3" gives 3000.
    const auto all = ParseAs(command_line::CheckViewOptions,
                             {"--view", "l.tr4", "--level", "--out", "p.png", "--size", "320x200", "--eye",
                              "1,-2.5,3e3", "--target", "-4,5,6", "--fov", "72.5", "--16bit"});
    ASSERT_TRUE(all) << all.error();
    const command_line::ViewOptions& a = *all;
    EXPECT_EQ(a.picture.size.width, 320);
    EXPECT_EQ(a.picture.size.height, 200);
    ASSERT_TRUE(a.picture.placement);
    EXPECT_EQ(a.picture.placement->eye, (std::array<float, 3>{1.0f, -2.5f, 3000.0f}));
    EXPECT_EQ(a.picture.placement->target, (std::array<float, 3>{-4.0f, 5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(a.picture.fovDegrees, 72.5f);
    EXPECT_TRUE(a.sixteenBit);
}

// --pick takes --view's picture options and the pixel inside that picture.
TEST(ParseCommandLine, PickTakesThePixelAndThePictureItLiesIn) {
    // 319,199 is the last pixel of a 320 by 200 picture, so --at is checked against the --size
    // given with it, not the default 1024 by 768.
    const std::vector<std::string> args{"--pick", "l.tr4", "--level",  "--at",  "319,199", "--size", "320x200",
                                        "--eye",  "1,2,3", "--target", "4,5,6", "--fov",   "45"};
    EXPECT_EQ(Choose(args), "--pick");
    const auto run = ParseAs(command_line::CheckPickOptions, args);
    ASSERT_TRUE(run) << run.error();
    const command_line::PickOptions& c = *run;
    EXPECT_EQ(c.file, "l.tr4");
    EXPECT_EQ(c.at.x, 319);
    EXPECT_EQ(c.at.y, 199);
    EXPECT_EQ(c.picture.size.width, 320);
    ASSERT_TRUE(c.picture.placement);
    EXPECT_EQ(c.picture.placement->target, (std::array<float, 3>{4.0f, 5.0f, 6.0f}));
    EXPECT_FLOAT_EQ(c.picture.fovDegrees, 45.0f);
}

// --animation and --tick go with --moveable; a static takes neither and keeps both at 0.
TEST(ParseCommandLine, ViewTakesOneObjectAloneAndItsPose) {
    const auto moveable = ParseAs(command_line::CheckViewOptions, {"--view", "l.tr4", "--moveable", "3", "--animation",
                                                                   "2", "--tick", "17", "--out", "p.png"});
    ASSERT_TRUE(moveable) << moveable.error();
    const command_line::ViewOptions& m = *moveable;
    ASSERT_TRUE(m.object);
    EXPECT_EQ(m.object->kind, world::LevelPart::Kind::Moveable);
    EXPECT_EQ(m.object->index, 3);
    EXPECT_EQ(m.animation, 2);
    EXPECT_EQ(m.tick, 17);

    const auto still = ParseAs(command_line::CheckViewOptions,
                               {"--view", "l.tr4", "--static", "4", "--out", "p.png", "--size", "64x48"});
    ASSERT_TRUE(still) << still.error();
    const command_line::ViewOptions& s = *still;
    ASSERT_TRUE(s.object);
    EXPECT_EQ(s.object->kind, world::LevelPart::Kind::Static);
    EXPECT_EQ(s.object->index, 4);
    EXPECT_EQ(s.animation, 0);
    EXPECT_EQ(s.tick, 0);
    EXPECT_EQ(s.picture.size.width, 64);

    // --level names no single object, so object stays empty.
    EXPECT_FALSE(ParseAs(command_line::CheckViewOptions, {"--view", "l.tr4", "--level", "--out", "p.png"})->object);
}

TEST(ParseCommandLine, HelpAndVersionStopWithSuccess) {
    // Each of these ends the run with exit code 0 and writes its text to standard output.
    for (const char* flag : {"--help", "-h", "--version"}) {
        ParseRun run = Parse({flag});
        EXPECT_FALSE(run.parsed.run) << flag;
        EXPECT_EQ(run.parsed.exitCode, 0) << flag;
        EXPECT_NE(run.out.find("tr4scope"), std::string::npos) << flag;
    }
    EXPECT_NE(Parse({"--help"}).out.find("--render"), std::string::npos);
    // The version line is exactly "tr4scope ", TR4SCOPE_VERSION and a newline.
    EXPECT_EQ(Parse({"--version"}).out, std::string("tr4scope ") + TR4SCOPE_VERSION + "\n");
}

TEST(ParseCommandLine, BadArgumentsExitWith2AndSayWhy) {
    // Each case gives arguments and text the error must contain; mentions is searched as a
    // substring, so it can be a flag or a whole phrase.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--info"}, "--info"},
        {{"--render", "l.tr4", "--out", "p.png"}, "--moveable"},
        {{"--render", "l.tr4", "--moveable", "1"}, "--out"},
        {{"--render", "l.tr4", "--moveable", "1", "--static", "2", "--out", "p.png"}, "--static"},
        {{"--moveable", "1"}, "--render"},
        {{"--info", "a.tr4", "--16bit"}, "--render"},
        {{"--info", "a.tr4", "--render", "b.tr4"}, "--render"},
        {{"a.tr4", "--info", "b.tr4"}, "--info"},
        {{"a.tr4", "b.tr4"}, "b.tr4"},
        {{"--render", "l.tr4", "--moveable", "x", "--out", "p.png"}, "x"},
        {{"--render", "l.tr4", "--moveable", "99999999999999999999", "--out", "p.png"}, "99999999999999999999"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--camera", "1,2,3"}, "--camera"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--camera", "0,0,nan,0,0"}, "zoom"},
        {{"--bogus"}, "--bogus"},
        {{"--view", "l.tr4", "--out", "p.png"}, "--level"},
        {{"--view", "l.tr4", "--level"}, "--out"},
        {{"--level"}, "--view"},
        {{"--level"}, "--level needs the level FILE"},
        {{"--level", "a.tr4", "b.tr4"}, "one too many"},
        {{"--info", "a.tr4", "--level"}, "--level requires the viewer, --view"},
        {{"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--size", "8x8"}, "--view"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--moveable", "1"}, "--moveable"},
        {{"--view", "l.tr4", "--moveable", "1", "--static", "2", "--out", "p.png"}, "--static"},
        {{"--view", "l.tr4", "--moveable", "x", "--out", "p.png"}, "x"},
        {{"--view", "l.tr4", "--moveable", "1", "--animation", "1.5", "--out", "p.png"}, "--animation"},
        {{"--view", "l.tr4", "--moveable", "1", "--tick", "ten", "--out", "p.png"}, "--tick"},
        {{"--view", "l.tr4", "--static", "1", "--tick", "3", "--out", "p.png"}, "--moveable"},
        {{"--view", "l.tr4", "--level", "--animation", "1", "--out", "p.png"}, "--moveable"},
        {{"--render", "l.tr4", "--moveable", "1", "--animation", "1", "--out", "p.png"}, "--view"},
        {{"--view", "l.tr4", "--render", "l.tr4"}, "--view"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "0x10"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "16385x10"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--size", "640"}, "--size"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0"}, "--target"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--target", "0,0,0"}, "--eye"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0", "--target", "0,0,1"}, "--eye"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,1", "--target", "0,inf,1"}, "--target"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "1,2,3", "--target", "1,2,3"}, "same point"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "180"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "0"}, "--fov"},
        // Numbers that become 0 or 180 as floats, or an angle too narrow to project.
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-300"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-45"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "1e-38"}, "--fov"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "179.9999999"}, "--fov"},
        // Distances that are 0 or infinite in floats.
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "1e-30,0,0"}, "looks nowhere"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "-3e38,0,0", "--target", "3e38,0,0"},
         "looks nowhere"},
        {{"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "0,2e19,2e19"},
         "looks nowhere"},
        {{"--list", "route", "walk.tr4route"}, "--list route needs ROUTE and the level FILE"},
        {{"--list", "route", "walk.tr4route", "l.tr4", "--room", "1"}, "--room does not apply to --list route"},
        {{"--view", "l.tr4", "--moveable", "1", "--out", "p.png", "--route", "walk.tr4route"}, "--level"},
        {{"--view", "l.tr4", "--level", "--flyby", "0", "--out", "v.mp4", "--route", "walk.tr4route"}, "not a video"},
        {{"--pick", "l.tr4"}, "--pick needs --at"},
        {{"--at", "1,2"}, "--pick"},
        {{"--pick", "l.tr4", "--at", "1024,0"}, "--at needs a pixel X,Y of the 1024 x 768 picture"},
        {{"--pick", "l.tr4", "--at", "1,2", "--size", "2x2"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1.5,2"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1,2,3"}, "--at"},
        {{"--pick", "l.tr4", "--at", "1,2", "--out", "p.png"}, "--out"},
        {{"--pick", "l.tr4", "--at", "1,2", "--moveable", "1"}, "--moveable"},
        {{"--pick", "l.tr4", "--at", "1,2", "--fov", "0"}, "--fov"},
        // Each names the real mistake.
        {{"--view", "--level", "--out", "p.png"}, "--view needs the level FILE"},
        {{"--render", "--moveable", "1", "--out", "p.png"}, "--render needs the level FILE"},
        {{"--render", "a.tr4", "--moveable", "1", "--out", "p.png", "--", "b.tr4"},
         "--render reads one level, but \"a.tr4\" and \"b.tr4\" are two"},
        {{"--render", "--moveable", "1", "--out", "p.png", "--", "a.tr4", "b.tr4"},
         "--render reads one level, but 2 names are given"},
        {{"a.tr4", "--info", "b.tr4"}, "\"a.tr4\" stands before --info"},
    };
    // joined only labels failures, one argument per word with a trailing space.
    for (const auto& c : cases) {
        ParseRun run = Parse(c.args);
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + ' ';
        }
        // A refused command line does not run, exits with kExitBadArguments and writes nothing to
        // standard output.
        EXPECT_FALSE(run.parsed.run) << joined;
        EXPECT_EQ(run.parsed.exitCode, command_line::kExitBadArguments) << joined;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << joined << "-> " << run.err;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

// The level of every command may come after "--", where a name that
// starts with '-' is no option; --view's may also follow its other options.
TEST(ParseCommandLine, EveryCommandTakesItsLevelAfterDoubleDash) {
    // Each case gives the arguments, the name ChooseCommand must pick ("" for the viewer) and the
    // level file the command's options must hold.
    const struct {
        std::vector<std::string> args;
        const char* command;
        const char* file;
    } cases[] = {
        {{"--info", "--", "-d.tr4"}, "--info", "-d.tr4"},
        {{"--render", "--moveable", "0", "--out", "p.png", "--", "-d.tr4"}, "--render", "-d.tr4"},
        {{"--view", "--level", "--out", "p.png", "--", "-d.tr4"}, "--view", "-d.tr4"},
        {{"--pick", "--at", "1,2", "--", "-d.tr4"}, "--pick", "-d.tr4"},
        {{"--thumbnail", "--", "-d.tr4", "o.png"}, "--thumbnail", "-d.tr4"},
        {{"--", "-d.tr4"}, "", "-d.tr4"},
        {{"--view", "--level", "d.tr4", "--out", "p.png"}, "--view", "d.tr4"},
    };
    // The level each command's options hold.
    const auto level = [](const std::string& command,
                          const std::vector<std::string>& args) -> base::Result<std::string> {
        // Turns any options Result into its file, passing a failure through with its message.
        const auto file = [](const auto& options) -> base::Result<std::string> {
            if (!options) return base::Result<std::string>::Failure(options.error());
            return options->file;
        };
        // --info holds a list of files, so the case passes only when it holds exactly one.
        if (command == "--info") {
            const auto info = ParseAs(command_line::CheckInfoOptions, args);
            if (!info) return base::Result<std::string>::Failure(info.error());
            if (info->files.size() != 1) return base::Result<std::string>::Failure("not one level");
            return info->files.front();
        }
        if (command == "--render") return file(ParseAs(command_line::CheckRenderOptions, args));
        if (command == "--view") return file(ParseAs(command_line::CheckViewOptions, args));
        if (command == "--pick") return file(ParseAs(command_line::CheckPickOptions, args));
        if (command == "--thumbnail") return file(ParseAs(command_line::CheckThumbnailOptions, args));
        // Any other name, "" for the viewer among them, reads the viewer's options.
        return file(ParseAs(command_line::CheckViewerOptions, args));
    };
    for (const auto& c : cases) {
        const std::string joined = c.args.front() + " " + c.args.back();
        // Parse runs a second time only to print its error when the first run fails.
        EXPECT_TRUE(Parse(c.args).parsed.run) << joined << " -> " << Parse(c.args).err;
        EXPECT_EQ(Choose(c.args), c.command) << joined;
        const base::Result<std::string> file = level(c.command, c.args);
        ASSERT_TRUE(file) << joined << " -> " << file.error();
        EXPECT_EQ(*file, c.file) << joined;
    }
}

// --level FILE --eye --target [--fov]: the level view starts at that
// camera, as "Copy view as command" gives it; each is refused where it
// cannot place one.
TEST(ParseCommandLine, TheLevelViewStartsAtTheCameraGiven) {
    // The viewer camera is built from eye, target and field of view: Eye recovers the eye from it,
    // focus holds the target, and fovY is in radians, so 40 degrees is about 0.698.
    const auto placed = ParseAs(command_line::CheckViewerOptions, {"--level", "l.tr4", "--eye", "1000,-2000,3000",
                                                                   "--target", "1000,-2000,7000", "--fov", "40"});
    ASSERT_TRUE(placed) << placed.error();
    ASSERT_TRUE(placed->camera);
    const world::Vec3 eye = world_render::Eye(*placed->camera);
    EXPECT_NEAR(eye.x, 1000, 0.5);
    EXPECT_NEAR(eye.y, -2000, 0.5);
    EXPECT_NEAR(eye.z, 3000, 0.5);
    EXPECT_NEAR(placed->camera->focus.z, 7000, 0.5);
    EXPECT_NEAR(placed->camera->fovY, 40 * 3.14159265 / 180, 1e-5);

    // Without --fov the field of view is kDefaultFovDegrees, also turned into radians.
    const auto defaultFov =
        ParseAs(command_line::CheckViewerOptions, {"--level", "l.tr4", "--eye", "0,0,0", "--target", "0,0,1"});
    ASSERT_TRUE(defaultFov && defaultFov->camera) << (defaultFov ? "" : defaultFov.error());
    EXPECT_NEAR(defaultFov->camera->fovY, world_render::kDefaultFovDegrees * 3.14159265 / 180, 1e-5);
    // Without --eye and --target no camera is set.
    const auto framed = ParseAs(command_line::CheckViewerOptions, {"--level", "l.tr4"});
    ASSERT_TRUE(framed) << framed.error();
    EXPECT_FALSE(framed->camera);

    // Each refusal must say what is wrong: a camera without --level, eye without target or target
    // without eye, --fov without a camera, eye equal to target, a bad number or a field of view of
    // 180.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } refused[] = {
        {{"l.tr4", "--eye", "0,0,0", "--target", "0,0,1"}, "--level"},
        {{"--level", "l.tr4", "--eye", "0,0,0"}, "--target"},
        {{"--level", "l.tr4", "--target", "0,0,1"}, "--eye"},
        {{"--level", "l.tr4", "--fov", "40"}, "--eye"},
        {{"--level", "l.tr4", "--eye", "5,5,5", "--target", "5,5,5"}, "the same point"},
        {{"--level", "l.tr4", "--eye", "0,0,x", "--target", "0,0,1"}, "--eye"},
        {{"--level", "l.tr4", "--eye", "0,0,0", "--target", "0,0,1", "--fov", "180"}, "--fov"},
    };
    for (const auto& c : refused) {
        const auto options = ParseAs(command_line::CheckViewerOptions, c.args);
        // The last argument labels which case was wrongly accepted.
        ASSERT_FALSE(options) << c.args.back();
        EXPECT_NE(options.error().find(c.says), std::string::npos) << options.error();
    }
}

// The narrowest and widest fields of view a float still draws with, and a
// camera as near its target as floats allow, are taken.
TEST(ParseCommandLine, ViewTakesTheExtremeCamerasThatStillDraw) {
    // 1e-30 and 179.9 degrees must still be taken, next to the values the bad-arguments cases
    // refuse.
    for (const char* fov : {"1e-30", "179.9"}) {
        ParseRun run = Parse({"--view", "l.tr4", "--level", "--out", "p.png", "--fov", fov});
        EXPECT_TRUE(run.parsed.run) << fov << " -> " << run.err;
    }
    // A target 1e-18 away along x must still give the camera a direction.
    ParseRun near = Parse({"--view", "l.tr4", "--level", "--out", "p.png", "--eye", "0,0,0", "--target", "1e-18,0,0"});
    EXPECT_TRUE(near.parsed.run) << near.err;
}

// Every form --help lists names only options its command takes, and every
// option a command takes shows in one of its forms: the forms of the table
// cannot drift from the options the commands declare.
TEST(HelpText, ListsEveryFormOfEveryCommandWithTheOptionsItTakes) {
    // One --help output serves every command in the table.
    const std::string help = Parse({"--help"}).out;
    for (const command_line::Command& command : command_line::Commands()) {
        // The viewer has an empty name, so failures show it as "the viewer".
        const std::string name = command.name.empty() ? "the viewer" : command.name;
        ASSERT_FALSE(command.forms.empty()) << name;
        command_line::OptionParser parser(command.name);
        // Each command declares its options into a fresh parser; Help lists their names and value
        // placeholders.
        command.declare(parser);
        std::set<std::string> declared;
        for (const command_line::OptionHelp& option : parser.Help()) {
            declared.insert(option.name);
            // An option shows as its name plus its value placeholder, if any, after two spaces and
            // before a space or a line end, so "--out" is not matched inside "--output".
            const std::string shown = option.name + (option.value.empty() ? "" : " " + option.value);
            const bool listed = help.find("  " + shown + " ") != std::string::npos ||
                                help.find("  " + shown + "\n") != std::string::npos;
            EXPECT_TRUE(listed) << name << ": " << shown;
        }
        std::set<std::string> inForms;
        for (const command_line::CommandForm& form : command.forms) {
            // Each form must appear as a usage line "  tr4scope" followed by its words; a form
            // with no words matches the bare usage line.
            EXPECT_NE(help.find("  tr4scope" + (form.words.empty() ? "" : " " + form.words)), std::string::npos)
                << name << ": " << form.words;
            // Strips brackets and parentheses from the ends of each word: "[--fov" becomes "--fov"
            // and "DEG])" becomes "DEG"; only words starting with '-' and longer than one
            // character count as options.
            std::istringstream words(form.words);
            std::string word;
            while (words >> word) {
                word.erase(0, word.find_first_not_of("[("));
                word.erase(word.find_last_not_of("])") + 1);
                if (word.size() > 1 && word[0] == '-') inForms.insert(word);
            }
        }
        // Equality both ways: a form naming an undeclared option fails, and so does a declared
        // option that no form shows.
        EXPECT_EQ(inForms, declared) << name;
    }
}

// Each argument error, whether the parser or a command's own check finds
// it, is one line "tr4scope: ..." naming the mistake and one line pointing
// to --help; nothing reaches standard output and the exit code is 2.
TEST(ParseCommandLine, EveryArgumentErrorIsSaidInOneStyle) {
    // Each case names the command it exercises, so the loop at the end can require at least one
    // case for every command in the table.
    const struct {
        const char* command;
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {"", {"a.tr4", "b.tr4"}, "one too many"},
        {"", {"--bogus"}, "--bogus"},
        {"", {"--size", "8x8"}, "--size"},
        {"--info", {"--info"}, "--info needs the level FILE"},
        {"--info", {"--info", "a.tr4", "--out", "p.png"}, "--out"},
        {"--info", {"--info", "a.tr4", "--export-pages", "b.tr4"}, "one command at a time"},
        {"--list", {"--list", "bogus", "l.tr4"}, "bogus"},
        {"--list", {"--list", "squares", "l.tr4"}, "--room"},
        {"--list", {"--list", "rooms", "l.tr4", "--room", "-1"}, "--room"},
        {"--list", {"--list"}, "--list"},
        {"--render", {"--render", "l.tr4", "--moveable", "1", "--static", "2", "--out", "p.png"}, "excludes"},
        {"--render", {"--render", "l.tr4", "--out", "p.png", "--moveable"}, "--moveable"},
        {"--render", {"--render", "l.tr4", "--moveable", "1", "--out", "p.png", "--level"}, "--level"},
        {"--view", {"--view", "l.tr4", "--level", "--out", "p.png", "--tick", "3"}, "--moveable"},
        {"--view", {"--view", "l.tr4", "--level", "--out", "p.png", "--fov", "0"}, "--fov"},
        {"--view", {"--view", "l.tr4", "--level", "--out", "p.png", "--camera", "0,0,6,0,0"}, "--camera"},
        {"--pick", {"--pick", "l.tr4"}, "--at"},
        {"--pick", {"--pick", "l.tr4", "--at", "1,2", "--eye", "1,2,3"}, "--target"},
        {"--pick", {"--pick", "l.tr4", "--at", "5000,1"}, "--at"},
        {"--thumbnail", {"--thumbnail", "in.tr4"}, "OUTPUT"},
        {"--thumbnail", {"--thumbnail", "in.tr4", "out.png", "-s", "64"}, "-s"},
        {"--thumbnail", {"--thumbnail", "in.tr4", "out.png", "--out", "x.png"}, "--out"},
        {"--export", {"--export", "l.tr4", "--out", "m.glb"}, "--level"},
        {"--export", {"--export", "l.tr4", "--level"}, "--out"},
        {"--export", {"--export", "l.tr4", "--level", "--moveable", "1", "--out", "m.glb"}, "excludes"},
        {"--export", {"--export", "l.tr4", "--static", "x", "--out", "m.glb"}, "\"x\""},
        {"--export-pages", {"--export-pages", "l.tr4"}, "--out DIR"},
        {"--export-pages", {"--export-pages", "l.tr4", "--out", "d", "--level"}, "--level"},
        {"--export-sounds", {"--export-sounds"}, "--export-sounds needs the level FILE"},
        {"--compare", {"--compare", "a.tr4"}, "--compare needs two levels"},
        {"--compare", {"--compare", "a.tr4", "b.tr4", "c.tr4"}, "with --json"},
        {"--compare", {"--compare"}, "--compare needs the level FILE"},
        {"--compare", {"--compare", "a.tr4", "b.tr4", "--out", "p.png"}, "--out"},
        {"--compare", {"a.tr4", "--compare", "b.tr4"}, "\"a.tr4\" stands before --compare"},
        {"--check", {"--check"}, "--check needs the level FILE"},
        {"--check", {"--check", "a.tr4", "--out", "p.png"}, "--out"},
        {"--text", {"--text"}, "--text needs the level FILE"},
        {"--text", {"--text", "a.tr4", "--", "b.tr4"}, "--text reads one level"},
        {"--text", {"--text", "a.tr4", "--json"}, "--json"},
        {"--export-sounds", {"--export-sounds", "l.tr4", "--out"}, "--out"},
        {"--route-check", {"--route-check", "walk.tr4route"}, "--route-check needs the level FILE"},
        {"--route-check", {"--route-check", "walk.tr4route", "l.tr4", "--out", "p.png"}, "--out"},
    };
    // covered gathers the command of each case, "" for the viewer included, for the check after
    // the loop.
    std::set<std::string> covered;
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + ' ';
        covered.insert(c.command);
        ParseRun run = Parse(c.args);
        EXPECT_FALSE(run.parsed.run) << joined;
        EXPECT_EQ(run.parsed.exitCode, command_line::kExitBadArguments) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
        const std::string hint = "\nRun with --help for more information.\n";
        // Asserted first so the substr calls below never get a length that underflows when err is
        // shorter than the prefix and hint together.
        ASSERT_GT(run.err.size(), std::string("tr4scope: ").size() + hint.size()) << joined << "-> " << run.err;
        // rfind from position 0 matches only at the start, so this checks that err begins with the
        // prefix.
        EXPECT_EQ(run.err.rfind("tr4scope: ", 0), 0u) << joined << "-> " << run.err;
        // 10 is the length of "tr4scope: "; the message is whatever lies between that prefix and
        // the hint.
        const std::string message = run.err.substr(10, run.err.size() - 10 - hint.size());
        EXPECT_EQ(run.err.substr(run.err.size() - hint.size()), hint) << joined << "-> " << run.err;
        // No newline inside the message keeps each error on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << joined << "-> " << run.err;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << joined << "-> " << run.err;
    }
    // The viewer's empty name in Commands() is met by the "" cases above.
    for (const command_line::Command& command : command_line::Commands())
        EXPECT_TRUE(covered.count(command.name)) << "no bad arguments tried for " << command.name;
}

}  // namespace
