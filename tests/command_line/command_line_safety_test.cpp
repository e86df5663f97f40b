// What a careless or hostile command line must not do: lose the level or
// an earlier picture, report a failed write as success, freeze on a level
// that is costly to draw, pass escape sequences to the terminal, or read
// "--help" as a file name.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fill_rate_level.h"
#include "level_writer.h"
#include "png_reader.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

// Reads the whole file as raw bytes, so byte-for-byte comparisons see every change; a file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Collects the bare file names of one folder, without subfolders, so a test can check that no
// stray file was left beside the expected ones.
std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// One row of the parameterised test: how to set up the scratch folder, how to run the program, and
// what the run must end with.
struct SafetyCase {
    const char* name;
    // Writes what the case needs into the scratch folder; returns the arguments.
    std::function<std::vector<std::string>(const Tr4scopeProgram&)> prepare;
    // Options for the run, such as no display, a file size limit, or where standard output goes.
    RunOptions options;
    // Ignored when `killedBy` is set, because the test then checks only the signal and the files.
    int exitCode;
    std::vector<std::string> errorSays;   // each must appear on standard error
    std::vector<std::string> outputSays;  // each must appear on standard output
    // What must hold of the files afterwards.
    std::function<void(const Tr4scopeProgram&)> afterwards;
    int killedBy = 0;  // the signal that must end the program; 0: it exits
};

void PrintTo(const SafetyCase& safetyCase, std::ostream* os) {
    *os << safetyCase.name;
}

// Run options that differ from a plain run in what `change` sets.
RunOptions With(const std::function<void(RunOptions&)>& change) {
    // Starts from default options, so each case states only the options it changes.
    RunOptions options;
    change(options);
    return options;
}

// Not a PNG, so a byte comparison with it shows whether the program left the earlier picture
// untouched.
const std::string kEarlierPicture(2000, 'p');

// Writes the sample level as level.tr4 in the scratch folder and returns its full path, which the
// cases pass on as an argument.
std::string WriteSample(const Tr4scopeProgram& program) {
    return program.WriteLevel("level.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
}

// --render (or --view) whose --out is the level itself, reached through `outputFor`.
SafetyCase OutputIsTheLevel(const char* name, std::function<std::string(const Tr4scopeProgram&)> outputFor,
                            bool levelView = false) {
    // Every variant must stop with exit code 2 and a message, and the level file must come through
    // unchanged.
    return {name,
            [outputFor, levelView](const Tr4scopeProgram& program) -> std::vector<std::string> {
                // The level is written before `outputFor` runs, because the link variants link to
                // this file and need it to exist.
                const std::string level = WriteSample(program);
                if (levelView) return {"--view", level, "--level", "--out", outputFor(program)};
                return {"--render", level, "--moveable", "0", "--out", outputFor(program)};
            },
            {},
            2,
            {"is the level being read", "choose another file"},
            {},
            [](const Tr4scopeProgram& program) {
                // The expected bytes come from a second build of the same sample, so this check
                // relies on the level writer giving identical bytes each time.
                const std::vector<std::uint8_t> written = level_writer::BuildLevelFile(BuildSampleLevel());
                EXPECT_EQ(ReadBytes(program.Path("level.tr4")), std::string(written.begin(), written.end()))
                    << "the level was changed";
            }};
}

// --view on the sample level with a camera that would look nowhere: refused
// before anything is drawn.
SafetyCase DegenerateCamera(const char* name, std::vector<std::string> camera, std::string says) {
    // Exit code 2 is expected, and no p.png may be created.
    return {name,
            [camera](const Tr4scopeProgram& program) {
                std::vector<std::string> arguments{"--view", WriteSample(program), "--level", "--out",
                                                   program.Path("p.png")};
                // The camera options come after --out, so the command line has to be fully read
                // before the camera is refused.
                arguments.insert(arguments.end(), camera.begin(), camera.end());
                return arguments;
            },
            {},
            2,
            {says},
            {},
            [](const Tr4scopeProgram& program) { EXPECT_FALSE(std::filesystem::exists(program.Path("p.png"))); }};
}

// A command run in the folder of a level named "-dash.tr4", which it must
// read (--info reports its meshes; the others draw p.png).
SafetyCase NameLikeAnOption(const char* name, std::vector<std::string> arguments) {
    // Only --info prints to standard output; for the drawing commands, standard output is not
    // checked and p.png must exist afterwards.
    const bool info = arguments.front() == "--info";
    return {name,
            [arguments](const Tr4scopeProgram& program) {
                // The level is written under a name that begins with a dash. The arguments use
                // relative names, which resolve to the scratch folder because the run starts
                // there.
                program.WriteLevel("-dash.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
                return arguments;
            },
            With([](RunOptions& o) { o.startsInScratchDir = true; }),
            0,
            {},
            info ? std::vector<std::string>{"\"meshes\""} : std::vector<std::string>{},
            [info](const Tr4scopeProgram& program) {
                // For --info the report text is the whole check; a picture is expected only from
                // the commands that draw.
                if (!info) {
                    EXPECT_TRUE(std::filesystem::exists(program.Path("p.png")));
                }
            }};
}

// A command whose level (or, with `badPicture`, whose picture, in a folder
// that does not exist) is named with escape sequences and a line break:
// each reaches standard error escaped.
SafetyCase ControlCharactersInANameAreEscaped(
    const char* name, std::function<std::vector<std::string>(const std::string&, const std::string&)> arguments,
    bool badPicture = false) {
    // The hostile name holds an escape byte, a bell byte and a line feed.
    const std::string hostile = "title\x1b]0;owned\x07\nname";
    // Each control byte becomes a backslash, an x and two uppercase hex digits: 0x1b becomes \x1B,
    // 0x07 becomes \x07, and the line feed becomes \x0A.
    const std::string escaped = "title\\x1B]0;owned\\x07\\x0Aname";
    return {name,
            [=](const Tr4scopeProgram& program) {
                // In these cases the level is never written, so opening it fails with exit code 1
                // and the error names the escaped level.
                if (!badPicture) return arguments(program.Path(hostile + ".tr4"), program.Path("p.png"));
                // In the picture cases the level is real and opens. The picture goes into
                // "missing/", a folder that does not exist, so only the picture's name can appear
                // in the error.
                const std::string level =
                    program.WriteLevel("level.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
                return arguments(level, program.Path("missing/" + hostile + ".png"));
            },
            // The viewer is run without a display: it must say so, and
            // nothing else reaches the terminal.
            With([](RunOptions& o) { o.withoutDisplay = true; }),
            1,
            {badPicture                                              ? "missing/" + escaped + ".png"
             : std::string(name).find("Viewer") != std::string::npos ? "no display"
                                                                     : escaped + ".tr4"},
            {},
            {}};
}

// The level and an earlier picture are never lost; a picture is written whole or not at all.
std::vector<SafetyCase> PictureCases() {
    // The first four cases aim --out at the level file: by its own name, through a symbolic link,
    // through a hard link, and through a symbolic link with --view.
    return {
        OutputIsTheLevel("OutputIsTheLevelByName", [](const Tr4scopeProgram& p) { return p.Path("level.tr4"); }),
        OutputIsTheLevel("OutputIsTheLevelThroughASymbolicLink",
                         [](const Tr4scopeProgram& p) {
                             // The link only makes the output look different from the level, so
                             // comparing the two names would not catch it.
                             std::filesystem::create_symlink(p.Path("level.tr4"), p.Path("link.png"));
                             return p.Path("link.png");
                         }),
        OutputIsTheLevel("OutputIsTheLevelThroughAHardLink",
                         [](const Tr4scopeProgram& p) {
                             // A hard link gives the same file a second name with no link to
                             // follow. Only the file's identity shows that it is the level.
                             std::filesystem::create_hard_link(p.Path("level.tr4"), p.Path("other.png"));
                             return p.Path("other.png");
                         }),
        OutputIsTheLevel(
            "LevelViewOutputIsTheLevelThroughASymbolicLink",
            [](const Tr4scopeProgram& p) {
                std::filesystem::create_symlink(p.Path("level.tr4"), p.Path("link.png"));
                return p.Path("link.png");
            },
            true),
        {"AFullDiskKeepsTheEarlierPicture",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // The earlier picture is written before the run, so there is something to lose if the
             // new picture is written in place.
             std::ofstream(program.Path("picture.png"), std::ios::binary) << kEarlierPicture;
             return {"--render", WriteSample(program), "--moveable", "1", "--out", program.Path("picture.png")};
         },
         // No file may grow past 1 KB: the new picture is larger, the
         // messages on standard error are not.
         RunOptions{false, "", 1024},
         1,
         {"cannot make", "picture.png", "File too large"},
         {},
         [](const Tr4scopeProgram& program) {
             // The old bytes must survive the failed write. The four names in the set are the
             // level, the picture, and the two files that hold the captured standard error and
             // standard output.
             EXPECT_EQ(ReadBytes(program.Path("picture.png")), kEarlierPicture);
             EXPECT_EQ(FilesIn(program.Dir()),
                       (std::set<std::string>{"level.tr4", "picture.png", "stderr.txt", "stdout.txt"}))
                 << "the unfinished picture was left behind";
         }},
        {"APictureReplacesTheEarlierOneWhole",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // The same setup as the full-disk case, but with no size limit, so the write
             // succeeds.
             std::ofstream(program.Path("picture.png"), std::ios::binary) << kEarlierPicture;
             return {"--render", WriteSample(program), "--moveable", "1", "--out", program.Path("picture.png")};
         },
         {},
         0,
         {},
         {},
         [](const Tr4scopeProgram& program) {
             // ReadPng has to succeed, so every one of the earlier non-PNG bytes was replaced.
             EXPECT_EQ(ReadPng(program.Path("picture.png")).width, 321);
             // Exactly four files remain: the level, the picture and the two captured streams. A
             // fifth would be a leftover temporary file.
             EXPECT_EQ(FilesIn(program.Dir()).size(), 4u);
         }},
        {"TheFillRateLevelDrawsWhatFitsAndSaysSo",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // fill_rate_level::Build() supplies the level that is costly to draw. The run must
             // still finish with exit code 0 and print the warning on standard error.
             const std::string level =
                 program.WriteLevel("fill.tr4", level_writer::BuildLevelFile(fill_rate_level::Build()));
             return {"--render", level, "--moveable", "0", "--out", program.Path("fill.png")};
         },
         {},
         0,
         {"warning: moveable 0 is too heavy to draw in full", "of 256000 polygons"},
         {},
         [](const Tr4scopeProgram& program) {
             // Masking with 0xFFFFFF drops the top byte of the pixel, so only the colour channels
             // are compared.
             EXPECT_EQ(ReadPng(program.Path("fill.png")).At(160, 192) & 0xFFFFFF, 0xFF0000u);
         }},
        {"AWriteKilledByTheSizeLimitLeavesNothingBehind",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // The same setup as the full-disk case, but this time the size limit ends the program
             // with a signal instead of failing the write.
             std::ofstream(program.Path("picture.png"), std::ios::binary) << kEarlierPicture;
             return {"--render", WriteSample(program), "--moveable", "1", "--out", program.Path("picture.png")};
         },
         With([](RunOptions& o) {
             // Setting `fileSizeLimitKills` makes the run end by SIGXFSZ. The exit code of 0 given
             // below is therefore never checked.
             o.fileSizeLimit = 1024;
             o.fileSizeLimitKills = true;
         }),
         0,
         {},
         {},
         [](const Tr4scopeProgram& program) {
             // Even a program killed part-way through writing must leave the earlier picture
             // whole, with no partial file beside it.
             EXPECT_EQ(ReadBytes(program.Path("picture.png")), kEarlierPicture);
             EXPECT_EQ(FilesIn(program.Dir()),
                       (std::set<std::string>{"level.tr4", "picture.png", "stderr.txt", "stdout.txt"}))
                 << "the unfinished picture was left behind";
         },
         SIGXFSZ},
        // The longest name a folder takes: nothing is added to it.
        {"AnOutputNameOf255BytesIsWritten",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // 251 'p' bytes plus ".png" make a 255-byte name. Any longer temporary name built
             // from it would be too long to create.
             return {"--render",   WriteSample(program),
                     "--moveable", "1",
                     "--out",      program.Path(std::string(251, 'p') + ".png")};
         },
         {},
         0,
         {},
         {},
         [](const Tr4scopeProgram& program) {
             // The picture must exist under the exact 255-byte name and be readable as a PNG.
             EXPECT_EQ(ReadPng(program.Path(std::string(251, 'p') + ".png")).width, 321);
             EXPECT_EQ(FilesIn(program.Dir()).size(), 4u) << "a temporary file was left behind";
         }},
    };
}

// Reports into a standard output that is closed or full.
std::vector<SafetyCase> ReportCases() {
    // Each case expects exit code 1 and a message on standard error that names why the report
    // could not be written.
    return {
        {"InfoIntoAClosedStandardOutput",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // The options close standard output before the run, so the first write of the report
             // fails.
             return {"--info", WriteSample(program)};
         },
         RunOptions{true, "", -1},
         1,
         {"cannot write the report to standard output: standard output is closed"},
         {},
         {}},
        {"InfoIntoAFullDevice",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // Writes to /dev/full always fail with "No space left on device", the text the
             // expected message ends with.
             return {"--info", WriteSample(program)};
         },
         RunOptions{false, "/dev/full", -1},
         1,
         {"cannot write the report to standard output: No space left on device"},
         {},
         {}},
        {"HelpIntoAFullDevice",
         [](const Tr4scopeProgram&) -> std::vector<std::string> { return {"--help"}; },
         RunOptions{false, "/dev/full", -1},
         1,
         {"cannot write to standard output: No space left on device"},
         {},
         {}},
    };
}

// Names with escape sequences and line breaks reach the terminal escaped.
std::vector<SafetyCase> EscapeCases() {
    // The cases cover the level name with each of the four commands and with the viewer, then the
    // picture name with the three commands that write one.
    return {
        ControlCharactersInANameAreEscaped("ControlCharactersInTheLevelNameOfInfo",
                                           [](const std::string& level, const std::string&) {
                                               return std::vector<std::string>{"--info", level};
                                           }),
        ControlCharactersInANameAreEscaped("ControlCharactersInTheLevelNameOfRender",
                                           [](const std::string& level, const std::string& picture) {
                                               return std::vector<std::string>{"--render", level,   "--moveable",
                                                                               "0",        "--out", picture};
                                           }),
        ControlCharactersInANameAreEscaped(
            "ControlCharactersInTheLevelNameOfView",
            [](const std::string& level, const std::string& picture) {
                return std::vector<std::string>{"--view", level, "--level", "--out", picture};
            }),
        ControlCharactersInANameAreEscaped("ControlCharactersInTheLevelNameOfThumbnail",
                                           [](const std::string& level, const std::string& picture) {
                                               return std::vector<std::string>{"--thumbnail", level, picture};
                                           }),
        ControlCharactersInANameAreEscaped(
            "ControlCharactersInTheLevelNameOfTheViewer",
            [](const std::string& level, const std::string&) { return std::vector<std::string>{level}; }),
        // A level that opens, with warnings, and a picture that cannot be made.
        ControlCharactersInANameAreEscaped(
            "ControlCharactersInThePictureNameOfRender",
            [](const std::string& level, const std::string& picture) {
                return std::vector<std::string>{"--render", level, "--moveable", "0", "--out", picture};
            },
            true),
        ControlCharactersInANameAreEscaped(
            "ControlCharactersInThePictureNameOfView",
            [](const std::string& level, const std::string& picture) {
                return std::vector<std::string>{"--view", level, "--level", "--out", picture};
            },
            true),
        ControlCharactersInANameAreEscaped(
            "ControlCharactersInThePictureNameOfThumbnail",
            [](const std::string& level, const std::string& picture) {
                return std::vector<std::string>{"--thumbnail", level, picture};
            },
            true),
    };
}

// Careless arguments: help among other options, a camera that looks nowhere, names like options.
std::vector<SafetyCase> ArgumentCases() {
    // Arguments that could be misread, and values at the edge of what a float can hold.
    return {
        {"HelpWinsOverAnOptionThatWouldTakeIt",
         [](const Tr4scopeProgram&) -> std::vector<std::string> {
             // Without help taking priority, --info would take "--help" as its level file. Exit
             // code 0 and the usage text on standard output show that help won.
             return {"--info", "--help"};
         },
         {},
         0,
         {},
         {"--render FILE"},
         {}},
        {"HelpWinsOverVersion",
         [](const Tr4scopeProgram&) -> std::vector<std::string> {
             // Help wins over --version, and nothing else is printed.
             return {"--help", "--version"};
         },
         {},
         0,
         {},
         {"--render FILE"},
         {}},
        {"WithoutADisplayTheViewerNamesEveryCommandThatNeedsNone",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> { return {WriteSample(program)}; },
         With([](RunOptions& o) { o.withoutDisplay = true; }),
         1,
         {"needs one (--info, --render, --view and --thumbnail do not)"},
         {},
         {}},
        DegenerateCamera("ACameraDistanceThatUnderflows", {"--eye", "0,0,0", "--target", "1e-30,0,0"}, "looks nowhere"),
        DegenerateCamera("ACameraDistanceThatOverflows", {"--eye", "-3e38,0,0", "--target", "3e38,0,0"},
                         "looks nowhere"),
        DegenerateCamera("ACameraDistanceWhoseSquareOverflows", {"--eye", "0,0,0", "--target", "2e19,2e19,0"},
                         "looks nowhere"),
        DegenerateCamera("AFieldOfViewThatIsZeroAsAFloat", {"--fov", "1e-300"}, "--fov"),
        DegenerateCamera("AFieldOfViewThatIsZeroInRadians", {"--fov", "1e-45"}, "--fov"),
        DegenerateCamera("AFieldOfViewThatIs180AsAFloat", {"--fov", "179.9999999"}, "--fov"),
        NameLikeAnOption("InfoTakesItsLevelAfterDoubleDash", {"--info", "--", "-dash.tr4"}),
        NameLikeAnOption("RenderTakesItsLevelAfterDoubleDash",
                         {"--render", "--moveable", "0", "--out", "p.png", "--", "-dash.tr4"}),
        NameLikeAnOption("ViewTakesItsLevelAfterDoubleDash",
                         {"--view", "--level", "--out", "p.png", "--", "-dash.tr4"}),
        NameLikeAnOption("ThumbnailTakesItsLevelAfterDoubleDash", {"--thumbnail", "--", "-dash.tr4", "p.png"}),
        {"ViewTakesItsLevelAfterItsOtherOptions",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // --level takes no value here, so the level path that follows it is the level FILE of
             // --view.
             return {"--view", "--level", WriteSample(program), "--out", program.Path("p.png")};
         },
         {},
         0,
         {},
         {},
         [](const Tr4scopeProgram& program) { EXPECT_TRUE(std::filesystem::exists(program.Path("p.png"))); }},
        {"ViewWithoutItsLevelSaysSo",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // With no level given, --view must fail with exit code 2 and say so.
             return {"--view", "--level", "--out", program.Path("p.png")};
         },
         {},
         2,
         {"--view needs the level FILE"},
         {},
         {}},
        {"CameraValuesTheWindowAcceptsRoundingPastTheRange",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // If these values are read as floats, 2147483584 and 2147483647 both round to
             // 2147483648, one past the int range. The run must still succeed.
             return {"--render", WriteSample(program),  "--static", "0",
                     "--out",    program.Path("p.png"), "--camera", "2147483584,-2147483648,6,2147483647,0"};
         },
         {},
         0,
         {},
         {},
         {}},
    };
}

// Concatenates the four groups in order; each case is copied into one flat list.
std::vector<SafetyCase> Cases() {
    std::vector<SafetyCase> all;
    for (const auto& group : {PictureCases(), ReportCases(), EscapeCases(), ArgumentCases()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Each SafetyCase becomes one test, run in a fresh Tr4scopeProgram with its own scratch folder.
class CommandLineSafety : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(CommandLineSafety, EndsAsItShouldAndLosesNothing) {
    const SafetyCase& c = GetParam();
    Tr4scopeProgram program;
    // `prepare` runs first so the files it writes exist before the program starts.
    const ProgramResult run = program.Run(c.prepare(program), c.options);
    // A case that must be killed checks only the signal and the files, since the output of a
    // killed program is incomplete.
    if (c.killedBy != 0) {
        EXPECT_EQ(run.signal, c.killedBy) << run.err;
        if (c.afterwards) c.afterwards(program);
        return;
    }
    // From here on, the run must have exited normally; a signal stops the case, because every
    // later check would be meaningless.
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    for (const std::string& text : c.errorSays) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    for (const std::string& text : c.outputSays) EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    // This check applies to every case: no raw escape byte may reach standard error.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    // A successful run with no expected messages must print nothing at all on standard error.
    if (c.errorSays.empty() && c.exitCode == 0) {
        EXPECT_EQ(run.err, "");
    }
    if (c.afterwards) c.afterwards(program);
}

// Each case's name becomes the test name, so the names must be unique and made only of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(CarelessAndHostile, CommandLineSafety, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
