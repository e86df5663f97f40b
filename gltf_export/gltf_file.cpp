#include "gltf_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "file_output/replacing_file.h"
#include "uri_reference.h"

namespace gltf_export {

namespace {

// tinygltf hands each image with a uri to this: the uri is kept as it is
// (the images were written beside the model before).
bool KeepImageUri(const std::string*, const std::string*, const tinygltf::Image*, bool, std::string*, void*) {
    return false;
}

void PutWord(std::string& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(word >> (8 * i));
}

std::uint64_t SizeOf(const std::vector<std::string_view>& pieces) {
    std::uint64_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    return size;
}

// The JSON document of a model: the library's text of its small parts,
// with the arrays kept as text and the buffer's entry (`buffer`, may be
// empty) added as members, as pieces that are written one after another
// (the arrays are never copied into one text). The pieces borrow from
// `small`, `buffer` and `arrays`.
std::vector<std::string_view> DocumentPieces(const std::string& small, ModelArrays& arrays, const std::string& buffer) {
    // The library writes an object ending in "}", the asset in it at
    // least: the members go before that end.
    const std::size_t close = small.rfind('}');
    const std::size_t end = small.find_last_not_of(" \n", close - 1) + 1;
    std::vector<std::string_view> pieces{std::string_view(small).substr(0, end)};
    for (const ModelArrays::Member& member : arrays.Members()) {
        if (member.array->Count() == 0) continue;
        pieces.push_back(",\n\"");
        pieces.push_back(member.name);
        pieces.push_back("\":");
        for (const std::string_view piece : member.array->Pieces()) pieces.push_back(piece);
    }
    if (!buffer.empty()) {
        pieces.push_back(",\n\"buffers\":");
        pieces.push_back(buffer);
    }
    pieces.push_back("\n}");
    return pieces;
}

// A .glb's bytes before its buffer's: the 12-byte header and the JSON
// chunk's header (`start`), the JSON, then the spaces that pad it and the
// binary chunk's own header (`end`): the head's size a multiple of `unit`
// (a multiple of four).
struct GlbHead {
    std::string start, end;
};

GlbHead MakeGlbHead(std::uint64_t jsonBytes, std::uint64_t binBytes, std::uint64_t binPadding, std::size_t unit) {
    const std::uint64_t fixed = 12 + 8 + (binBytes == 0 ? 0 : 8);
    const std::uint64_t jsonPadding = (unit - (fixed + jsonBytes) % unit) % unit;
    const std::uint64_t total = fixed + jsonBytes + jsonPadding + binBytes + binPadding;
    GlbHead head;
    head.start = "glTF";
    PutWord(head.start, 2);
    PutWord(head.start, static_cast<std::uint32_t>(total));
    PutWord(head.start, static_cast<std::uint32_t>(jsonBytes + jsonPadding));
    head.start += "JSON";
    head.end.assign(static_cast<std::size_t>(jsonPadding), ' ');
    if (binBytes > 0) {
        PutWord(head.end, static_cast<std::uint32_t>(binBytes + binPadding));
        head.end += std::string("BIN\0", 4);
    }
    return head;
}

std::vector<std::string_view> Around(const GlbHead& head, const std::vector<std::string_view>& json) {
    std::vector<std::string_view> pieces{head.start};
    pieces.insert(pieces.end(), json.begin(), json.end());
    pieces.push_back(head.end);
    return pieces;
}

bool WritePieces(file_output::ReplacingFile& file, const std::vector<std::string_view>& pieces, std::string* error) {
    for (const std::string_view piece : pieces)
        if (!file.Write(piece.data(), piece.size(), error)) return false;
    return true;
}

// A .glb: the head, then the binary chunk (padded with zeros). Where the
// buffer's file is the output's own and its file system can put the head
// before it, nothing is copied; elsewhere the buffer is copied after it.
bool WriteGlb(const std::string& path, const std::vector<std::string_view>& json, BinarySpool& bin,
              file_output::OutputFiles& files, std::string* error) {
    const std::uint64_t binPadding = (4 - bin.Size() % 4) % 4;
    const std::uint64_t jsonBytes = SizeOf(json);
    // With the most padding a head takes (a block of 4 KiB at most), so
    // that the check holds for both ways of writing.
    const std::uint64_t most = 12 + 8 + 8 + jsonBytes + 4096 + bin.Size() + binPadding;
    if (most > 0xFFFFFFFFu) {
        *error = "the model is larger than a .glb holds (4 GiB)";
        return false;
    }
    const std::string tail(static_cast<std::size_t>(binPadding), '\0');
    const std::size_t unit = bin.HeadUnit();
    if (bin.Size() > 0 && unit > 0 && unit <= 4096) {
        std::unique_ptr<file_output::ReplacingFile> placed;
        const GlbHead head = MakeGlbHead(jsonBytes, bin.Size(), binPadding, unit);
        if (!bin.TakeOutput(Around(head, json), tail, &placed, error)) return false;
        if (placed) return files.Add(std::move(placed), error);
    }
    const GlbHead head = MakeGlbHead(jsonBytes, bin.Size(), binPadding, 4);
    std::unique_ptr<file_output::ReplacingFile> file = files.Start(path, error);
    return file && WritePieces(*file, Around(head, json), error) &&
           (bin.Size() == 0 || (bin.CopyTo(*file, error) && file->Write(tail.data(), tail.size(), error))) &&
           files.Add(std::move(file), error);
}

// The small parts of `model` as JSON; the uris of its images as they are.
bool Serialize(const tinygltf::Model& model, bool pretty, std::string* json) {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(KeepImageUri, nullptr);
    if (!writer.WriteGltfSceneToStream(&model, out, pretty, false)) return false;
    *json = std::move(out).str();
    return json->rfind('}') != std::string::npos && json->find('{') < json->rfind('}');
}

// A .gltf's buffer as its .bin: the spool itself where it is the .bin's own
// file, a copy of it otherwise.
bool WriteBin(const std::string& path, BinarySpool& bin, file_output::OutputFiles& files, std::string* error) {
    std::unique_ptr<file_output::ReplacingFile> placed;
    if (!bin.TakeOutput({}, {}, &placed, error)) return false;
    if (placed) return files.Add(std::move(placed), error);
    std::unique_ptr<file_output::ReplacingFile> file = files.Start(path, error);
    return file && bin.CopyTo(*file, error) && files.Add(std::move(file), error);
}

// Each image that names a file beside the model (its uri, for now, the
// file's name) written into that file, its bytes let go and its uri made
// the reference to it.
bool WriteSideImages(tinygltf::Model& model, const std::filesystem::path& folder, file_output::OutputFiles& files,
                     std::string* error) {
    for (tinygltf::Image& image : model.images) {
        if (image.uri.empty()) continue;
        std::string reason;
        if (!files.AddWhole((folder / image.uri).string(), image.image.data(), image.image.size(), &reason)) {
            *error = "cannot write \"" + image.uri + "\": " + reason;
            return false;
        }
        std::vector<unsigned char>().swap(image.image);
        image.uri = UriReference(image.uri);
    }
    return true;
}

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool WritesSideFiles(const std::string& path) {
    return LowerExtension(path) == ".gltf";
}

bool IsModelName(const std::string& path) {
    const std::string extension = LowerExtension(path);
    return extension == ".gltf" || extension == ".glb";
}

std::string SideFileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::string SideBufferName(const std::string& path) {
    return SideFileStem(path) + ".bin";
}

std::string BufferFilePath(const std::string& path) {
    if (!WritesSideFiles(path)) return path;
    return (std::filesystem::path(path).parent_path() / SideBufferName(path)).string();
}

std::vector<std::string> SideImageFiles(const BuiltModel& built, const std::string& path) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const tinygltf::Image& image : built.model.images)
        if (!image.uri.empty()) paths.push_back((folder / image.uri).string());
    return paths;
}

bool WriteGltfFile(BuiltModel& built, BinarySpool& bin, const std::string& path, file_output::OutputFiles& files,
                   std::string* error) {
    const bool sideFiles = WritesSideFiles(path);
    bin.StartSettling();
    if (sideFiles && !WriteSideImages(built.model, std::filesystem::path(path).parent_path(), files, error))
        return false;
    std::string small;
    if (!Serialize(built.model, sideFiles, &small)) {
        *error = "the model could not be written";
        return false;
    }
    // A buffer of no bytes is not allowed: a model without geometry has none.
    std::string buffer;
    if (bin.Size() > 0) {
        nlohmann::json entry{{"byteLength", bin.Size()}};
        if (sideFiles) {
            const std::string binName = SideBufferName(path);
            std::string binError;
            if (!WriteBin(BufferFilePath(path), bin, files, &binError)) {
                *error = "cannot write \"" + binName + "\": " + binError;
                return false;
            }
            entry["uri"] = UriReference(binName);
        }
        buffer = "[" + entry.dump() + "]";
    }
    const std::vector<std::string_view> json = DocumentPieces(small, built.arrays, buffer);
    if (!sideFiles) return WriteGlb(path, json, bin, files, error);
    std::unique_ptr<file_output::ReplacingFile> file = files.Start(path, error);
    return file && WritePieces(*file, json, error) && files.Add(std::move(file), error);
}

bool ReadModelBack(BuiltModel& built, BinarySpool& bin, tinygltf::Model* read, std::string* error) {
    std::string small;
    if (!Serialize(built.model, false, &small)) {
        *error = "the model could not be written";
        return false;
    }
    const std::string buffer = bin.Size() > 0 ? "[" + nlohmann::json{{"byteLength", bin.Size()}}.dump() + "]" : "";
    std::vector<std::uint8_t> bytes;
    if (!bin.ReadBack(&bytes, error)) return false;
    const std::vector<std::string_view> json = DocumentPieces(small, built.arrays, buffer);
    const std::uint64_t binPadding = (4 - bytes.size() % 4) % 4;
    const GlbHead head = MakeGlbHead(SizeOf(json), bytes.size(), binPadding, 4);
    std::string glb;
    for (const std::string_view piece : Around(head, json)) glb += piece;
    glb.append(bytes.begin(), bytes.end());
    glb.append(static_cast<std::size_t>(binPadding), '\0');
    tinygltf::TinyGLTF reader;
    std::string warning;
    return reader.LoadBinaryFromMemory(read, error, &warning, reinterpret_cast<const unsigned char*>(glb.data()),
                                       static_cast<unsigned>(glb.size()));
}

}  // namespace gltf_export
