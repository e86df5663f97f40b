// The level document: opened from a written level file, it holds the
// record as the reader reads it, the file's identity and digest, the pages
// chosen and the world decoded once; the panel's record shares its arrays;
// a file that cannot be read gives a reason and no document.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "document/open_level_document.h"
#include "level/load_level_file.h"
#include "level_writer.h"
#include "world/decode_world.h"
#include "world_level.h"

namespace {

// Owns a file in the test temporary folder holding the given bytes, and removes it in the
// destructor, so each level lives only as long as its TempFile.
class TempFile {
public:
    explicit TempFile(const std::vector<std::uint8_t>& bytes) {
        // A function static shared by every test in the process. Together with the process id, it
        // keeps names apart within a run and across processes sharing the folder.
        static int serial = 0;
        path_ =
            ::testing::TempDir() + "tr4_document_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".tr4";
        level_writer::WriteFile(path_, bytes);
    }
    // The result of std::remove is ignored, so a file already gone is not an error.
    ~TempFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// When the file cannot be opened, the stream iterators meet at once and the result is an empty
// vector.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the array.bytes() bytes starting at data(), so two arrays compare by content rather than
// by address.
template <class T>
std::vector<std::uint8_t> BytesOf(const LevelArray<T>& array) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(array.data());
    return std::vector<std::uint8_t>(first, first + array.bytes());
}

// Adds a 16-bit texture block of three 256x256 pages at 2 bytes a pixel (393,216 bytes) and seven
// sample bytes, so neither array is empty.
std::vector<std::uint8_t> WrittenLevel() {
    level_writer::Level level = world_level::Description();
    level.tex16.assign(3 * 256 * 256 * 2, 0x11);
    level.sampleBytes = {1, 2, 3, 4, 5, 6, 7};
    return level_writer::BuildLevelFile(level);
}

TEST(LevelDocument, HoldsTheRecordTheReaderReadsAndTheFilesIdentity) {
    const TempFile file(WrittenLevel());
    const auto opened = document::OpenLevelDocument(file.path());
    ASSERT_TRUE(opened) << opened.error();
    const document::LevelDocument& doc = **opened;

    trLevel expected{};
    // The expected record comes straight from the reader, so the document must hold exactly what
    // LoadLevelFile yields for the same file.
    ASSERT_EQ(LoadLevelFile(file.path().c_str(), &expected), 1);
    const trLevel& record = doc.Record();
    EXPECT_EQ(record.numRooms, expected.numRooms);
    EXPECT_EQ(record.numItems, expected.numItems);
    EXPECT_EQ(BytesOf(record.items), BytesOf(expected.items));
    EXPECT_EQ(BytesOf(record.tex32Data), BytesOf(expected.tex32Data));
    EXPECT_EQ(BytesOf(record.sampleData), BytesOf(expected.sampleData));
    ASSERT_EQ(record.rooms.size(), expected.rooms.size());
    EXPECT_EQ(BytesOf(record.rooms[0].vertices), BytesOf(expected.rooms[0].vertices));
    EXPECT_TRUE(doc.Problems().empty());

    // Each identity field is compared with stat of the same path, down to the nanoseconds of the
    // modification time.
    struct stat status {};
    ASSERT_EQ(stat(file.path().c_str(), &status), 0);
    const document::FileIdentity& identity = doc.File();
    EXPECT_EQ(identity.path, file.path());
    EXPECT_EQ(identity.size, static_cast<std::uint64_t>(status.st_size));
    EXPECT_EQ(identity.inode, static_cast<std::uint64_t>(status.st_ino));
    EXPECT_EQ(identity.device, static_cast<std::uint64_t>(status.st_dev));
    EXPECT_EQ(identity.modifiedSeconds, status.st_mtim.tv_sec);
    EXPECT_EQ(identity.modifiedNanoseconds, status.st_mtim.tv_nsec);
    // SameAs must hold against an identity freshly built from the same stat result while the file
    // is unchanged.
    EXPECT_TRUE(identity.SameAs(document::IdentityOf(file.path(), status)));

    // Digest has a value here because the file is unchanged since opening. The last test covers
    // the empty case.
    const auto digest = doc.Digest();
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(*digest, document::Sha256Of(FileBytes(file.path())));
    EXPECT_EQ(doc.Digest(), digest);  // computed once, the same after
}

// The open options choose which texture block backs Pages: the 32-bit data by default, or the
// 16-bit data with prefer16Bit. This is checked by comparing pointers with the record's arrays.
TEST(LevelDocument, PagesAreThe32BitOnesUnless16BitAreAskedFor) {
    const TempFile file(WrittenLevel());
    const auto usual = document::OpenLevelDocument(file.path());
    const auto sixteen = document::OpenLevelDocument(file.path(), {.prefer16Bit = true});
    ASSERT_TRUE(usual && sixteen);
    EXPECT_FALSE((*usual)->Pages().sixteenBit);
    EXPECT_EQ((*usual)->Pages().pixels, (*usual)->Record().tex32Data.data());
    EXPECT_TRUE((*sixteen)->Pages().sixteenBit);
    EXPECT_EQ((*sixteen)->Pages().pixels, (*sixteen)->Record().tex16Data.data());
}

TEST(LevelDocument, TheWorldIsDecodedOnceWhateverTheThreadsAskingForIt) {
    const TempFile file(WrittenLevel());
    const auto opened = document::OpenLevelDocument(file.path());
    ASSERT_TRUE(opened);
    const std::shared_ptr<const document::LevelDocument> doc = *opened;

    std::vector<const world::World*> seen(4, nullptr);
    std::vector<std::thread> readers;
    // Each thread writes only its own slot t, and the joins order those writes before the reads
    // that follow.
    for (std::size_t t = 0; t < seen.size(); ++t) readers.emplace_back([&, t] { seen[t] = &doc->World(); });
    for (std::thread& reader : readers) reader.join();
    for (const world::World* world : seen) EXPECT_EQ(world, seen[0]);

    ProblemList problems;
    // An independent decode of the same record must match the cached world in room, item and
    // static counts and in its problem lines.
    const world::World decoded = world::DecodeWorld(doc->Record(), problems);
    EXPECT_EQ(doc->World().rooms.size(), decoded.rooms.size());
    EXPECT_EQ(doc->World().items.size(), decoded.items.size());
    EXPECT_EQ(doc->World().statics.size(), decoded.statics.size());
    EXPECT_EQ(doc->WorldProblems().Lines(), problems.Lines());
}

// The panel's record is views of the document's arrays: the same memory,
// which outlives the document when the panel still holds it.
TEST(LevelDocument, TheRecordViewSharesTheArraysAndOutlivesTheDocument) {
    const TempFile file(WrittenLevel());
    auto opened = document::OpenLevelDocument(file.path());
    ASSERT_TRUE(opened);
    std::shared_ptr<const document::LevelDocument> doc = *opened;
    const std::vector<std::uint8_t> items = BytesOf(doc->Record().items);
    const std::vector<std::uint8_t> vertices = BytesOf(doc->Record().rooms[0].vertices);

    // RecordView returns a trLevel by value whose arrays point at the document's memory. Its
    // data() pointers equal the record's, while scalar fields and the fixed soundMap array match
    // by value.
    trLevel view = doc->RecordView();
    EXPECT_EQ(view.items.data(), doc->Record().items.data());
    EXPECT_EQ(view.rooms[0].vertices.data(), doc->Record().rooms[0].vertices.data());
    EXPECT_EQ(view.tex32Data.data(), doc->Record().tex32Data.data());
    EXPECT_EQ(view.numItems, doc->Record().numItems);
    EXPECT_EQ(view.numRooms, doc->Record().numRooms);
    EXPECT_EQ(std::vector<std::int16_t>(std::begin(view.soundMap), std::end(view.soundMap)),
              std::vector<std::int16_t>(std::begin(doc->Record().soundMap), std::end(doc->Record().soundMap)));

    // Both handles this test holds are dropped, since opened is overwritten with a failure and doc
    // is reset. The view's arrays must still show the bytes copied beforehand.
    opened = decltype(opened)::Failure("let go");
    doc.reset();
    EXPECT_EQ(BytesOf(view.items), items);
    EXPECT_EQ(BytesOf(view.rooms[0].vertices), vertices);
}

// Covers a missing path, a directory and 300 bytes of 0x5A that form no level. Each error must
// quote the path in double quotes and contain the reason, and value() on a failure must throw
// std::logic_error.
TEST(LevelDocument, AFileThatCannotBeReadGivesTheReasonNamingIt) {
    const TempFile notALevel(std::vector<std::uint8_t>(300, 0x5A));
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {::testing::TempDir() + "no_such_level.tr4", "No such file"},
        {::testing::TempDir(), "Is a directory"},
        {notALevel.path(), "not a .tr4 level"},
    };
    for (const Case& c : cases) {
        const auto opened = document::OpenLevelDocument(c.path);
        ASSERT_FALSE(opened) << c.path;
        EXPECT_NE(opened.error().find("\"" + c.path + "\""), std::string::npos) << opened.error();
        EXPECT_NE(opened.error().find(c.reason), std::string::npos) << opened.error();
        EXPECT_THROW(opened.value(), std::logic_error);
    }
}

// An item count of 100000 exceeds what the block holds. Opening must still succeed, with the
// shortfall listed in Problems rather than returned as a failure.
TEST(LevelDocument, ADamagedLevelOpensWithWhatReadingFound) {
    // More items claimed than the block holds: it ends early.
    level_writer::Damage damage;
    damage.fieldValues[level_writer::Field::NumItems] = 100000;
    const TempFile file(level_writer::BuildLevelFile(world_level::Description(), damage));
    const auto opened = document::OpenLevelDocument(file.path());
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_FALSE((*opened)->Problems().empty());
}

// A file written to after it was read no longer holds the bytes read:
// there is no digest of them.
TEST(LevelDocument, NoDigestOnceTheFileHasChanged) {
    const TempFile file(WrittenLevel());
    const auto opened = document::OpenLevelDocument(file.path());
    ASSERT_TRUE(opened);
    std::vector<std::uint8_t> bytes = FileBytes(file.path());
    bytes.push_back(0);
    // Appending one byte rewrites the file after it was opened, so Digest must give no value
    // rather than hash the new contents.
    level_writer::WriteFile(file.path(), bytes);
    EXPECT_FALSE((*opened)->Digest().has_value());
}

}  // namespace
