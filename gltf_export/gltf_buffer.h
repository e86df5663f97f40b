// The one binary buffer of an export and the views and accessors into it.
// Its bytes go to the spool as they come; the model holds only the views
// and accessors (and no entry in `buffers`: see WriteGltfFile).
#pragma once

#include <tiny_gltf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "binary_spool.h"

namespace gltf_export {

class GltfBuffer {
public:
    GltfBuffer(tinygltf::Model& model, BinarySpool& spool);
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
    BinarySpool& spool_;
};

}  // namespace gltf_export
