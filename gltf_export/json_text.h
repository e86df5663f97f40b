// The large arrays of a model (nodes, meshes, accessors, buffer views,
// animations) kept as JSON text, each element made as a small nlohmann
// value and dumped once it is whole. As library objects, and again as a
// parsed document while the file is written, an element takes a few
// kilobytes; as text a hundred bytes or two: a level of 65,535 rooms, or a
// moveable of 32,768 parts, exports within a small multiple of its world
// model.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace gltf_export {

// The elements are many: their members are set one at a time (from an
// initializer list, nlohmann makes each member an array of two first,
// three times the allocations).
//
// An element with numbers in double precision: an accessor's bounds are
// each float's own value, which a reader compares with the data's.
using Json = nlohmann::json;
// A node and its marks: its placement in single precision, glTF's own,
// each number a text of nine digits at most (nlohmann's shortest, as a
// rule) that reads back as the float placed.
using NodeJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// JSON has no text for infinities and NaN (nlohmann writes null, which a
// reader refuses where a number belongs): 0 in their place.
template <class Number>
Number Finite(Number value) {
    return std::isfinite(value) ? value : Number{0};
}

// A JSON array written one element at a time, its text kept in blocks
// of a megabyte or so: it grows without being copied.
class JsonArray {
public:
    // Appends `element`'s text as nlohmann writes it; its index.
    int Add(const Json& element) { return AddText(element.dump()); }
    int Add(const NodeJson& element) { return AddText(element.dump()); }
    // The index the next element gets.
    int Next() const { return static_cast<int>(count_); }
    std::size_t Count() const { return count_; }
    // The array's text, "[...]", one element on a line, as pieces to be
    // written one after another; no element is added after.
    std::vector<std::string_view> Pieces();

private:
    int AddText(std::string_view element);

    std::vector<std::string> blocks_{"["};
    std::size_t count_ = 0;
    bool closed_ = false;
};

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
