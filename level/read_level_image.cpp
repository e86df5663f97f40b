#include "read_level_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/number_text.h"
#include "chunk_inflation.h"
#include "inflate_chunk.h"
#include "parse_level_data.h"

namespace {

constexpr std::uint32_t kUsualVersion = 0x00345254;

// Where each chunk lives in the record, in file order.
struct ChunkFields {
    std::uint32_t trLevel::*size;
    std::uint32_t trLevel::*compressedSize;
    LevelArray<std::uint8_t> trLevel::*data;
    const char* name;
};

constexpr std::array<ChunkFields, 4> kChunks = {{
    {&trLevel::tex32Size, &trLevel::tex32CompSize, &trLevel::tex32Data, "32-bit texture pages (chunk 1)"},
    {&trLevel::tex16Size, &trLevel::tex16CompSize, &trLevel::tex16Data, "16-bit texture pages (chunk 2)"},
    {&trLevel::miscSize, &trLevel::miscCompSize, &trLevel::miscData, "third chunk (chunk 3)"},
    {&trLevel::levelDataSize, &trLevel::levelDataCompSize, &trLevel::levelData, "level data (chunk 4)"},
}};

// Sequential reads over the image that note where it first fell short of
// what its fields claim.
class ImageCursor {
public:
    explicit ImageCursor(std::span<const std::uint8_t> image) : image_(image) {}

    std::size_t Left() const { return image_.size() - position_; }
    bool Ended() const { return ended_; }

    // A field read straight into its destination; a short read leaves the
    // bytes beyond the end of the image as they were.
    void Read(void* destination, std::size_t n) {
        const std::span<const std::uint8_t> bytes = Take(n);
        if (!bytes.empty()) std::memcpy(destination, bytes.data(), bytes.size());
    }

    // The next n bytes as they lie in the image, fewer when it ends first.
    std::span<const std::uint8_t> Take(std::size_t n) {
        const std::size_t got = std::min(n, Left());
        const std::span<const std::uint8_t> bytes = image_.subspan(position_, got);
        position_ += got;
        if (got < n) ended_ = true;
        return bytes;
    }

private:
    std::span<const std::uint8_t> image_;
    std::size_t position_ = 0;
    bool ended_ = false;
};

// One chunk as the container gives it.
struct ChunkInImage {
    std::uint32_t size;
    std::uint32_t compressedSize;
    std::span<const std::uint8_t> stream;  // the compressed bytes the image holds
    bool sizesWhole;                       // both size fields lay inside the image
};

// The header and the chunk table, read over the values the record holds,
// so that fields beyond the end of the image keep them.
struct Container {
    std::uint32_t version;
    std::uint16_t numRoomPages, numObjectPages, numBumpPages;
    std::array<ChunkInImage, 4> chunks;
    std::uint32_t numSamples;
    std::span<const std::uint8_t> trailing;
    bool versionWhole;  // all four bytes of the version word lay inside the image
    bool ended;         // the image ended before a field it claims
};

Container ReadContainer(std::span<const std::uint8_t> image, const trLevel& level) {
    Container c{};
    c.version = level.version;
    c.numRoomPages = level.numRoomPages;
    c.numObjectPages = level.numObjectPages;
    c.numBumpPages = level.numBumpPages;
    c.numSamples = level.numSamples;

    ImageCursor cursor(image);
    cursor.Read(&c.version, 4);
    c.versionWhole = !cursor.Ended();
    cursor.Read(&c.numRoomPages, 2);
    cursor.Read(&c.numObjectPages, 2);
    cursor.Read(&c.numBumpPages, 2);
    for (std::size_t i = 0; i < kChunks.size(); ++i) {
        ChunkInImage& chunk = c.chunks[i];
        chunk.size = level.*kChunks[i].size;
        chunk.compressedSize = level.*kChunks[i].compressedSize;
        cursor.Read(&chunk.size, 4);
        cursor.Read(&chunk.compressedSize, 4);
        chunk.sizesWhole = !cursor.Ended();
        // Only the bytes the image really holds, however large the claim.
        chunk.stream = cursor.Take(chunk.compressedSize);
    }
    cursor.Read(&c.numSamples, 4);
    c.trailing = cursor.Take(cursor.Left());
    c.ended = cursor.Ended();
    return c;
}

std::string InflateProblem(const char* chunk, int result, std::uint64_t produced, std::uint64_t declared) {
    std::string text = std::string("The ") + chunk + " did not inflate cleanly (zlib: " + zError(result) + "): ";
    if (result == Z_DATA_ERROR) return text + "its compressed bytes are damaged.";
    if (result == Z_MEM_ERROR) return text + "there was not enough memory.";
    if (result == Z_BUF_ERROR && produced == declared && declared > 0)
        return text + "it holds more than its declared " + std::to_string(declared) + " bytes; the rest was dropped.";
    return text + "its stream could not be read to its end.";
}

// What went wrong with one chunk, or nothing. A chunk cut short by the end
// of the file is not named: the short file is reported once, on its own.
std::string ChunkProblem(const char* name, const ChunkInImage& chunk, const InflatedChunk& inflated) {
    if (!chunk.sizesWhole) return {};
    if (chunk.compressedSize == 0) return std::string("The ") + name + " has a compressed size of 0: it holds no data.";
    if (chunk.stream.size() < chunk.compressedSize) return {};
    if (inflated.zlibResult == Z_BUF_ERROR && inflated.produced == kMostChunkBytes && chunk.size > kMostChunkBytes)
        return std::string("The ") + name + " inflates past " + std::to_string(kMostChunkBytes >> 20) +
               " MiB, more than any level needs; the rest is ignored.";
    if (inflated.zlibResult != Z_OK) return InflateProblem(name, inflated.zlibResult, inflated.produced, chunk.size);
    if (inflated.produced < chunk.size)
        return std::string("The ") + name + " produced " + std::to_string(inflated.produced) +
               " bytes, fewer than the " + std::to_string(chunk.size) + " it declares.";
    return {};
}

// The chunk parsed as soon as it is inflated, while the others still are.
constexpr std::size_t kLevelDataChunk = 3;

// One read of an image into the record. The chunks' buffers are allocated
// and the trailing block taken in file order before any work starts, so
// that memory running out stops the read where a read in file order would
// stop; then the page chunks inflate on helper threads while this thread
// inflates the level data chunk and parses it.
class ImageRead {
public:
    ImageRead(const LevelImage& image, trLevel& level, ProblemList& problems)
        : image_(image),
          level_(level),
          problems_(problems),
          c_(ReadContainer(image.bytes, level)),
          usualVersion_(c_.versionWhole && c_.version == kUsualVersion) {
        for (std::size_t i = 0; i < kChunks.size(); ++i) jobs_[i].stream = c_.chunks[i].stream;
    }

    ReadResult Run();

private:
    void AllocateBuffers();
    void TakeTrailingBlock();
    void Parse();
    std::size_t StopAt(std::size_t chunk);
    void StoreHeader();
    void StoreChunk(std::size_t chunk);
    void StoreTrailingBlock();
    void ListProblems(std::size_t chunks, bool shortFile);

    const LevelImage& image_;
    trLevel& level_;
    ProblemList& problems_;
    const Container c_;
    const bool usualVersion_;
    std::array<ChunkJob, kChunks.size()> jobs_;
    std::array<bool, kChunks.size()> stored_{};
    LevelArray<std::uint8_t> trailing_;
    ProblemList parseProblems_;
};

ReadResult ImageRead::Run() {
    AllocateBuffers();
    TakeTrailingBlock();

    const std::span<ChunkJob> pageJobs(jobs_.data(), kLevelDataChunk);
    ChunkInflation pages(pageJobs, ChunkInflation::HelpersFor(pageJobs.size()));
    ChunkJob& levelData = jobs_[kLevelDataChunk];
    bool parsed = false;
    try {
        ChunkInflation(std::span<ChunkJob>(&levelData, 1), 0).Finish();
        // The version word or the level data chunk already shows a level.
        if (!levelData.failure && (usualVersion_ || levelData.result.zlibResult == Z_OK)) {
            StoreHeader();
            StoreChunk(kLevelDataChunk);
            Parse();
            parsed = true;
        }
    } catch (const std::bad_alloc&) {
        pages.Finish();
        const std::size_t stopped = StopAt(kChunks.size());
        if (stopped == kChunks.size()) StoreTrailingBlock();
        ListProblems(stopped, stopped == kChunks.size());
        throw;
    }
    pages.Finish();
    for (std::size_t i = 0; i < kChunks.size(); ++i) {
        if (jobs_[i].failure) {
            ListProblems(StopAt(i), false);
            std::rethrow_exception(jobs_[i].failure);
        }
    }

    if (!parsed) {
        const bool anyChunkInflates =
            std::any_of(jobs_.begin(), jobs_.end(), [](const ChunkJob& job) { return job.result.zlibResult == Z_OK; });
        if (!usualVersion_ && !anyChunkInflates) {
            const std::size_t size = image_.bytes.size();
            return ReadResult::Refused(size == 0 ? "it is empty"
                                       : size < 4
                                           ? "it holds only " + std::to_string(size) + " bytes"
                                           : "it starts with " + base::Hex(c_.version, 8) + " where a level has " +
                                                 base::Hex(kUsualVersion, 8) + ", and none of its chunks inflates");
        }
    }

    StoreHeader();
    for (std::size_t i = 0; i < kChunks.size(); ++i) StoreChunk(i);
    ListProblems(kChunks.size(), true);
    StoreTrailingBlock();
    if (!parsed) Parse();
    for (std::string& problem : parseProblems_.Lines()) problems_.Add(std::move(problem));
    return ReadResult::Read();
}

void ImageRead::AllocateBuffers() {
    for (std::size_t i = 0; i < kChunks.size(); ++i) {
        try {
            jobs_[i].buffer =
                LevelArray<std::uint8_t>::Uninitialized(ChunkCapacity(c_.chunks[i].size, c_.chunks[i].stream.size()));
        } catch (const std::bad_alloc&) {
            ChunkInflation(std::span<ChunkJob>(jobs_.data(), i), 0).Finish();
            ListProblems(StopAt(i), false);
            throw;
        }
    }
}

// A view of a mapped file, a copy otherwise.
void ImageRead::TakeTrailingBlock() {
    const std::span<const std::uint8_t> trailing = c_.trailing;
    if (image_.mapping && !trailing.empty()) {
        trailing_ = image_.mapping->View(trailing);
        return;
    }
    try {
        trailing_ = LevelArray<std::uint8_t>::Uninitialized(trailing.size());
    } catch (const std::bad_alloc&) {
        ChunkInflation(jobs_, 0).Finish();
        const std::size_t stopped = StopAt(kChunks.size());
        if (stopped == kChunks.size()) level_.numSamples = c_.numSamples;
        ListProblems(stopped, false);
        throw;
    }
    if (!trailing.empty()) std::memcpy(trailing_.data(), trailing.data(), trailing.size());
}

void ImageRead::Parse() {
    ParseLevelData(&level_, parseProblems_);
}

// Memory ran out at `chunk` (kChunks.size(): after the chunks): the header
// and the chunks before it are stored, and its sizes; a chunk before it
// whose inflation failed stops the read there instead. Returns where the
// read stopped.
std::size_t ImageRead::StopAt(std::size_t chunk) {
    for (std::size_t i = 0; i < chunk; ++i) {
        if (jobs_[i].failure) {
            chunk = i;
            break;
        }
    }
    StoreHeader();
    for (std::size_t i = 0; i < chunk; ++i) StoreChunk(i);
    if (chunk < kChunks.size() && !stored_[chunk]) {
        level_.*kChunks[chunk].size = c_.chunks[chunk].size;
        level_.*kChunks[chunk].compressedSize = c_.chunks[chunk].compressedSize;
    }
    return chunk;
}

void ImageRead::StoreHeader() {
    level_.version = c_.version;
    level_.numRoomPages = c_.numRoomPages;
    level_.numObjectPages = c_.numObjectPages;
    level_.numBumpPages = c_.numBumpPages;
}

// Afterwards the size field holds the number of bytes the stream produced.
void ImageRead::StoreChunk(std::size_t chunk) {
    if (stored_[chunk]) return;
    stored_[chunk] = true;
    InflatedChunk& inflated = jobs_[chunk].result;
    level_.*kChunks[chunk].size = static_cast<std::uint32_t>(inflated.produced);
    level_.*kChunks[chunk].compressedSize = c_.chunks[chunk].compressedSize;
    level_.*kChunks[chunk].data = std::move(inflated.data);
}

void ImageRead::StoreTrailingBlock() {
    level_.numSamples = c_.numSamples;
    level_.sampleData = std::move(trailing_);
    // Only the trailing block of the mapping stays in use.
    if (image_.mapping && !c_.trailing.empty()) image_.mapping->ReleaseBefore(c_.trailing.data());
}

// The version word, the first `chunks` chunks and, when asked, a file
// shorter than it claims, in this order.
void ImageRead::ListProblems(std::size_t chunks, bool shortFile) {
    if (c_.versionWhole && !usualVersion_)
        problems_.Add("The file starts with " + base::Hex(c_.version, 8) +
                      ", not the usual version word of .tr4 files (" + base::Hex(kUsualVersion, 8) + ").");
    for (std::size_t i = 0; i < chunks; ++i) {
        std::string problem = ChunkProblem(kChunks[i].name, c_.chunks[i], jobs_[i].result);
        if (!problem.empty()) problems_.Add(std::move(problem));
    }
    if (shortFile && c_.ended)
        problems_.Add("The file is shorter than its header and chunks claim: it ends at byte " +
                      std::to_string(image_.bytes.size()) + ".");
}

}  // namespace

ReadResult ReadLevelImage(const LevelImage& image, trLevel& level, ProblemList& problems) {
    return ImageRead(image, level, problems).Run();
}
