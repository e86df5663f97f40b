/*
 * Feeds the level readers truncated, corrupted, foreign and oversized input, built from one small
 * level by level_writer with damage applied. Damaged files must still load with their problems
 * listed, and their sizes and arrays must stay within the buffers they got. Files that are not
 * levels at all, and paths that cannot be opened, are refused with a single message and leave the
 * record untouched. Decompression bombs, memory limits and huge counts are each bounded. The byte
 * reader and the file reader are checked against each other on every damaged file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <random>
#include <string>

#include "load_level_bytes.h"
#include "load_level_file.h"
#include "level_test_support.h"

namespace {

using level_writer::BuildLevelFile;
using level_writer::Chunk;
using level_writer::Damage;
using level_writer::Field;
using level_writer::Filled;
using level_writer::Level;
using level_writer::Pattern;

// A small valid level: two rooms (the first with 2 × 2 sectors), one moveable, two mesh pointers,
// two object textures and patterned chunks. Each later test changes only what it damages.
Level SmallLevel() {
    Level d;
    d.tex32 = Pattern(262144, 1);
    d.tex16 = Pattern(131072, 2);
    d.rooms.resize(2);
    d.rooms[0].portals = Filled(1, 32, 3);
    d.rooms[0].numZSectors = 2;
    d.rooms[0].numXSectors = 2;
    d.rooms[0].sectors = Pattern(32, 4);
    d.meshPointers = std::vector<std::uint32_t>{0, 4};
    d.moveables = {{1, 1, 0, 0, 0, 0}};
    d.objectTextures.resize(2);
    d.boxes = Filled(2, 8, 5);
    d.zones = Pattern(40, 6);
    d.sampleBytes = Pattern(100, 7);
    return d;
}

// Damaged({}) applies no damage, giving the intact file that the cuts are measured against.
std::vector<std::uint8_t> Damaged(const Damage& damage) {
    return BuildLevelFile(SmallLevel(), damage);
}

Damage Cut(std::size_t at) {
    Damage damage;
    damage.truncateAt = at;
    return damage;
}

// Sets every listed field to the same value in the written file.
Damage Sizes(std::vector<Field> fields, std::uint32_t value) {
    Damage damage;
    for (Field field : fields) damage.fieldValues[field] = value;
    return damage;
}

// The declared and compressed size of each of the four chunks. These decide how much is inflated,
// not how many elements are read.
const std::vector<Field> kChunkSizeFields = {Field::Tex32Size,     Field::Tex32CompSize,    Field::Tex16Size,
                                             Field::Tex16CompSize, Field::MiscSize,         Field::MiscCompSize,
                                             Field::LevelDataSize, Field::LevelDataCompSize};

struct BadFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    // An empty string matches any message, because find("") is always 0.
    const char* mentioned;  // words one of the problems must hold
};

std::vector<BadFile> BadFiles() {
    // Cuts late in the file are measured from the intact length, so they stay inside the level
    // data stream and the samples whatever the chunks compress to.
    const std::size_t whole = Damaged({}).size();
    std::vector<BadFile> files = {
        {"cut inside the header", Damaged(Cut(7)), "ends at byte 7"},
        {"cut inside chunk 1's sizes", Damaged(Cut(14)), "ends at byte 14"},
        {"cut inside chunk 1's stream", Damaged(Cut(100)), "ends at byte 100"},
        {"cut halfway", Damaged(Cut(whole / 2)), "shorter than its header"},
        {"cut inside the level data stream", Damaged(Cut(whole - 120)), "shorter than its header"},
        {"cut one byte short of numSamples' end", Damaged(Cut(whole - 101)), "shorter than"},
    };
    {
        Damage damage;
        damage.garbage.push_back({Chunk::LevelData, 2, Pattern(40, 9)});
        files.push_back({"garbage in the level data stream", Damaged(damage), "did not inflate"});
    }
    {
        Damage damage;
        // Two 0xFF bytes at the start of chunk 1's stream make its zlib header invalid before any
        // data is inflated.
        damage.garbage.push_back({Chunk::Tex32, 0, {0xFF, 0xFF}});
        files.push_back({"broken zlib header in chunk 1", Damaged(damage), "did not inflate"});
    }
    {
        // Damaged, but a level: the version word is right.
        std::mt19937 random(1234);
        std::vector<std::uint8_t> noise(20000);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        const std::uint8_t version[] = {'T', 'R', '4', 0};
        std::copy(std::begin(version), std::end(version), noise.begin());
        files.push_back({"the version word and random bytes", noise, "shorter than its header"});
    }
    // Each chunk size set to 0xFFFFFFFF on its own, with no wording required: only a problem of
    // some kind must be listed.
    for (Field field : kChunkSizeFields)
        files.push_back(
            {std::string(level_writer::FieldName(field)) + " = 0xFFFFFFFF", Damaged(Sizes({field}, 0xFFFFFFFF)), ""});
    std::vector<Field> every = kChunkSizeFields;
    every.push_back(Field::NumSamples);
    files.push_back(
        {"every chunk size and numSamples = 0xFFFFFFFF", Damaged(Sizes(every, 0xFFFFFFFF)), "shorter than its header"});
    return files;
}

TEST(LoadLevelFile, BadFilesAreReadWithoutHarmAndTheirProblemsListed) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        TempLevelFile file(bad.bytes);
        trLevel level{};
        ProblemList problems;
        // A result of 1 means the file was read as a level despite its problems. Foreign files,
        // tested below, give 0.
        ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
        ASSERT_FALSE(problems.empty());
        bool found = false;
        for (const std::string& message : problems.Lines())
            found = found || message.find(bad.mentioned) != std::string::npos;
        // On failure this shows the first problem, so the actual wording can be seen.
        EXPECT_TRUE(found) << problems.Lines().front();
        // Every size the record gives is backed by its buffer.
        EXPECT_LE(level.tex32Size, level.tex32Data.size());
        EXPECT_LE(level.tex16Size, level.tex16Data.size());
        EXPECT_LE(level.miscSize, level.miscData.size());
        EXPECT_LE(level.levelDataSize, level.levelData.size());
        // Arrays never hold more than their counts.
        EXPECT_LE(level.moveables.size(), level.numMoveables);
        EXPECT_LE(level.rooms.size(), level.numRooms);
    }
}

// A file that is no level at all is refused as a file that cannot be
// opened: one message naming it and why, the record exactly as it was.
TEST(LoadLevelFile, AFileThatIsNoLevelAtAllIsNotOpened) {
    // Seed 99 gives noise that differs from the damaged-level case above and has no version word.
    std::mt19937 random(99);
    std::vector<std::uint8_t> noise(20000);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,   0,
                                           13,   'I', 'H', 'D', 'R',  0,    0,    1,    0,    0,   0,
                                           1,    0,   8,   6,   0,    0,    0,    0x1F, 0xF3, 0xFF};
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } foreign[] = {
        {"empty file", {}, "(it is empty)"},
        {"three bytes", {'T', 'R', '4'}, "(it holds only 3 bytes)"},
        {"random bytes", noise, "where a level has 0x00345254, and none of its chunks inflates)"},
        {"a picture", png, "(it starts with 0x474E5089 where a level has 0x00345254"},
    };
    // A good level is loaded first, and its buffer addresses are noted. Unchanged addresses after
    // each refusal show that the buffers were neither replaced nor reallocated.
    TempLevelFile good(Damaged({}));
    trLevel level{};
    ASSERT_EQ(LoadLevelFile(good.path(), &level), 1);
    const auto* tex32 = level.tex32Data.data();
    const auto* samples = level.sampleData.data();
    for (const auto& f : foreign) {
        SCOPED_TRACE(f.name);
        TempLevelFile file(f.bytes);
        ProblemList problems;
        EXPECT_EQ(LoadLevelFile(file.path(), &level, problems), 0);
        ASSERT_EQ(problems.Lines().size(), 1u);
        // rfind(..., 0) == 0 checks that the line begins with the quoted path and the verdict.
        EXPECT_EQ(
            problems.Lines()[0].rfind("Cannot open \"" + std::string(file.path()) + "\": it is not a .tr4 level", 0),
            0u)
            << problems.Lines()[0];
        EXPECT_NE(problems.Lines()[0].find(f.reason), std::string::npos) << problems.Lines()[0];

        // The refusal gives the reason it lists.
        const ReadResult bytes = LoadLevelBytes(f.bytes, &level, problems);
        EXPECT_FALSE(bytes);
        ASSERT_EQ(problems.Lines().size(), 1u);
        EXPECT_EQ(bytes.Reason(), problems.Lines()[0]);
        EXPECT_NE(problems.Lines()[0].find(f.reason), std::string::npos) << problems.Lines()[0];

        EXPECT_EQ(level.version, 0x00345254u);
        EXPECT_EQ(level.tex32Size, 262144u);
        EXPECT_EQ(level.tex32Data.data(), tex32);
        EXPECT_EQ(level.sampleData.data(), samples);
        EXPECT_EQ(level.numMoveables, 1u);
        EXPECT_EQ(level.rooms.size(), 2u);
    }
}

// A chunk that inflates to 1 GiB of zeros from 1 MB, declaring 4 GiB: it is
// kept up to 256 MiB and the problem named; every other chunk and the level
// data block read as they would without it.
TEST(LoadLevelBytes, ADecompressionBombStopsAt256MiBInEveryChunk) {
    // 1 GiB of zeros compresses to about 1 MB, so a small file can demand far more memory than 256
    // MiB.
    const std::vector<std::uint8_t> bomb = level_writer::ZerosStream(std::uint64_t{1} << 30);
    const struct {
        Chunk chunk;
        Field declared;
        const char* name;
    } chunks[] = {{Chunk::Tex32, Field::Tex32Size, "32-bit texture pages (chunk 1)"},
                  {Chunk::Tex16, Field::Tex16Size, "16-bit texture pages (chunk 2)"},
                  {Chunk::Misc, Field::MiscSize, "third chunk (chunk 3)"},
                  {Chunk::LevelData, Field::LevelDataSize, "level data (chunk 4)"}};
    const Level small = SmallLevel();
    for (const auto& c : chunks) {
        SCOPED_TRACE(c.name);
        Damage damage;
        damage.streams[c.chunk] = bomb;
        // A declared size of 0xFFFFFFFF cannot stop inflation early, so the 256 MiB limit has to.
        damage.fieldValues[c.declared] = 0xFFFFFFFF;
        trLevel level{};
        ProblemList problems;
        ASSERT_TRUE(LoadLevelBytes(BuildLevelFile(small, damage), &level, problems));
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.Lines()[0], "The " + std::string(c.name) +
                                           " inflates past 256 MiB, more than any level needs; the rest is ignored.");

        // 256 << 20 is 268435456, which fits in 32 bits, so it compares directly with the uint32
        // size fields.
        const std::uint32_t limit = 256u << 20;
        const std::uint32_t sizes[] = {level.tex32Size, level.tex16Size, level.miscSize, level.levelDataSize};
        const std::size_t held[] = {level.tex32Data.size(), level.tex16Data.size(), level.miscData.size(),
                                    level.levelData.size()};
        const std::size_t wanted[] = {small.tex32.size(), small.tex16.size(), small.misc.size(),
                                      level_writer::BuildLevelData(small).size()};
        for (int i = 0; i < 4; ++i) {
            // Compares against the loop index through static_cast<int>(c.chunk). This relies on
            // the Chunk enumerators Tex32, Tex16, Misc and LevelData being 0 to 3, in that order.
            const bool bombed = i == static_cast<int>(c.chunk);
            EXPECT_EQ(sizes[i], bombed ? limit : wanted[i]) << "chunk " << i + 1;
            EXPECT_EQ(held[i], bombed ? limit : wanted[i]) << "chunk " << i + 1;
        }
        // The samples come after every chunk, so reading them intact shows the reader found its
        // place again after the bomb.
        EXPECT_EQ(BytesOf(level.sampleData), small.sampleBytes);
        if (c.chunk == Chunk::LevelData) {
            // 256 MiB of zeros: every count zero, the rest of the block unread.
            ASSERT_EQ(problems.Lines().size(), 2u);
            EXPECT_NE(problems.Lines()[1].find("bytes are left in the level data block"), std::string::npos);
            EXPECT_EQ(level.numMoveables, 0u);
        } else {
            EXPECT_EQ(problems.Lines().size(), 1u);
            EXPECT_EQ(level.numMoveables, 1u);
            EXPECT_EQ(level.rooms.size(), 2u);
        }
    }
}

// The reader from bytes is the reader of files: the same bytes give the
// same problems and the same record.
TEST(LoadLevelBytes, BadBytesGiveWhatTheSameFileGives) {
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        TempLevelFile file(bad.bytes);
        trLevel fromFile{}, fromBytes{};
        ProblemList fileProblems, bytesProblems;
        const int fileResult = LoadLevelFile(file.path(), &fromFile, fileProblems);
        // LoadLevelFile's 1 and the byte reader's true must agree. Either way, the problem lines
        // and the record must be the same.
        EXPECT_EQ(static_cast<bool>(LoadLevelBytes(bad.bytes, &fromBytes, bytesProblems)), fileResult == 1);
        EXPECT_EQ(bytesProblems.Lines(), fileProblems.Lines());
        EXPECT_EQ(fromBytes.version, fromFile.version);
        EXPECT_EQ(BytesOf(fromBytes.tex32Data), BytesOf(fromFile.tex32Data));
        EXPECT_EQ(BytesOf(fromBytes.levelData), BytesOf(fromFile.levelData));
        EXPECT_EQ(BytesOf(fromBytes.sampleData), BytesOf(fromFile.sampleData));
        EXPECT_EQ(fromBytes.tex16Size, fromFile.tex16Size);
        EXPECT_EQ(fromBytes.miscSize, fromFile.miscSize);
        EXPECT_EQ(fromBytes.numMoveables, fromFile.numMoveables);
        EXPECT_EQ(fromBytes.rooms.size(), fromFile.rooms.size());
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under -fsanitize=address, and the memory test is skipped there.
#define TR4_UNDER_ASAN 1
#endif

// The address space the process has mapped now, in bytes.
rlim_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
    return 0;
}

// In a child process: reads `path` with 48 MiB of address space to spare.
// Exits 0 when the read stops with std::bad_alloc, the last problem names
// the file, and the header and the first chunk stay in the record.
void ReadWithLittleMemory(const char* path) {
    // The cap is set relative to what is already mapped, so only the allocations the read makes
    // count against the 48 MiB.
    const rlim_t limit = MappedBytes() + (rlim_t{48} << 20);
    const rlimit cap{limit, limit};
    // Each outcome has its own exit code: 4 if the limit cannot be set, 2 if bad_alloc comes with
    // the wrong problem or record, 3 if the read ends without throwing. _exit ends the child
    // without running destructors or atexit handlers.
    if (setrlimit(RLIMIT_AS, &cap) != 0) _exit(4);
    trLevel level{};
    ProblemList problems;
    try {
        LoadLevelFile(path, &level, problems);
    } catch (const std::bad_alloc&) {
        // back() needs at least one problem, so the reader must list one before throwing.
        const std::string last = problems.Lines().back();
        const bool named = last.find(path) != std::string::npos && last.find("claims more memory") != std::string::npos;
        const bool kept = level.version == 0x00345254 && level.tex32Size == 262144;
        _exit(named && kept ? 0 : 2);
    }
    _exit(3);
}

// A sound file whose chunk needs more memory than the process may have: the
// read stops with std::bad_alloc for the caller to report, the problem
// names the file, and what was read before stays in the record.
TEST(LoadLevelFile, MemoryThatCannotBeHadStopsTheReadAndNamesTheFile) {
#ifdef TR4_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves address space of its own; an address-space limit cannot apply";
#endif
    Level d = SmallLevel();
    // 96 MiB of zeros is more than the child's 48 MiB to spare, so inflating chunk 3 cannot fit.
    d.misc.assign(std::size_t{96} << 20, 0);  // inflates from about 100 KB
    const TempLevelFile file(BuildLevelFile(d));
    // The 96 MiB is released once the file is written, so it does not count in the mapping
    // MappedBytes measures in the child.
    d.misc.clear();
    d.misc.shrink_to_fit();
    // EXPECT_EXIT runs ReadWithLittleMemory in a child process, so the address-space limit never
    // reaches the test process.
    EXPECT_EXIT(ReadWithLittleMemory(file.path()), ::testing::ExitedWithCode(0), "");
}

TEST(LoadLevelFile, APathThatCannotBeOpenedLeavesTheRecordExactlyAsItWas) {
    TempLevelFile good(Damaged({}));
    trLevel level{};
    ASSERT_EQ(LoadLevelFile(good.path(), &level), 1);
    const std::uint32_t tex32Size = level.tex32Size;
    const auto* tex32 = level.tex32Data.data();
    const auto* moveables = level.moveables.data();
    const auto* room0 = level.rooms.data();
    const std::uint16_t numRooms = level.numRooms;

    const std::string missing = ::testing::TempDir() + "no_such_level.tr4";
    const std::string folder = ::testing::TempDir();
    const struct {
        const char* path;
        const char* reason;
    } unopenable[] = {{missing.c_str(), "No such file or directory"},
                      {folder.c_str(), "Is a directory"},
                      {"/dev/null", "it is a character device, not a regular file"}};
    for (const auto& c : unopenable) {
        SCOPED_TRACE(c.path);
        ProblemList problems;
        EXPECT_EQ(LoadLevelFile(c.path, &level, problems), 0);
        ASSERT_EQ(problems.Lines().size(), 1u);
        EXPECT_NE(problems.Lines()[0].find(c.path), std::string::npos);
        EXPECT_NE(problems.Lines()[0].find(c.reason), std::string::npos);
        EXPECT_EQ(level.tex32Size, tex32Size);
        EXPECT_EQ(level.tex32Data.data(), tex32);
        EXPECT_EQ(level.moveables.data(), moveables);
        EXPECT_EQ(level.rooms.data(), room0);
        EXPECT_EQ(level.numRooms, numRooms);
    }
}

// A count far beyond what a small file holds costs no memory: every array
// holds only the elements the block supplies, so its size() bounds what
// readers may index. Nothing is read outside a buffer and the problem is
// listed.
void LoadHugeCounts(const std::vector<Field>& fields, bool mayBeHarmless) {
    // 0xFFFFFFF0 as a count claims about 4 billion elements, far more than a small block could
    // hold.
    TempLevelFile file(Damaged(Sizes(fields, 0xFFFFFFF0)));
    trLevel level{};
    ProblemList problems;
    ASSERT_EQ(LoadLevelFile(file.path(), &level, problems), 1);
    if (!mayBeHarmless) {
        EXPECT_FALSE(problems.empty());
    }
    // Each bound is the block's byte size divided by a per-element size, plus one. A 1000-byte
    // block, for example, allows at most 1000 / 18 + 1 = 56 moveables. The byte bounds add a few
    // bytes of slack.
    const std::size_t block = level.levelDataSize;
    EXPECT_LE(level.moveables.size(), block / 18 + 1);
    EXPECT_LE(level.objectTextures.size(), block / 38 + 1);
    EXPECT_LE(level.meshData.bytes(), block + 2);
    EXPECT_LE(level.meshPointers.bytes(), block + 4);
    EXPECT_LE(level.meshTrees.bytes(), block + 4);
    EXPECT_LE(level.staticMeshes.bytes(), block + 32);
    EXPECT_LE(level.animations.bytes(), block + 40);
    EXPECT_LE(level.rooms.size(), block / 49 + 1);
    for (const trRoom& room : level.rooms) EXPECT_LE(room.sectors.bytes(), block + 8);
}

TEST(LoadLevelFile, HugeCountsHoldOnlyWhatTheBlockSupplies) {
    // Every field except the chunk sizes, which are tested above, is set to the huge count one at
    // a time.
    std::vector<Field> counts;
    for (Field field : level_writer::AllFields())
        if (std::find(kChunkSizeFields.begin(), kChunkSizeFields.end(), field) == kChunkSizeFields.end())
            counts.push_back(field);
    // Read and stored, but nothing is sized from them (the signed room counts
    // read as negative).
    const std::vector<Field> harmless = {Field::NumSamples,        Field::RoomNumDataWords, Field::RoomNumVertices,
                                         Field::RoomNumRectangles, Field::RoomNumTriangles, Field::RoomNumSprites};
    for (Field field : counts) {
        SCOPED_TRACE(level_writer::FieldName(field));
        LoadHugeCounts({field}, std::find(harmless.begin(), harmless.end(), field) != harmless.end());
    }
    SCOPED_TRACE("every count at once");
    // Run once more with every count huge at the same time. That run must always list a problem,
    // since it includes counts that are not harmless.
    LoadHugeCounts(counts, false);
}

}  // namespace
