#include "load_level_file.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "parse_level_data.h"

namespace {

constexpr std::uint32_t kUsualVersion = 0x00345254;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Sequential reads that know how much of the file is left and note where
// the file first fell short of what its fields claim.
class FileReader {
public:
    FileReader(std::FILE* file, std::uint64_t length) : file_(file), length_(length) {}

    std::uint64_t Left() const { return position_ < length_ ? length_ - position_ : 0; }
    bool Ended() const { return ended_; }

    // A field read straight into its destination; a short read leaves the
    // bytes beyond the end of the file as they were.
    void Read(void* destination, std::size_t n) {
        const std::size_t got = std::fread(destination, 1, n, file_);
        position_ += got;
        if (got < n) ended_ = true;
    }

    void MarkEnded() { ended_ = true; }

    void Report(ProblemList* problems) const {
        if (problems != nullptr && ended_)
            problems->Add("The file is shorter than its header and chunks claim: it ends at byte " +
                          std::to_string(length_) + ".");
    }

private:
    std::FILE* file_;
    std::uint64_t length_;
    std::uint64_t position_ = 0;
    bool ended_ = false;
};

std::string InflateProblem(const char* chunk, int result, std::uint64_t produced, std::uint64_t capacity) {
    std::string text = std::string("The ") + chunk + " did not inflate cleanly (zlib: " + zError(result) + "): ";
    if (result == Z_DATA_ERROR) return text + "its compressed bytes are damaged.";
    if (result == Z_MEM_ERROR) return text + "there was not enough memory.";
    if (result == Z_BUF_ERROR && produced == capacity && capacity > 0)
        return text + "it holds more than its declared " + std::to_string(capacity) + " bytes; the rest was dropped.";
    return text + "its stream could not be read to its end.";
}

constexpr std::uint64_t kMostInflatedPerByte = 1032;

// One chunk: uncompressed size, compressed size, compressed stream.
// Afterwards the size field holds the number of bytes the stream produced.
void ReadChunk(FileReader& reader, const char* name, std::uint32_t& size, std::uint32_t& compressedSize,
               LevelArray<std::uint8_t>& buffer, ProblemList* problems) {
    reader.Read(&size, 4);
    reader.Read(&compressedSize, 4);
    const bool wasWhole = !reader.Ended();

    // Only the bytes the file really holds are read, however large the
    // claimed compressed size.
    std::size_t present = compressedSize;
    if (compressedSize > reader.Left()) {
        present = static_cast<std::size_t>(reader.Left());
        reader.MarkEnded();
    }
    std::unique_ptr<std::uint8_t[]> compressed(new std::uint8_t[present == 0 ? 1 : present]);
    reader.Read(compressed.get(), present);

    // Deflate expands at most 1032 to 1, so a larger declared size could never
    // be filled: the buffer stops at what the stream can produce.
    const std::uint64_t producible = std::uint64_t{present} * kMostInflatedPerByte + kMostInflatedPerByte;
    const std::size_t capacity = size < producible ? size : static_cast<std::size_t>(producible);
    buffer = LevelArray<std::uint8_t>(capacity);
    uLongf produced = capacity;
    const int result = uncompress(buffer.data(), &produced, compressed.get(), present);
    const std::uint32_t declared = size;
    size = static_cast<std::uint32_t>(produced);

    if (problems == nullptr || !wasWhole) return;
    if (compressedSize == 0) {
        problems->Add(std::string("The ") + name + " has a compressed size of 0: it holds no data.");
    } else if (reader.Ended() && present < compressedSize) {
        return;  // the short file is reported once, on its own
    } else if (result != Z_OK) {
        problems->Add(InflateProblem(name, result, produced, declared));
    } else if (produced < declared) {
        problems->Add(std::string("The ") + name + " produced " + std::to_string(produced) + " bytes, fewer than the " +
                      std::to_string(declared) + " it declares.");
    }
}

// Opens the file and measures it; null (with the reason in errno) when the
// path cannot be opened or read as a file.
FileHandle OpenLevel(const char* path, std::uint64_t& length) {
    FileHandle file(std::fopen(path, "rb"));
    if (!file) return nullptr;
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0) return nullptr;
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
    const long end = std::ftell(file.get());
    if (end < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;
    length = static_cast<std::uint64_t>(end);
    return file;
}

}  // namespace

int LoadLevelFile(const char* path, trLevel* level, ProblemList* problems) {
    if (problems != nullptr) problems->Clear();
    if (path == nullptr) {
        if (problems != nullptr) problems->Add("No file was given to open.");
        return 0;
    }

    std::uint64_t length = 0;
    FileHandle file = OpenLevel(path, length);
    if (!file) {
        const int reason = errno;
        if (problems != nullptr)
            problems->Add("Cannot open \"" + std::string(path) + "\": " + std::strerror(reason) + ".");
        return 0;
    }

    trLevel& l = *level;
    FileReader reader(file.get(), length);
    try {
        reader.Read(&l.version, 4);
        if (problems != nullptr && !reader.Ended() && l.version != kUsualVersion)
            problems->Add("The file starts with " + Hex(l.version) + ", not the usual version word of .tr4 files (" +
                          Hex(kUsualVersion) + ").");
        reader.Read(&l.numRoomPages, 2);
        reader.Read(&l.numObjectPages, 2);
        reader.Read(&l.numBumpPages, 2);

        ReadChunk(reader, "32-bit texture pages (chunk 1)", l.tex32Size, l.tex32CompSize, l.tex32Data, problems);
        ReadChunk(reader, "16-bit texture pages (chunk 2)", l.tex16Size, l.tex16CompSize, l.tex16Data, problems);
        ReadChunk(reader, "third chunk (chunk 3)", l.miscSize, l.miscCompSize, l.miscData, problems);
        ReadChunk(reader, "level data (chunk 4)", l.levelDataSize, l.levelDataCompSize, l.levelData, problems);

        reader.Read(&l.numSamples, 4);
        l.sampleData = LevelArray<std::uint8_t>(static_cast<std::size_t>(reader.Left()));
        reader.Read(l.sampleData.data(), l.sampleData.size());
        file.reset();
        reader.Report(problems);

        ParseLevelData(&l, problems);
    } catch (const std::bad_alloc&) {
        if (problems != nullptr)
            problems->Add("Cannot open \"" + std::string(path) +
                          "\": it claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return 1;
}
