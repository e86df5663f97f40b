// The one binary buffer of an export and the views and accessors into it.
// Its bytes go to the spool as they come; the views and accessors are
// written as JSON text into the model's arrays (and no entry in `buffers`
// is made: see WriteGltfFile).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "binary_spool.h"
#include "json_text.h"

namespace gltf_export {

// glTF's numbers for components, element types and view targets.
inline constexpr int kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125, kFloat = 5126;
inline constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

class GltfBuffer {
public:
    GltfBuffer(ModelArrays& arrays, BinarySpool& spool);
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
    Json Accessor(int view, int componentType, const char* type, std::size_t count, bool normalized = false,
                  std::size_t byteOffset = 0);

    ModelArrays& arrays_;
    BinarySpool& spool_;
};

}  // namespace gltf_export
