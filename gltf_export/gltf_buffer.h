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

    // A view of `bytes` appended at a four-byte boundary; its index.
    int AddView(const void* bytes, std::size_t size, int target = 0);
    // Accessors of tightly packed data, each in a view of its own.
    int AddVec3(const std::vector<std::array<float, 3>>& values, bool withBounds, int target);
    int AddVec2(const std::vector<std::array<float, 2>>& values, int target);
    int AddVec4(const std::vector<std::array<float, 4>>& values, int target);
    int AddScalars(const std::vector<float>& values, bool withBounds);
    int AddIndices(const std::vector<std::uint32_t>& indices);

private:
    int AddAccessor(int view, int componentType, int type, std::size_t count);

    tinygltf::Model& model_;
};

}  // namespace gltf_export
