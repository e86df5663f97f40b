/*
 * Parses the whole command line with CLI11 into a CommandLine: a run mode, a file and the mode's
 * settings. Every option is declared on one CLI::App, and CLI11's excludes and needs tie the
 * options together. Help is answered before parsing. Only the words before the first "--" go to
 * CLI11; the words after it are appended as FILE names. Rules CLI11 cannot express, such as "needs
 * one of several", are then checked per command in a chain of branches. Each failure prints an
 * error and returns with kExitBadArguments and run false.
 */
#include "app/command_line/command_line_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <vector>

#include "base/angles.h"
#include "text_output/program_message.h"
#include "world_render/view_camera.h"

namespace command_line {

#ifndef TR4SCOPE_VERSION
#error "TR4SCOPE_VERSION must be defined by the build"
#endif

namespace {

// A whole number in decimal; CLI11's own conversion lets overflow through.
bool ParseIndex(const std::string& text, std::int64_t* index) {
    // from_chars accepts a leading '-' but not '+', fails with result_out_of_range on overflow,
    // and end must reach the last character, so "12x" and " 12" are refused.
    const char* last = text.data() + text.size();
    const auto [end, status] = std::from_chars(text.data(), last, *index);
    return !text.empty() && status == std::errc() && end == last;
}

// Same parse as ParseIndex into an int, then the inclusive range kSmallestThumbnail to
// kLargestThumbnail; a value past int's range fails in from_chars before the range test.
bool ParseThumbnailSide(const std::string& text, int* side) {
    const char* last = text.data() + text.size();
    const auto [end, status] = std::from_chars(text.data(), last, *side);
    return !text.empty() && status == std::errc() && end == last && *side >= kSmallestThumbnail &&
           *side <= kLargestThumbnail;
}

// Count(1) gives "one name", Count(3) gives "3 names" and Count(0) gives "0 names".
std::string Count(std::size_t names) {
    return names == 1 ? "one name" : std::to_string(names) + " names";
}

// Help wins over everything else, as in other programs: over --version,
// and over an option that would take "--help" as its value. Arguments
// after "--" are names, not options.
bool AsksForHelp(int argc, const char* const* argv) {
    // Starts at 1 to skip the program name; stopping at "--" means "tr4scope --info -- --help"
    // opens a file named --help rather than printing help.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "tr4scope: a viewer for .tr4 level files.\n"
        "Without arguments it opens the viewer window empty; with FILE it opens that level.",
        "tr4scope"};
    app.footer(
        "Forms:\n"
        "  tr4scope                      open the viewer window empty\n"
        "  tr4scope FILE                 open the viewer window on FILE\n"
        "  tr4scope --info FILE          print the level's contents as JSON\n"
        "  tr4scope --list KIND FILE [--room N]\n"
        "                                print one kind of the level's contents as a JSON array: rooms, items,\n"
        "                                statics, triggers, squares (needs --room), cameras, flybys, sounds,\n"
        "                                lights or ai\n"
        "  tr4scope --render FILE (--moveable N | --static N) --out PICTURE.png [--camera rotY,rotX,zoom,panX,panY] "
        "[--16bit]\n"
        "                                draw one object of the level into a PNG\n"
        "  tr4scope --view FILE --level --out PICTURE.png [--size WxH] [--eye X,Y,Z --target X,Y,Z] "
        "[--fov DEGREES] [--16bit]\n"
        "                                draw the whole level into a PNG, as the level view shows it\n"
        "  tr4scope --view FILE (--moveable N [--animation A] [--tick T] | --static N) --out PICTURE.png [--size WxH] "
        "[--eye X,Y,Z --target X,Y,Z] [--fov DEGREES] [--16bit]\n"
        "                                draw one object alone into a PNG, a moveable posed at a tick of an animation\n"
        "  tr4scope --pick FILE --at X,Y [--size WxH] [--eye X,Y,Z --target X,Y,Z] [--fov DEGREES]\n"
        "                                print as JSON what --view FILE --level draws at pixel X,Y\n"
        "  tr4scope --thumbnail [-s SIZE] INPUT OUTPUT.png\n"
        "                                draw a square thumbnail of the level, for file managers\n"
        "\n"
        "Exit status:\n"
        "  0   success\n"
        "  1   the level cannot be opened, or the picture cannot be made or written\n"
        "  2   bad arguments, or an object or room index outside the level\n"
        "\n"
        "A FILE whose name starts with '-' goes after \"--\", e.g. tr4scope --info -- -level.tr4");
    // CLI11 answers --version by throwing CallForVersion during parse, which is caught below.
    app.set_version_flag("--version", std::string("tr4scope ") + TR4SCOPE_VERSION);

    // Holds the FILE values CLI11 collects, then after parsing every word after the first "--", in
    // that order.
    std::vector<std::string> files;
    // Given without a FILE of its own (which then comes apart, e.g. after
    // "--"), each holds one empty string.
    std::vector<std::string> infoFile;
    std::vector<std::string> renderFile;
    // Indexes and numbers are kept as text so ParseIndex and the other parsers can refuse overflow
    // and bad forms with their own messages.
    std::string moveable;
    std::string staticMesh;
    std::string outPath;
    std::string camera;
    bool sixteenBit = false;
    std::vector<std::string> viewFile;
    bool wholeLevel = false;
    std::string size;
    std::string eye;
    std::string target;
    std::string fov;
    std::string animation;
    std::string tick;
    std::vector<std::string> pickFile;
    std::string at;
    bool thumbnail = false;
    std::string thumbnailSide;
    std::vector<std::string> exportFile, exportPagesFile, exportSoundsFile;
    std::string listKind;
    std::string listRoom;

    app.add_option(
        "FILE", files,
        "Level to open in the viewer window (with --thumbnail: INPUT OUTPUT.png; with --list: its level; with "
        "--info, --render or --view: their level, given after \"--\")");
    // expected(0, 1) lets --info stand without a value; takeLevel then takes the level from FILE
    // instead.
    auto* infoOption = app.add_option("--info", infoFile, "Print what the level holds as one JSON object")
                           ->type_name("FILE")
                           ->expected(0, 1);
    auto* renderOption = app.add_option("--render", renderFile, "Draw one object of the level into a PNG")
                             ->type_name("FILE")
                             ->expected(0, 1);
    auto* moveableOption =
        app.add_option("--moveable", moveable, "With --render or --view: the moveable to draw")->type_name("N");
    auto* staticOption =
        app.add_option("--static", staticMesh, "With --render or --view: the static mesh to draw")->type_name("N");
    auto* outOption =
        app.add_option("--out", outPath, "With --render or --view: the PNG to write (--render: 321 x 385)")
            ->type_name("PICTURE.png");
    auto* cameraOption = app.add_option("--camera", camera,
                                        "With --render: camera values, each truncated toward zero "
                                        "(default 0,0,6,0,0)")
                             ->type_name("rotY,rotX,zoom,panX,panY");
    // A flag carries no value; with --render or --view its setting is copied into commandLine.
    auto* sixteenBitOption =
        app.add_flag("--16bit", sixteenBit, "With --render or --view: draw with the 16-bit texture pages");
    auto* viewOption = app.add_option("--view", viewFile, "Draw the level into a PNG as the level view window shows it")
                           ->type_name("FILE")
                           ->expected(0, 1);
    auto* levelOption = app.add_flag("--level", wholeLevel,
                                     "With --view, --pick or --export: the whole level (rooms, static meshes, items)");
    auto* pickOption =
        app.add_option("--pick", pickFile,
                       "Print as one JSON object what --view FILE --level draws at the pixel --at X,Y: the item, "
                       "static mesh or room, and the point met")
            ->type_name("FILE")
            ->expected(0, 1);
    auto* atOption =
        app.add_option("--at", at, "With --pick: the pixel, from 0,0 at the picture's top left")->type_name("X,Y");
    auto* sizeOption = app.add_option("--size", size, "With --view or --pick: the picture's size (default 1024x768)")
                           ->type_name("WxH");
    auto* eyeOption =
        app.add_option("--eye", eye,
                       "With --view or --pick: where the camera is, in file units (y down); needs --target")
            ->type_name("X,Y,Z");
    auto* targetOption =
        app.add_option("--target", target, "With --view or --pick: the point the camera looks at; needs --eye")
            ->type_name("X,Y,Z");
    auto* fovOption = app.add_option("--fov", fov, "With --view or --pick: the vertical field of view (default 60)")
                          ->type_name("DEGREES");
    auto* animationOption = app.add_option("--animation", animation,
                                           "With --view --moveable: its animation, counted from its first (default 0)")
                                ->type_name("A");
    auto* tickOption =
        app.add_option("--tick", tick, "With --view --moveable: the tick of the animation to pose (default 0)")
            ->type_name("T");

    auto* exportOption = app.add_option("--export", exportFile,
                                        "Write the level (--level) or one object (--moveable N, --static N) as glTF "
                                        "to --out MODEL.glb (or MODEL.gltf, with its .bin and pages beside it)")
                             ->type_name("FILE")
                             ->expected(0, 1);
    auto* exportPagesOption =
        app.add_option("--export-pages", exportPagesFile,
                       "Write every texture page as page_NNN.png (16-bit ones as page16_NNN.png) into --out DIR")
            ->type_name("FILE")
            ->expected(0, 1);
    auto* exportSoundsOption = app.add_option("--export-sounds", exportSoundsFile,
                                              "Write every sound sample, as stored, as sample_NNN.wav into --out DIR")
                                   ->type_name("FILE")
                                   ->expected(0, 1);
    auto* listOption =
        app.add_option("--list", listKind,
                       "Print one kind of the level FILE's contents as a JSON array: rooms, items, statics, "
                       "triggers, squares (needs --room), cameras, flybys, sounds, lights or ai")
            ->type_name("KIND");
    auto* roomOption = app.add_option("--room", listRoom,
                                      "With --list: the room whose squares are listed; with rooms, only that "
                                      "room; with items, statics, triggers, cameras, lights or ai, only what "
                                      "lies in that room")
                           ->type_name("N");
    // A flag, not a value option: INPUT and OUTPUT.png come as the two FILE values.
    auto* thumbnailOption = app.add_flag("--thumbnail", thumbnail,
                                         "Draw a square PNG of the level from above, transparent around it, into "
                                         "OUTPUT.png (its rooms, or without rooms its moveable with the most faces)");
    // Kept as text and checked by ParseThumbnailSide, so an out-of-range side gets the message
    // below.
    auto* thumbnailSideOption =
        app.add_option("-s", thumbnailSide,
                       "With --thumbnail: the picture's side in pixels, " + std::to_string(kSmallestThumbnail) +
                           " to " + std::to_string(kLargestThumbnail) + " (default " +
                           std::to_string(kDefaultThumbnail) + ")")
            ->type_name("SIZE");

    // One command at a time.
    const std::vector<CLI::Option*> commands{infoOption,   renderOption,      viewOption,         pickOption,
                                             exportOption, exportPagesOption, exportSoundsOption, listOption};
    // Pairs with a less than b, so each two command options exclude each other; --thumbnail is
    // excluded from each of the eight.
    for (std::size_t a = 0; a < commands.size(); ++a) {
        for (std::size_t b = a + 1; b < commands.size(); ++b) commands[a]->excludes(commands[b]);
        thumbnailOption->excludes(commands[a]);
    }
    // A violated needs or excludes makes app.parse throw a CLI::ParseError, which is reported
    // below.
    thumbnailSideOption->needs(thumbnailOption);
    roomOption->needs(listOption);
    moveableOption->excludes(staticOption);
    cameraOption->needs(renderOption);
    atOption->needs(pickOption);
    // needs returns the option, so the chain gives both rules: --animation or --tick needs --view
    // and also --moveable.
    for (auto* option : {animationOption, tickOption}) option->needs(viewOption)->needs(moveableOption);
    levelOption->excludes(moveableOption)->excludes(staticOption);
    // The two needs make --eye and --target come together or not at all.
    eyeOption->needs(targetOption);
    targetOption->needs(eyeOption);

    ParsedCommandLine parsed;
    // Checked before parsing, so an argument error never hides the help text.
    if (AsksForHelp(argc, argv)) {
        out << app.help();
        return parsed;
    }
    try {
        // Everything after the first "--" is a FILE, whatever it looks
        // like; CLI11 would end only a list-taking option's values there.
        int options = 1;
        while (options < argc && std::string(argv[options]) != "--") ++options;
        const std::vector<std::string> afterOptions(argv + std::min(options + 1, argc), argv + argc);
        // This argc/argv form of parse treats argv[0] as the program name.
        app.parse(options, argv);
        files.insert(files.end(), afterOptions.begin(), afterOptions.end());
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        out << "tr4scope " << TR4SCOPE_VERSION << '\n';
        return parsed;
    } catch (const CLI::ParseError& error) {
        text_output::PrintError(err, error.what());
        err << "Run with --help for more information.\n";
        parsed.exitCode = kExitBadArguments;
        return parsed;
    }

    CommandLine& commandLine = parsed.commandLine;
    // Sets the exit code and returns a copy of parsed; callers return it directly, or, as
    // takeViewOptions and takeLevel do, rely on parsed itself now holding the code.
    const auto refuse = [&](const std::string& message) {
        text_output::PrintError(err, message);
        parsed.exitCode = kExitBadArguments;
        return parsed;
    };
    const bool exporting = *exportOption || *exportPagesOption || *exportSoundsOption;
    // CLI11's needs cannot express "one of several", so these alternatives are checked here after
    // parsing.
    if (*outOption && !*renderOption && !*viewOption && !exporting)
        return refuse("--out needs --render, --view or an --export command");
    if (*sixteenBitOption && !*renderOption && !*viewOption) return refuse("--16bit needs --render or --view");
    for (auto* option : {moveableOption, staticOption}) {
        if (*option && !*renderOption && !*viewOption && !*exportOption)
            return refuse(option->get_name() + " needs --render, --view or --export");
    }
    if (*levelOption && !*viewOption && !*pickOption && !*exportOption)
        return refuse("--level needs --view, --pick or --export");
    for (auto* option : {sizeOption, eyeOption, targetOption, fovOption}) {
        if (*option && !*viewOption && !*pickOption) return refuse(option->get_name() + " needs --view or --pick");
    }
    // The picture of --view and --pick: its size, field of view and camera.
    const auto takeViewOptions = [&](ViewOptions& view) {
        std::string error;
        const auto mistake = [&](const std::string& message) {
            refuse(message);
            return false;
        };
        if (*sizeOption) {
            const auto parsedSize = ParseViewSize(size, &error);
            if (!parsedSize) return mistake(error);
            view.size = *parsedSize;
        }
        // --fov is parsed before --eye because the camera test below uses view.fovDegrees, which
        // must already hold the given angle.
        if (*fovOption) {
            const auto degrees = ParseFieldOfView(fov, &error);
            if (!degrees) return mistake(error);
            view.fovDegrees = *degrees;
        }
        if (*eyeOption) {
            const auto from = ParseViewPoint("--eye", eye, &error);
            if (!from) return mistake(error);
            const auto to = ParseViewPoint("--target", target, &error);
            if (!to) return mistake(error);
            // Identical points are refused before the float test, with a message naming that case.
            if (*from == *to) return mistake("--eye and --target are the same point: the camera looks nowhere");
            // As the picture is drawn, in 32-bit floats.
            const auto point = [](const std::array<float, 3>& p) { return world::Vec3{p[0], p[1], p[2]}; };
            // Refused when CameraLookingAt yields no camera for these float points at this field
            // of view, so a --view or --pick with such points never reaches drawing.
            if (!world_render::CameraLookingAt(point(*from), point(*to), base::DegreesToRadians(view.fovDegrees)))
                return mistake("--eye \"" + eye + "\" and --target \"" + target +
                               "\" lie so near together or so far apart that their distance is 0 or infinite "
                               "in 32-bit floats: the camera looks nowhere");
            view.placement = ViewPlacement{*from, *to};
        }
        return true;
    };
    // The level of --info, --render or --view: the option's own value, or
    // the one FILE given apart from it.
    std::string level;
    // One level in all. "--info a b" is refused as two levels, "--info -- x" takes x from FILE,
    // "--info" alone is refused, and "--info -- x y" is refused as two names.
    const auto takeLevel = [&](const CLI::Option* option, const std::vector<std::string>& value) {
        const std::string name = option->get_name();
        const bool ownValue = !value.empty() && !value.front().empty();
        std::string mistake;
        if (ownValue && !files.empty())
            mistake = name + " reads one level, but \"" + value.front() + "\" and \"" + files.front() + "\" are two";
        else if (!ownValue && files.size() > 1)
            mistake = name + " reads one level, but " + Count(files.size()) + " are given";
        else if (!ownValue && files.empty())
            mistake = name + " needs the level FILE: " + name + " FILE, or " + name +
                      " -- FILE for a name that starts with '-'";
        if (!mistake.empty()) {
            refuse(mistake);
            return false;
        }
        level = ownValue ? value.front() : files.front();
        return true;
    };
    // The command options exclude one another, so at most one of these branches can match; with
    // none, the final branch opens the viewer.
    if (*infoOption) {
        if (!takeLevel(infoOption, infoFile)) return parsed;
        commandLine.mode = RunMode::Info;
        commandLine.file = level;
    } else if (*renderOption) {
        if (!takeLevel(renderOption, renderFile)) return parsed;
        // One of the two is required, and --moveable excludes --static, so exactly one names the
        // object.
        if (!*moveableOption && !*staticOption) {
            text_output::PrintError(err, "--render needs --moveable N or --static N");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        if (!*outOption) {
            text_output::PrintError(err, "--render needs --out PICTURE.png");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        commandLine.mode = RunMode::Render;
        commandLine.file = level;
        commandLine.objectKind = *moveableOption ? ObjectKind::Moveable : ObjectKind::StaticMesh;
        const std::string& index = *moveableOption ? moveable : staticMesh;
        // A negative whole number passes here; only the number form is checked.
        if (!ParseIndex(index, &commandLine.objectIndex)) {
            text_output::PrintError(err, std::string(*moveableOption ? "--moveable" : "--static") +
                                             " needs a whole number, got \"" + index + "\"");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        commandLine.outPath = outPath;
        commandLine.sixteenBit = sixteenBit;
        // Without --camera, commandLine.camera keeps its default value.
        if (*cameraOption) {
            std::string error;
            const auto values = ParseCameraArgument(camera, &error);
            if (!values) {
                text_output::PrintError(err, error);
                parsed.exitCode = kExitBadArguments;
                return parsed;
            }
            commandLine.camera = *values;
        }
    } else if (*viewOption) {
        if (!takeLevel(viewOption, viewFile)) return parsed;
        if (!*levelOption && !*moveableOption && !*staticOption)
            return refuse("--view needs --level, --moveable N or --static N");
        if (!*outOption) return refuse("--view needs --out PICTURE.png");
        commandLine.mode = RunMode::View;
        commandLine.file = level;
        commandLine.outPath = outPath;
        commandLine.sixteenBit = sixteenBit;
        ViewOptions& view = commandLine.view;
        // With --level the object index is not read; --level excludes --moveable and --static, so
        // otherwise the check above ensures one of them is set.
        if (!*levelOption) {
            view.wholeLevel = false;
            commandLine.objectKind = *moveableOption ? ObjectKind::Moveable : ObjectKind::StaticMesh;
            const std::string& index = *moveableOption ? moveable : staticMesh;
            if (!ParseIndex(index, &commandLine.objectIndex))
                return refuse(std::string(*moveableOption ? "--moveable" : "--static") +
                              " needs a whole number, got \"" + index + "\"");
            // Parsed only when given, otherwise view.animation and view.tick keep their defaults;
            // ParseIndex also accepts negatives here.
            if (*animationOption && !ParseIndex(animation, &view.animation))
                return refuse("--animation needs a whole number, got \"" + animation + "\"");
            if (*tickOption && !ParseIndex(tick, &view.tick))
                return refuse("--tick needs a whole number, got \"" + tick + "\"");
        }
        if (!takeViewOptions(view)) return parsed;
    } else if (*pickOption) {
        if (!takeLevel(pickOption, pickFile)) return parsed;
        if (!*atOption) return refuse("--pick needs --at X,Y, the pixel to ask about");
        commandLine.mode = RunMode::Pick;
        commandLine.file = level;
        // View options come before the pixel because ParsePickPixel checks --at against view.size,
        // which --size may have changed.
        if (!takeViewOptions(commandLine.view)) return parsed;
        std::string error;
        const auto pixel = ParsePickPixel(at, commandLine.view.size, &error);
        if (!pixel) return refuse(error);
        commandLine.pick = *pixel;
    } else if (*exportOption) {
        if (!takeLevel(exportOption, exportFile)) return parsed;
        if (!*levelOption && !*moveableOption && !*staticOption)
            return refuse("--export needs --level, --moveable N or --static N");
        if (!*outOption) return refuse("--export needs --out MODEL.glb");
        commandLine.mode = RunMode::Export;
        commandLine.file = level;
        commandLine.outPath = outPath;
        // --level, not an object index, decides whether the whole level is exported.
        commandLine.exportLevel = wholeLevel;
        if (!*levelOption) {
            commandLine.objectKind = *moveableOption ? ObjectKind::Moveable : ObjectKind::StaticMesh;
            const std::string& index = *moveableOption ? moveable : staticMesh;
            if (!ParseIndex(index, &commandLine.objectIndex))
                return refuse(std::string(*moveableOption ? "--moveable" : "--static") +
                              " needs a whole number, got \"" + index + "\"");
        }
    } else if (*exportPagesOption || *exportSoundsOption) {
        // --export-pages and --export-sounds exclude each other, so this picks the one given, with
        // its own value list.
        CLI::Option* option = *exportPagesOption ? exportPagesOption : exportSoundsOption;
        if (!takeLevel(option, *exportPagesOption ? exportPagesFile : exportSoundsFile)) return parsed;
        if (!*outOption) return refuse(option->get_name() + " needs --out DIR");
        commandLine.mode = *exportPagesOption ? RunMode::ExportPages : RunMode::ExportSounds;
        commandLine.file = level;
        commandLine.outPath = outPath;
    } else if (*listOption) {
        // Maps each --list word to its list; an unknown word is refused with the full set of
        // choices.
        static const std::pair<const char*, HiddenList> kLists[] = {{"triggers", HiddenList::Triggers},
                                                                    {"squares", HiddenList::Squares},
                                                                    {"cameras", HiddenList::Cameras},
                                                                    {"flybys", HiddenList::Flybys},
                                                                    {"sounds", HiddenList::Sounds},
                                                                    {"lights", HiddenList::Lights},
                                                                    {"ai", HiddenList::Ai},
                                                                    {"rooms", HiddenList::Rooms},
                                                                    {"items", HiddenList::Items},
                                                                    {"statics", HiddenList::Statics}};
        const auto* named = std::find_if(std::begin(kLists), std::end(kLists),
                                         [&](const auto& known) { return listKind == known.first; });
        if (named == std::end(kLists))
            return refuse(
                "--list takes rooms, items, statics, triggers, squares, cameras, flybys, sounds, lights or ai, got \"" +
                listKind + "\"");
        // --list takes KIND as its own value, so the level can only come from FILE.
        if (files.empty())
            return refuse(
                "--list needs the level FILE: --list KIND FILE, or --list KIND -- FILE for a name that starts with "
                "'-'");
        if (files.size() > 1) return refuse("--list reads one level, but " + Count(files.size()) + " are given");
        commandLine.list = named->second;
        if (*roomOption) {
            std::int64_t room = 0;
            // A negative room is refused here, unlike object indexes; flybys and sounds refuse any
            // room, and squares cannot go without one.
            if (!ParseIndex(listRoom, &room) || room < 0)
                return refuse("--room needs a room number (0 or more), got \"" + listRoom + "\"");
            if (commandLine.list == HiddenList::Flybys || commandLine.list == HiddenList::Sounds)
                return refuse("--room does not apply to --list " + listKind + ": they lie in no room");
            commandLine.listRoom = room;
        } else if (commandLine.list == HiddenList::Squares) {
            return refuse("--list squares needs --room N");
        }
        commandLine.mode = RunMode::List;
        commandLine.file = files.front();
    } else if (*thumbnailOption) {
        // Exactly two FILE values, input then output, e.g. "--thumbnail -s 256 a.tr4 a.png".
        if (files.size() != 2) return refuse("--thumbnail needs INPUT and OUTPUT.png, got " + Count(files.size()));
        commandLine.mode = RunMode::Thumbnail;
        commandLine.file = files[0];
        commandLine.outPath = files[1];
        // Without -s, commandLine.thumbnailSide keeps its default.
        if (*thumbnailSideOption && !ParseThumbnailSide(thumbnailSide, &commandLine.thumbnailSide)) {
            return refuse("-s needs a whole number of pixels from " + std::to_string(kSmallestThumbnail) + " to " +
                          std::to_string(kLargestThumbnail) + ", got \"" + thumbnailSide + "\"");
        }
    } else {
        // The viewer takes zero or one FILE; with none it opens empty, and commandLine.file stays
        // empty.
        if (files.size() > 1) return refuse("the viewer opens one FILE; \"" + files[1] + "\" is one too many");
        commandLine.mode = RunMode::Viewer;
        if (!files.empty()) commandLine.file = files[0];
    }
    parsed.run = true;
    return parsed;
}

}  // namespace command_line
