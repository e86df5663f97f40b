#include "gltf_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <exception>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>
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

// A .glb's bytes before its buffer's: the 12-byte header, the JSON chunk
// and the binary chunk's own header. The JSON is padded with spaces so that
// the head's size is a multiple of `unit` (a multiple of four).
std::string GlbHead(const std::string& json, std::uint64_t binBytes, std::uint64_t binPadding, std::size_t unit) {
    const std::size_t fixed = 12 + 8 + (binBytes == 0 ? 0 : 8);
    const std::size_t jsonSize = json.size() + (unit - (fixed + json.size()) % unit) % unit;
    const std::uint64_t total = fixed + std::uint64_t{jsonSize} + binBytes + binPadding;
    std::string head;
    head.reserve(fixed + jsonSize);
    head = "glTF";
    PutWord(head, 2);
    PutWord(head, static_cast<std::uint32_t>(total));
    PutWord(head, static_cast<std::uint32_t>(jsonSize));
    head += "JSON";
    head += json;
    head.append(jsonSize - json.size(), ' ');
    if (binBytes > 0) {
        PutWord(head, static_cast<std::uint32_t>(binBytes + binPadding));
        head += std::string("BIN\0", 4);
    }
    return head;
}

// A .glb: the head, then the binary chunk (padded with zeros). Where the
// buffer's file is the output's own and its file system can put the head
// before it, nothing is copied; elsewhere the buffer is copied after it.
bool WriteGlb(const std::string& path, const std::string& json, BinarySpool& bin, file_output::OutputFiles& files,
              std::string* error) {
    const std::uint64_t binPadding = (4 - bin.Size() % 4) % 4;
    // With the most padding a head takes (a block of 4 KiB at most), so
    // that the check holds for both ways of writing.
    const std::uint64_t most = 12 + 8 + 8 + std::uint64_t{json.size()} + 4096 + bin.Size() + binPadding;
    if (most > 0xFFFFFFFFu) {
        *error = "the model is larger than a .glb holds (4 GiB)";
        return false;
    }
    const std::string tail(static_cast<std::size_t>(binPadding), '\0');
    const std::size_t unit = bin.HeadUnit();
    if (bin.Size() > 0 && unit > 0 && unit <= 4096) {
        std::unique_ptr<file_output::ReplacingFile> placed;
        if (!bin.TakeOutput(GlbHead(json, bin.Size(), binPadding, unit), tail, &placed, error)) return false;
        if (placed) return files.Add(std::move(placed), error);
    }
    const std::string head = GlbHead(json, bin.Size(), binPadding, 4);
    std::unique_ptr<file_output::ReplacingFile> file = files.Start(path, error);
    return file && file->Write(head.data(), head.size(), error) &&
           (bin.Size() == 0 || (bin.CopyTo(*file, error) && file->Write(tail.data(), tail.size(), error))) &&
           files.Add(std::move(file), error);
}

// `model` as JSON; the uris of its images as they are.
bool Serialize(const tinygltf::Model& model, bool pretty, std::string* json) {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(KeepImageUri, nullptr);
    if (!writer.WriteGltfSceneToStream(&model, out, pretty, false)) return false;
    *json = std::move(out).str();
    return true;
}

// Cuts `document`, an object that holds the member `name` last (the
// writer orders members by name), down to that member's text; empty when
// it is not there. A quote inside a string is escaped, so the quoted name
// before a colon is found only as the member's.
void KeepLastMember(std::string& document, const std::string& name) {
    const std::size_t start = document.find("\"" + name + "\":");
    const std::size_t close = document.rfind('}');
    if (start == std::string::npos || close == std::string::npos || close <= start) {
        document.clear();
        return;
    }
    document.erase(document.find_last_not_of(" \n", close - 1) + 1);
    document.erase(0, start);
}

// `member` added last to the object `document` (on a line of its own when
// the document is pretty-printed); false when either is not what it
// should be.
bool AddMember(std::string& document, const std::string& member) {
    const std::size_t close = document.rfind('}');
    if (member.empty() || close == std::string::npos || close == 0) return false;
    const std::size_t after = document.find_last_not_of(" \n", close - 1) + 1;
    const char* separator = document[after] == '\n' ? ",\n  " : ",";
    document.reserve(document.size() + member.size() + 4);
    document.insert(after, member);
    document.insert(after, separator);
    return true;
}

// A .gltf's buffer as its .bin: the spool itself where it is the .bin's own
// file, a copy of it otherwise.
bool WriteBin(const std::string& path, BinarySpool& bin, file_output::OutputFiles& files, std::string* error) {
    std::unique_ptr<file_output::ReplacingFile> placed;
    if (!bin.TakeOutput("", "", &placed, error)) return false;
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

}  // namespace

namespace {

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

std::vector<std::string> SideImageFiles(const tinygltf::Model& model, const std::string& path) {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const tinygltf::Image& image : model.images)
        if (!image.uri.empty()) paths.push_back((folder / image.uri).string());
    return paths;
}

bool WriteGltfFile(tinygltf::Model& model, BinarySpool& bin, const std::string& path, file_output::OutputFiles& files,
                   std::string* error) {
    const bool sideFiles = WritesSideFiles(path);
    bin.StartSettling();
    if (sideFiles && !WriteSideImages(model, std::filesystem::path(path).parent_path(), files, error)) return false;
    // A level's nodes are much of its JSON: they are written beside the
    // rest, on a thread of their own, and join the document as a member.
    std::string json;
    tinygltf::Model nodesAlone;
    nodesAlone.nodes = std::move(model.nodes);
    bool nodesWritten = true;
    {
        std::string nodesJson;
        std::exception_ptr nodesFailure;
        std::jthread nodesWriter;
        if (!nodesAlone.nodes.empty()) {
            nodesWriter = std::jthread([&] {
                try {
                    nodesWritten = Serialize(nodesAlone, sideFiles, &nodesJson);
                } catch (...) {
                    nodesFailure = std::current_exception();
                }
            });
        }
        bool written = false;
        try {
            written = Serialize(model, sideFiles, &json);
        } catch (...) {
            if (nodesWriter.joinable()) nodesWriter.join();
            model.nodes = std::move(nodesAlone.nodes);
            throw;
        }
        if (nodesWriter.joinable()) nodesWriter.join();
        model.nodes = std::move(nodesAlone.nodes);
        if (nodesFailure) std::rethrow_exception(nodesFailure);
        bool joined = written && nodesWritten;
        if (joined && !nodesJson.empty()) {
            KeepLastMember(nodesJson, "nodes");
            joined = AddMember(json, nodesJson);
        }
        if (!joined) {
            *error = "the model could not be written";
            return false;
        }
    }
    // A buffer of no bytes is not allowed: a model without geometry has none.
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
        // The document is an object holding the asset at least: the buffer
        // joins it as its last member, so that megabytes of JSON are not
        // parsed and written again.
        if (!AddMember(json, "\"buffers\":[" + entry.dump() + "]")) {
            *error = "the model could not be written";
            return false;
        }
    }
    if (!sideFiles) return WriteGlb(path, json, bin, files, error);
    return files.AddWhole(path, json.data(), json.size(), error);
}

}  // namespace gltf_export
