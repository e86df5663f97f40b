// tr4scope --export, --export-pages and --export-sounds on the sample
// level: what they write, and what they refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level_writer.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

// Reads the whole file as bytes; the extra parentheses around the first iterator keep the line
// from parsing as a function declaration, and a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Appends `value` as four bytes, least significant first: 7 becomes 07 00 00 00.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// All six runs share one scratch folder and one sample level, and each result is checked before
// the next run reuses `run`.
TEST(ExportCommand, WritesGlbAndGltfAndRefusesWhatItCannotDo) {
    Tr4scopeProgram program;
    // The level bytes are built once here and again for the check that the level is unchanged, so
    // the two builds must give the same bytes.
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(BuildSampleLevel()));

    ProgramResult run = program.Run({"--export", level, "--level", "--out", program.Path("level.glb")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::uint8_t> glb = ReadBytes(program.Path("level.glb"));
    // A GLB file starts with a 12-byte header whose first four bytes are the ASCII magic "glTF",
    // so a file of 12 bytes or fewer cannot hold any content.
    ASSERT_GT(glb.size(), 12u);
    EXPECT_EQ(std::string(glb.begin(), glb.begin() + 4), "glTF");

    // A .gltf output gets its buffer and pages as separate files named after its stem; either page
    // 000 or page 001 passes, because which page moveable 1 uses is not fixed here.
    run = program.Run({"--export", level, "--moveable", "1", "--out", program.Path("figure.gltf")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(program.Path("figure.bin")));
    EXPECT_TRUE(std::filesystem::exists(program.Path("figure_page_000.png")) ||
                std::filesystem::exists(program.Path("figure_page_001.png")));

    // Exit 2 marks a refused argument, and the missing x.glb shows the range check comes before
    // anything is written.
    run = program.Run({"--export", level, "--static", "999", "--out", program.Path("x.glb")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--static 999 is out of range: valid indices are 0 to"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(program.Path("x.glb")));

    // Naming the level itself as the output is refused, and the level's bytes must still equal a
    // fresh build of the same level.
    run = program.Run({"--export", level, "--level", "--out", level});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(ReadBytes(level), level_writer::BuildLevelFile(BuildSampleLevel())) << "the level is untouched";

    // A folder that does not exist is a failure to write, exit 1, not a refused argument.
    run = program.Run({"--export", level, "--level", "--out", program.Path("no/such/folder/x.glb")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot make"), std::string::npos) << run.err;

    run = program.Run({"--export", level, "--out", program.Path("y.glb")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--export needs --level, --moveable N or --static N"), std::string::npos) << run.err;
}

TEST(ExportCommand, PagesAndSamplesGoIntoAFolderBesideWhatIsThere) {
    Tr4scopeProgram program;
    level_writer::Level description = BuildSampleLevel();
    // Two samples replace the sample level's own, so the sounds export has exactly these to write.
    description.numSamples = 2;
    description.sampleBytes.clear();
    const std::vector<std::vector<std::uint8_t>> samples{{'R', 'I', 'F', 'F', 1, 2, 3}, {'R', 'I', 'F', 'F', 9}};
    for (const std::vector<std::uint8_t>& sample : samples) {
        // Each sample is laid out as its size twice, then its bytes: the first gives 07 00 00 00
        // 07 00 00 00 'R' 'I' 'F' 'F' 01 02 03.
        PutWord(description.sampleBytes, static_cast<std::uint32_t>(sample.size()));
        PutWord(description.sampleBytes, static_cast<std::uint32_t>(sample.size()));
        description.sampleBytes.insert(description.sampleBytes.end(), sample.begin(), sample.end());
    }
    const std::string level = program.WriteLevel("sample.tr4", level_writer::BuildLevelFile(description));
    const std::filesystem::path folder = program.Path("out/inside");
    // The folder already exists and holds a file of the user's, which the run must leave in place.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "keep.txt") << "mine";

    ProgramResult run = program.Run({"--export-sounds", level, "--out", folder.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each .wav must hold exactly the sample's bytes, without the two size words written before
    // it.
    for (std::size_t s = 0; s < samples.size(); ++s)
        EXPECT_EQ(ReadBytes((folder / ("sample_00" + std::to_string(s) + ".wav")).string()), samples[s]);

    run = program.Run({"--export-pages", level, "--out", program.Path("pages")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(program.Path("pages/page_000.png")));
    // Both page sets are written, page_ and page16_, each numbered from 000.
    EXPECT_TRUE(std::filesystem::exists(program.Path("pages/page16_000.png")));
    const std::vector<std::uint8_t> png = ReadBytes(program.Path("pages/page_000.png"));
    ASSERT_GT(png.size(), 8u);
    // The second byte of the PNG signature is 'P'.
    EXPECT_EQ(png[1], 'P');

    EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt")) << "nothing else in the folder is touched";
    // --export-pages without --out is refused with exit 2.
    run = program.Run({"--export-pages", level});
    EXPECT_EQ(run.exitCode, 2);
}

}  // namespace
