// The one binary buffer of an export and the views and accessors into it.
#pragma once

#include <tiny_gltf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gltf_export {

class GltfBuffer {
public:
    explicit GltfBuffer(tinygltf::Model& model);

    // Room for `bytes` more, so that a large buffer is not copied as it grows.
    void Reserve(std::size_t bytes);
    // A view of `bytes` appended at a four-byte boundary; its index.
    int AddView(const void* bytes, std::size_t size, int target = 0);
    // Accessors of tightly packed data, each in a view of its own.
    int AddVec3(const std::vector<std::array<float, 3>>& values, bool withBounds, int target);
    // Vertex page coordinates and colours as normalised integers.
    int AddNormalizedUv(const std::vector<std::array<std::uint16_t, 2>>& values);
    int AddNormalizedColours(const std::vector<std::array<std::uint8_t, 4>>& values);
    int AddVec4(const std::vector<std::array<float, 4>>& values, int target);
    int AddScalars(const std::vector<float>& values, bool withBounds);
    // `count` indices from index `first` of `view`, of two bytes each or four.
    int AddIndices(int view, std::size_t first, std::size_t count, bool shortIndices);

private:
    int AddAccessor(int view, int componentType, int type, std::size_t count, bool normalized = false,
                    std::size_t byteOffset = 0);

    tinygltf::Model& model_;
};

}  // namespace gltf_export
