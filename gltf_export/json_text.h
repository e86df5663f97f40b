// The large arrays of a model (nodes, meshes, accessors, buffer views,
// animations) kept as JSON text, each element written once it is whole.
// As library objects, and again as a parsed document while the file is
// written, an element takes a few kilobytes; as text a hundred bytes or
// two: a level of 65,535 rooms, or a moveable of 32,768 parts, exports
// within a small multiple of its world model.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gltf_export {

// One JSON object, its members added in turn: {"key":value,...}.
class JsonObject {
public:
    JsonObject& Int(std::string_view key, long long value);
    // The shortest text that reads back as `value`.
    JsonObject& Number(std::string_view key, double value);
    // The shortest text that reads back as each value in single
    // precision, glTF's own: a node's placement.
    JsonObject& Floats(std::string_view key, std::span<const float> values);
    JsonObject& Bool(std::string_view key, bool value);
    JsonObject& String(std::string_view key, std::string_view value);
    JsonObject& Ints(std::string_view key, std::span<const int> values);
    JsonObject& Numbers(std::string_view key, std::span<const double> values);
    // `json` as the member's value, as it stands.
    JsonObject& Raw(std::string_view key, std::string_view json);
    // The object's text; the object is empty afterwards.
    std::string Take();

private:
    void Key(std::string_view key);

    std::string text_ = "{";
};

// A JSON array written one element at a time, its text kept in blocks
// of a megabyte or so: it grows without being copied.
class JsonArray {
public:
    // Appends `element` (a JSON value); its index.
    int Add(std::string_view element);
    // The index the next element gets.
    int Next() const { return static_cast<int>(count_); }
    std::size_t Count() const { return count_; }
    // The array's text, "[...]", one element on a line, as pieces to be
    // written one after another; no element is added after.
    std::vector<std::string_view> Pieces();

private:
    std::vector<std::string> blocks_{"["};
    std::size_t count_ = 0;
    bool closed_ = false;
};

// `text` as a JSON string, quoted and escaped.
std::string JsonString(std::string_view text);

// The arrays of a model kept as text (see BuildGltfModel), by their
// members' names.
struct ModelArrays {
    JsonArray nodes, meshes, accessors, bufferViews, animations;

    struct Member {
        const char* name;
        JsonArray* array;
    };
    std::vector<Member> Members() {
        return {{"accessors", &accessors},
                {"animations", &animations},
                {"bufferViews", &bufferViews},
                {"meshes", &meshes},
                {"nodes", &nodes}};
    }
};

}  // namespace gltf_export
