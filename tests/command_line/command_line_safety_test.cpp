// What a careless or hostile command line must not do: lose the level or
// an earlier picture, report a failed write as success, freeze on a level
// that is costly to draw, pass escape sequences to the terminal, or read
// "--help" as a file name.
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

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

struct SafetyCase {
    const char* name;
    // Writes what the case needs into the scratch folder; returns the arguments.
    std::function<std::vector<std::string>(const Tr4scopeProgram&)> prepare;
    RunOptions options;
    int exitCode;
    std::vector<std::string> errorSays;   // each must appear on standard error
    std::vector<std::string> outputSays;  // each must appear on standard output
    // What must hold of the files afterwards.
    std::function<void(const Tr4scopeProgram&)> afterwards;
};

void PrintTo(const SafetyCase& safetyCase, std::ostream* os) {
    *os << safetyCase.name;
}

const std::string kEarlierPicture(2000, 'p');

std::string WriteSample(const Tr4scopeProgram& program) {
    return program.WriteLevel("level.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));
}

// --render (or --view) whose --out is the level itself, reached through `outputFor`.
SafetyCase OutputIsTheLevel(const char* name, std::function<std::string(const Tr4scopeProgram&)> outputFor,
                            bool levelView = false) {
    return {name,
            [outputFor, levelView](const Tr4scopeProgram& program) -> std::vector<std::string> {
                const std::string level = WriteSample(program);
                if (levelView) return {"--view", level, "--level", "--out", outputFor(program)};
                return {"--render", level, "--moveable", "0", "--out", outputFor(program)};
            },
            {},
            2,
            {"is the level being read", "choose another file"},
            {},
            [](const Tr4scopeProgram& program) {
                const std::vector<std::uint8_t> written = level_writer::BuildLevelFile(BuildSampleLevel());
                EXPECT_EQ(ReadBytes(program.Path("level.tr4")), std::string(written.begin(), written.end()))
                    << "the level was changed";
            }};
}

std::vector<SafetyCase> Cases() {
    return {
        OutputIsTheLevel("OutputIsTheLevelByName", [](const Tr4scopeProgram& p) { return p.Path("level.tr4"); }),
        OutputIsTheLevel("OutputIsTheLevelThroughASymbolicLink",
                         [](const Tr4scopeProgram& p) {
                             std::filesystem::create_symlink(p.Path("level.tr4"), p.Path("link.png"));
                             return p.Path("link.png");
                         }),
        OutputIsTheLevel("OutputIsTheLevelThroughAHardLink",
                         [](const Tr4scopeProgram& p) {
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
             EXPECT_EQ(ReadBytes(program.Path("picture.png")), kEarlierPicture);
             EXPECT_EQ(FilesIn(program.Dir()),
                       (std::set<std::string>{"level.tr4", "picture.png", "stderr.txt", "stdout.txt"}))
                 << "the unfinished picture was left behind";
         }},
        {"APictureReplacesTheEarlierOneWhole",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             std::ofstream(program.Path("picture.png"), std::ios::binary) << kEarlierPicture;
             return {"--render", WriteSample(program), "--moveable", "1", "--out", program.Path("picture.png")};
         },
         {},
         0,
         {},
         {},
         [](const Tr4scopeProgram& program) {
             EXPECT_EQ(ReadPng(program.Path("picture.png")).width, 321);
             EXPECT_EQ(FilesIn(program.Dir()).size(), 4u);
         }},
        {"TheFillRateLevelDrawsWhatFitsAndSaysSo",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             const std::string level =
                 program.WriteLevel("fill.tr4", level_writer::BuildLevelFile(fill_rate_level::Build()));
             return {"--render", level, "--moveable", "0", "--out", program.Path("fill.png")};
         },
         {},
         0,
         {"warning: moveable 0 is too heavy to draw in full", "of 256000 polygons"},
         {},
         [](const Tr4scopeProgram& program) {
             EXPECT_EQ(ReadPng(program.Path("fill.png")).At(160, 192) & 0xFFFFFF, 0xFF0000u);
         }},
        {"InfoIntoAClosedStandardOutput",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             return {"--info", WriteSample(program)};
         },
         RunOptions{true, "", -1},
         1,
         {"cannot write the report to standard output: standard output is closed"},
         {},
         {}},
        {"InfoIntoAFullDevice",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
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
        {"ControlCharactersInAFileNameAreEscaped",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             return {"--info", program.Path("title\x1b]0;owned\x07\nname.tr4")};
         },
         {},
         1,
         {"title\\x1B]0;owned\\x07\\x0Aname.tr4"},
         {},
         {}},
        {"HelpWinsOverAnOptionThatWouldTakeIt",
         [](const Tr4scopeProgram&) -> std::vector<std::string> {
             return {"--info", "--help"};
         },
         {},
         0,
         {},
         {"--render FILE"},
         {}},
        {"HelpWinsOverVersion",
         [](const Tr4scopeProgram&) -> std::vector<std::string> {
             return {"--help", "--version"};
         },
         {},
         0,
         {},
         {"--render FILE"},
         {}},
        {"CameraValuesTheWindowAcceptsRoundingPastTheRange",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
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

class CommandLineSafety : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(CommandLineSafety, EndsAsItShouldAndLosesNothing) {
    const SafetyCase& c = GetParam();
    Tr4scopeProgram program;
    const ProgramResult run = program.Run(c.prepare(program), c.options);
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    for (const std::string& text : c.errorSays) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    for (const std::string& text : c.outputSays) EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";
    if (c.errorSays.empty() && c.exitCode == 0) {
        EXPECT_EQ(run.err, "");
    }
    if (c.afterwards) c.afterwards(program);
}

INSTANTIATE_TEST_SUITE_P(CarelessAndHostile, CommandLineSafety, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
