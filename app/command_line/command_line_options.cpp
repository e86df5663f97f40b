#include "app/command_line/command_line_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <ostream>

#include "app/text_output/program_message.h"

#ifndef TR4SCOPE_VERSION
#error "TR4SCOPE_VERSION must be defined by the build"
#endif

namespace {

// A whole number in decimal; CLI11's own conversion lets overflow through.
bool ParseIndex(const std::string& text, std::int64_t* index) {
    const char* last = text.data() + text.size();
    const auto [end, status] = std::from_chars(text.data(), last, *index);
    return !text.empty() && status == std::errc() && end == last;
}

// Help wins over everything else, as in other programs: over --version,
// and over an option that would take "--help" as its value. Arguments
// after "--" are names, not options.
bool AsksForHelp(int argc, const char* const* argv) {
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
        "  tr4scope --render FILE (--moveable N | --static N) --out PICTURE.png [--camera rotY,rotX,zoom,panX,panY] "
        "[--16bit]\n"
        "                                draw one object of the level into a PNG\n"
        "\n"
        "Exit status:\n"
        "  0   success\n"
        "  1   the level cannot be opened, or the picture cannot be made or written\n"
        "  2   bad arguments, or an object index outside the level");
    app.set_version_flag("--version", std::string("tr4scope ") + TR4SCOPE_VERSION);

    std::string file;
    std::string infoFile;
    std::string renderFile;
    std::string moveable;
    std::string staticMesh;
    std::string outPath;
    std::string camera;
    bool sixteenBit = false;

    auto* fileOption = app.add_option("FILE", file, "Level to open in the viewer window");
    auto* infoOption =
        app.add_option("--info", infoFile, "Print what the level holds as one JSON object")->type_name("FILE");
    auto* renderOption =
        app.add_option("--render", renderFile, "Draw one object of the level into a PNG")->type_name("FILE");
    auto* moveableOption =
        app.add_option("--moveable", moveable, "With --render: the moveable to draw")->type_name("N");
    auto* staticOption =
        app.add_option("--static", staticMesh, "With --render: the static mesh to draw")->type_name("N");
    auto* outOption =
        app.add_option("--out", outPath, "With --render: the PNG to write (321 x 385)")->type_name("PICTURE.png");
    auto* cameraOption = app.add_option("--camera", camera,
                                        "With --render: camera values, each truncated toward zero "
                                        "(default 0,0,6,0,0)")
                             ->type_name("rotY,rotX,zoom,panX,panY");
    auto* sixteenBitOption = app.add_flag("--16bit", sixteenBit, "With --render: draw with the 16-bit texture pages");

    fileOption->excludes(infoOption)->excludes(renderOption);
    infoOption->excludes(renderOption);
    moveableOption->excludes(staticOption);
    for (auto* option : {moveableOption, staticOption, outOption, cameraOption, sixteenBitOption}) {
        option->needs(renderOption);
    }

    ParsedCommandLine parsed;
    if (AsksForHelp(argc, argv)) {
        out << app.help();
        return parsed;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return parsed;
    } catch (const CLI::CallForVersion&) {
        out << "tr4scope " << TR4SCOPE_VERSION << '\n';
        return parsed;
    } catch (const CLI::ParseError& error) {
        PrintError(err, error.what());
        err << "Run with --help for more information.\n";
        parsed.exitCode = kExitBadArguments;
        return parsed;
    }

    CommandLine& commandLine = parsed.commandLine;
    if (*infoOption) {
        commandLine.mode = RunMode::Info;
        commandLine.file = infoFile;
    } else if (*renderOption) {
        if (!*moveableOption && !*staticOption) {
            PrintError(err, "--render needs --moveable N or --static N");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        if (!*outOption) {
            PrintError(err, "--render needs --out PICTURE.png");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        commandLine.mode = RunMode::Render;
        commandLine.file = renderFile;
        commandLine.objectKind = *moveableOption ? ObjectKind::Moveable : ObjectKind::StaticMesh;
        const std::string& index = *moveableOption ? moveable : staticMesh;
        if (!ParseIndex(index, &commandLine.objectIndex)) {
            PrintError(err, std::string(*moveableOption ? "--moveable" : "--static") + " needs a whole number, got \"" +
                                index + "\"");
            parsed.exitCode = kExitBadArguments;
            return parsed;
        }
        commandLine.outPath = outPath;
        commandLine.sixteenBit = sixteenBit;
        if (*cameraOption) {
            std::string error;
            const auto values = ParseCameraArgument(camera, &error);
            if (!values) {
                PrintError(err, error);
                parsed.exitCode = kExitBadArguments;
                return parsed;
            }
            commandLine.camera = *values;
        }
    } else {
        commandLine.mode = RunMode::Viewer;
        commandLine.file = file;
    }
    parsed.run = true;
    return parsed;
}
