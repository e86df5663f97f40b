#include "read_level_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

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

void AddIfAny(LoadProblems* problems, std::string problem) {
    if (problems != nullptr && !problem.empty()) problems->Add(std::move(problem));
}

void StoreHeader(const Container& c, trLevel& level) {
    level.version = c.version;
    level.numRoomPages = c.numRoomPages;
    level.numObjectPages = c.numObjectPages;
    level.numBumpPages = c.numBumpPages;
}

// A chunk whose buffer could be had: its size field becomes the number of
// bytes the stream produced.
void StoreChunk(std::size_t index, const ChunkInImage& chunk, InflatedChunk& inflated, trLevel& level) {
    level.*kChunks[index].size = static_cast<std::uint32_t>(inflated.produced);
    level.*kChunks[index].compressedSize = chunk.compressedSize;
    level.*kChunks[index].data = std::move(inflated.data);
}

}  // namespace

bool ReadLevelImage(std::span<const std::uint8_t> image, trLevel* level, LoadProblems* problems,
                    std::string* notALevel) {
    trLevel& l = *level;
    const Container c = ReadContainer(image, l);

    // Stores the header and the first `count` chunks, listing their problems.
    std::array<InflatedChunk, kChunks.size()> inflated;
    const bool usualVersion = c.versionWhole && c.version == kUsualVersion;
    const auto store = [&](std::size_t count) {
        if (problems != nullptr && c.versionWhole && !usualVersion)
            problems->Add("The file starts with " + Hex(c.version) + ", not the usual version word of .tr4 files (" +
                          Hex(kUsualVersion) + ").");
        StoreHeader(c, l);
        for (std::size_t i = 0; i < count; ++i) {
            AddIfAny(problems, ChunkProblem(kChunks[i].name, c.chunks[i], inflated[i]));
            StoreChunk(i, c.chunks[i], inflated[i], l);
        }
    };

    // Every chunk is inflated before the record is touched: an image that
    // is no level at all leaves it as it was.
    for (std::size_t i = 0; i < kChunks.size(); ++i) {
        const ChunkInImage& chunk = c.chunks[i];
        try {
            inflated[i] = InflateChunk(chunk.stream, ChunkCapacity(chunk.size, chunk.stream.size()));
        } catch (const std::bad_alloc&) {
            // The read stops at this chunk: its sizes stored, its buffer as
            // it was.
            store(i);
            l.*kChunks[i].size = chunk.size;
            l.*kChunks[i].compressedSize = chunk.compressedSize;
            throw;
        }
    }

    const bool anyChunkInflates = std::any_of(inflated.begin(), inflated.end(),
                                              [](const InflatedChunk& chunk) { return chunk.zlibResult == Z_OK; });
    if (!usualVersion && !anyChunkInflates) {
        *notALevel = image.empty()      ? "it is empty"
                     : image.size() < 4 ? "it holds only " + std::to_string(image.size()) + " bytes"
                                        : "it starts with " + Hex(c.version) + " where a level has " +
                                              Hex(kUsualVersion) + ", and none of its chunks inflates";
        return false;
    }
    store(kChunks.size());

    l.numSamples = c.numSamples;
    l.sampleData = LevelArray<std::uint8_t>(c.trailing.size());
    if (!c.trailing.empty()) std::memcpy(l.sampleData.data(), c.trailing.data(), c.trailing.size());
    if (problems != nullptr && c.ended)
        problems->Add("The file is shorter than its header and chunks claim: it ends at byte " +
                      std::to_string(image.size()) + ".");

    ParseLevelData(&l, problems);
    return true;
}
