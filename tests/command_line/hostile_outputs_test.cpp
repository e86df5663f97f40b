// The exports (--export, --export-pages, --export-sounds) into folders a
// careless or hostile user prepared: links to the level or out of the
// folder, hard links, named pipes, a directory named like an output, a
// full disk. No export may destroy a file, follow a link, block, report a
// failure as success or leave half of its files behind: each case ends
// with its exit code and the files as they must be, every file it does
// not write as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostile_levels.h"
#include "level_writer.h"
#include "sample_level.h"
#include "tr4scope_program.h"
#include "world/sound_samples.h"

namespace {

// The file's whole contents as a string; a missing file gives an empty string.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes `text` as the file's only contents, replacing any that were there.
void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry under `folder` (but the program's own output), with what it
// is: a link's target, a file's bytes, or its kind.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // Keys are paths relative to the folder, so comparing two snapshots catches any entry added,
    // removed or changed.
    std::map<std::string, std::string> entries;
    // The recursive iterator does not enter linked directories unless asked to, so a link out of
    // the folder is never walked.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (name == "stdout.txt" || name == "stderr.txt") continue;
        // symlink_status describes a link as a link, even a dangling one, instead of what it
        // points at; a link is then recorded by its target text, so a changed target shows as a
        // changed entry.
        const std::filesystem::file_status status = entry.symlink_status();
        if (std::filesystem::is_symlink(status))
            entries[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (std::filesystem::is_regular_file(status))
            entries[name] = "file " + Contents(entry.path());
        else if (std::filesystem::is_directory(status))
            entries[name] = "folder";
        else
            entries[name] = "other";
    }
    return entries;
}

// The plain sample level, with no sounds of its own added.
std::vector<std::uint8_t> SampleLevelBytes() {
    return level_writer::BuildLevelFile(BuildSampleLevel());
}

// The sample level with two sound samples of 2 KB each.
std::vector<std::uint8_t> SampleLevelWithSounds() {
    // Each sample is "RIFF" and 2000 copies of '1' or '2', 2004 bytes, so the two samples differ
    // and each is larger than the 1024-byte limit used below.
    level_writer::Level level = BuildSampleLevel();
    level.numSamples = 2;
    for (const char last : {'1', '2'}) {
        const std::string sample = "RIFF" + std::string(2000, last);
        // The size goes in twice, as four little-endian bytes each: 2004 is D4 07 00 00, before
        // the sample's bytes.
        for (int k = 0; k < 2; ++k)
            for (int b = 0; b < 4; ++b)
                level.sampleBytes.push_back(static_cast<std::uint8_t>(sample.size() >> (8 * b)));
        level.sampleBytes.insert(level.sampleBytes.end(), sample.begin(), sample.end());
    }
    return level_writer::BuildLevelFile(level);
}

// One prepared folder, the run's arguments, and what the run must end with.
struct OutputCase {
    const char* name;
    // Prepares the scratch folder (the level and whatever stands in the
    // output's way); returns the arguments.
    std::function<std::vector<std::string>(const Tr4scopeProgram&)> prepare;
    // How the program is run, such as the limit on file size.
    RunOptions options;
    int exitCode;
    // Phrases that must each appear somewhere in standard error, in any order.
    std::vector<std::string> errorSays;
    // Whether the run leaves every file as it found it.
    bool changesNothing;
    // What must hold of the files afterwards; may be empty.
    std::function<void(const Tr4scopeProgram&)> afterwards;
};

void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

// Run options whose only setting is a limit on the size of the files the program writes; every
// case that expects "File too large" runs under one.
RunOptions FileSizeLimit(long long bytes) {
    RunOptions options;
    options.fileSizeLimit = bytes;
    return options;
}

// Writes the sample level under `name` in the scratch folder and returns its path.
std::string WriteSample(const Tr4scopeProgram& program, const std::string& name = "level.tr4") {
    return program.WriteLevel(name, SampleLevelBytes());
}

// An earlier export of moveable 0 as "<stem>.gltf" with its files beside it.
void ExportEarlier(const Tr4scopeProgram& program, const std::string& level, const std::string& stem) {
    // This run comes before the snapshot, so its files are part of the state the case's own run
    // must keep.
    const ProgramResult run =
        program.Run({"--export", level, "--moveable", "0", "--out", program.Path(stem + ".gltf")});
    // An ASSERT in a void helper returns from the helper only, so a failure here marks the test
    // failed while the case's preparation goes on.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(program.Path(stem + ".bin")));
    ASSERT_TRUE(std::filesystem::exists(program.Path(stem + "_page_000.png")));
}

// --export of moveable 0 as m.gltf, its buffer's or a page's name taken by
// the level through `take` (the level is written as "level.tr4" first).
OutputCase SideFileIsTheLevel(const char* name, std::function<std::string(const Tr4scopeProgram&)> take) {
    // Each of these cases expects exit 2, all three phrases, and no change to any file.
    return {name,
            [take](const Tr4scopeProgram& program) -> std::vector<std::string> {
                const std::string level = take(program);
                return {"--export", level, "--moveable", "0", "--out", program.Path("m.gltf")};
            },
            {},
            2,
            {"which the export writes", "the file being read", "choose another name"},
            true,
            {}};
}

// Files of the export that are the level, or links out of the folder: refused or replaced, never followed.
std::vector<OutputCase> LinkCases() {
    return {
        SideFileIsTheLevel("TheBufferIsTheLevelByName",
                           [](const Tr4scopeProgram& p) { return WriteSample(p, "m.bin"); }),
        SideFileIsTheLevel("TheBufferIsALinkToTheLevel",
                           [](const Tr4scopeProgram& p) {
                               // The link's target is relative, so it resolves against the link's
                               // own folder and names the level beside it; the link dangles until
                               // the level is written next.
                               std::filesystem::create_symlink("level.tr4", p.Path("m.bin"));
                               return WriteSample(p);
                           }),
        SideFileIsTheLevel("TheBufferIsAHardLinkToTheLevel",
                           [](const Tr4scopeProgram& p) {
                               const std::string level = WriteSample(p);
                               // A hard link is the same file under a second name, so comparing
                               // names alone does not show that m.bin is the level.
                               std::filesystem::create_hard_link(level, p.Path("m.bin"));
                               return level;
                           }),
        SideFileIsTheLevel("APageIsTheLevelByName",
                           [](const Tr4scopeProgram& p) { return WriteSample(p, "m_page_000.png"); }),
        {"AModelLinkOutOfTheFolderIsReplacedNotFollowed",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             Put(program.Path("outside.txt"), "not ours");
             std::filesystem::create_directory(program.Path("out"));
             // x.glb is a link out of the folder and is also the output; y.glb is a link beside it
             // and is not the output.
             std::filesystem::create_symlink("../outside.txt", program.Path("out/x.glb"));
             std::filesystem::create_symlink("/dev/null", program.Path("out/y.glb"));
             // The folder changes because x.glb is replaced, so the afterwards check decides
             // whether the run passes.
             return {"--export", WriteSample(program), "--moveable", "0", "--out", program.Path("out/x.glb")};
         },
         {},
         0,
         {},
         false,
         [](const Tr4scopeProgram& program) {
             EXPECT_EQ(Contents(program.Path("outside.txt")), "not ours");
             // The output must now be a regular file of its own, a GLB, while the file it linked
             // to keeps its text.
             EXPECT_FALSE(std::filesystem::is_symlink(program.Path("out/x.glb")));
             EXPECT_EQ(Contents(program.Path("out/x.glb")).substr(0, 4), "glTF");
         }},
        {"PageLinksAreReplacedNotFollowed",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             Put(program.Path("outside.txt"), "not ours");
             std::filesystem::create_directory(program.Path("pages"));
             std::filesystem::create_symlink("../outside.txt", program.Path("pages/page_000.png"));
             // A dangling link; following it would create nowhere.png, which must not exist
             // afterwards.
             std::filesystem::create_symlink("../nowhere.png", program.Path("pages/page16_000.png"));
             return {"--export-pages", WriteSample(program), "--out", program.Path("pages")};
         },
         {},
         0,
         {},
         false,
         [](const Tr4scopeProgram& program) {
             EXPECT_EQ(Contents(program.Path("outside.txt")), "not ours");
             EXPECT_FALSE(std::filesystem::exists(program.Path("nowhere.png")));
             for (const char* page : {"pages/page_000.png", "pages/page16_000.png"}) {
                 EXPECT_FALSE(std::filesystem::is_symlink(program.Path(page))) << page;
                 // substr(1, 3) skips the signature's first byte, which is not a letter.
                 EXPECT_EQ(Contents(program.Path(page)).substr(1, 3), "PNG") << page;
             }
         }},
        {"APageLinkToTheLevelIsRefusedBeforeAnyPageIsWritten",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             std::filesystem::create_directory(program.Path("pages"));
             // The link is on page16_001, a page written after page_000 and page16_000, so "before
             // any page is written" means the names are checked before the first write.
             std::filesystem::create_symlink("../level.tr4", program.Path("pages/page16_001.png"));
             return {"--export-pages", WriteSample(program), "--out", program.Path("pages")};
         },
         {},
         2,
         {"page16_001.png", "the file being read", "choose another folder"},
         true,
         {}},
        {"ASampleHardLinkedToTheLevelIsRefused",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             const std::string level = program.WriteLevel("level.tr4", SampleLevelWithSounds());
             std::filesystem::create_directory(program.Path("sounds"));
             // The link is on the second sample, so a run that wrote sample_000 before checking
             // would fail the no-change snapshot.
             std::filesystem::create_hard_link(level, program.Path("sounds/sample_001.wav"));
             return {"--export-sounds", level, "--out", program.Path("sounds")};
         },
         {},
         2,
         {"sample_001.wav", "the file being read"},
         true,
         {}},
    };
}

// A full disk or a name taken by a folder leaves the earlier export whole.
std::vector<OutputCase> EarlierExportCases() {
    return {
        {"AModelNamedLikeAFolderLeavesTheEarlierBufferAndPages",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             const std::string level = WriteSample(program);
             ExportEarlier(program, level, "x");
             // The earlier x.gltf becomes a directory while its x.bin and pages stay, and the
             // snapshot requires all of them afterwards.
             std::filesystem::remove(program.Path("x.gltf"));
             std::filesystem::create_directory(program.Path("x.gltf"));
             // A level export to the same stem would write over the earlier buffer and pages; it
             // must fail with exit 1 and leave them as they were.
             return {"--export", level, "--level", "--out", program.Path("x.gltf")};
         },
         {},
         1,
         {"x.gltf", "it is a directory"},
         true,
         {}},
        {"AFullDiskLeavesTheEarlierModelBufferAndPages",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             const std::string level = WriteSample(program);
             // The earlier moveable export is smaller than the level export that follows, which
             // runs under a 4096-byte limit and must fail without touching the earlier files.
             ExportEarlier(program, level, "m");
             return {"--export", level, "--level", "--out", program.Path("m.gltf")};
         },
         FileSizeLimit(4096),
         1,
         {"cannot make", "File too large"},
         true,
         {}},
        {"AFullDiskLeavesTheEarlierGlb",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // Plain text, not a model: the failing run must leave these exact bytes.
             Put(program.Path("m.glb"), "earlier model");
             return {"--export", WriteSample(program), "--level", "--out", program.Path("m.glb")};
         },
         FileSizeLimit(4096),
         1,
         {"cannot make", "File too large"},
         true,
         {}},
        {"AFullDiskLeavesTheEarlierSamples",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             std::filesystem::create_directory(program.Path("sounds"));
             Put(program.Path("sounds/sample_000.wav"), "earlier");
             return {"--export-sounds", program.WriteLevel("level.tr4", SampleLevelWithSounds()), "--out",
                     program.Path("sounds")};
         },
         // The messages fit; a sample of 2 KB does not.
         FileSizeLimit(1024),
         1,
         {"sample_000.wav", "File too large", "nothing was written"},
         true,
         {}},
    };
}

// Names that cannot be written: refused before anything is written, without blocking.
std::vector<OutputCase> RefusedNameCases() {
    return {
        {"ANamedPipeNamedLikeAPageIsRefusedWithoutBlocking",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             std::filesystem::create_directory(program.Path("pages"));
             // mkfifo returns 0 on success; opening a named pipe to write blocks until a reader
             // opens it, so the program must refuse the name without opening it.
             EXPECT_EQ(mkfifo(program.Path("pages/page_000.png").c_str(), 0600), 0);
             return {"--export-pages", WriteSample(program), "--out", program.Path("pages")};
         },
         {},
         1,
         {"page_000.png", "named pipe (FIFO)", "nothing was written"},
         true,
         {}},
        {"ANamedPipeNamedLikeTheModelIsRefusedWithoutBlocking",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             EXPECT_EQ(mkfifo(program.Path("m.glb").c_str(), 0600), 0);
             return {"--export", WriteSample(program), "--level", "--out", program.Path("m.glb")};
         },
         {},
         1,
         {"m.glb", "named pipe (FIFO)"},
         true,
         {}},
        {"AModelInAFolderThatIsAFileWritesNothing",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             Put(program.Path("notes.txt"), "notes");
             // The path runs through a regular file, which the system reports as "Not a
             // directory".
             return {"--export", WriteSample(program), "--level", "--out", program.Path("notes.txt/m.glb")};
         },
         {},
         1,
         {"cannot make", "notes.txt/m.glb", "Not a directory"},
         true,
         {}},
        {"AnEmptyOutIsRefusedBeforeTheLevelIsRead",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // missing.tr4 does not exist, so getting "--out is empty" with exit 2, not a read
             // failure, shows --out is checked first.
             return {"--export", program.Path("missing.tr4"), "--level", "--out", ""};
         },
         {},
         2,
         {"--out is empty"},
         true,
         {}},
        {"AModelNamedAsAPictureIsRefused",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // The output's extension is checked before any export, whatever the level holds.
             return {"--export", WriteSample(program), "--level", "--out", program.Path("y.png")};
         },
         {},
         2,
         {"y.png", "does not end in .glb or .gltf"},
         true,
         {}},
        {"AModelNamedAsAnotherFormatIsRefused",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             return {"--export", WriteSample(program), "--moveable", "0", "--out", program.Path("x.obj")};
         },
         {},
         2,
         {"x.obj", "does not end in .glb or .gltf"},
         true,
         {}},
    };
}

// More than an export can hold: nothing written, or what fits with a warning.
std::vector<OutputCase> LimitCases() {
    return {
        {"AMoveableOfMoreMeshesThanAnExportHoldsExportsNothingAndSaysWhy",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // Moveable 0 has 65535 meshes, more than an export holds, so exit 1 and nothing
             // written.
             const level_writer::HostileLevel hostile = level_writer::PosedMeshFlood(0, 65535);
             const std::string level =
                 program.WriteLevel("level.tr4", level_writer::BuildLevelFile(hostile.level, hostile.damage));
             return {"--export", level, "--moveable", "0", "--out", program.Path("m.glb")};
         },
         {},
         1,
         {"moveable 0 has 65535 meshes, more than an export holds", "nothing of it would be exported"},
         true,
         {}},
        {"SamplesPastWhatALevelCanNameAreLeftOutWithAWarning",
         [](const Tr4scopeProgram& program) -> std::vector<std::string> {
             // A level claiming kMostSoundSamples + 1000 samples, the warning's 66536; the export
             // keeps what the level can name and exits 0.
             const level_writer::HostileLevel hostile = level_writer::SampleFlood(world::kMostSoundSamples + 1000);
             const std::string level =
                 program.WriteLevel("level.tr4", level_writer::BuildLevelFile(hostile.level, hostile.damage));
             return {"--export-sounds", level, "--out", program.Path("sounds")};
         },
         {},
         0,
         {"more sound samples than a level's sounds can name", "66536 claimed, 65536 listed"},
         false,
         [](const Tr4scopeProgram& program) {
             std::size_t files = 0;
             for (const auto& entry : std::filesystem::directory_iterator(program.Path("sounds"))) {
                 // Every exported file is empty, and there are exactly kMostSoundSamples of them,
                 // the last being sample_65535.wav.
                 EXPECT_EQ(entry.file_size(), 0u);
                 ++files;
             }
             EXPECT_EQ(files, world::kMostSoundSamples);
             EXPECT_TRUE(std::filesystem::exists(program.Path("sounds/sample_65535.wav")));
         }},
    };
}

// The four groups in order; the names come from the cases and must be unique across all of them
// for the suite to be set up.
std::vector<OutputCase> Cases() {
    std::vector<OutputCase> all;
    for (const auto& group : {LinkCases(), EarlierExportCases(), RefusedNameCases(), LimitCases()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

class HostileOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(HostileOutput, EndsAsItShouldAndTouchesOnlyWhatItWrites) {
    const OutputCase& c = GetParam();
    Tr4scopeProgram program;
    const std::vector<std::string> arguments = c.prepare(program);
    // The snapshot is taken after preparation and before the run, so only the run's own changes
    // count against it.
    const std::map<std::string, std::string> before = Snapshot(program.Dir());
    const ProgramResult run = program.Run(arguments, c.options);
    // A run that did not exit was ended by a signal, which the message prints.
    ASSERT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Each phrase is looked for anywhere in standard error.
    for (const std::string& text : c.errorSays) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    // Standard error is a file here: no progress bar.
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    if (c.changesNothing) {
        // Every entry, including links and their targets, must be as it was before the run.
        EXPECT_EQ(Snapshot(program.Dir()), before);
    }
    // Cases that change files check what the run wrote.
    if (c.afterwards) c.afterwards(program);
}

// The test names come from the cases' names.
INSTANTIATE_TEST_SUITE_P(CarelessAndHostile, HostileOutput, ::testing::ValuesIn(Cases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
