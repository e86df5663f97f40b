/*
 * Spools each array's bytes as one view at a four-byte boundary. The view and an accessor
 * describing the data are recorded as JSON in the model's arrays, and the index each Add returns
 * comes from those arrays. Every view names buffer 0, the single buffer entry made when the file
 * is written. Index accessors alone reuse an existing view at an offset instead of adding bytes.
 */
#include "gltf_buffer.h"

#include <algorithm>

namespace gltf_export {

GltfBuffer::GltfBuffer(ModelArrays& arrays, BinarySpool& spool) : arrays_(arrays), spool_(spool) {}

int GltfBuffer::AddView(const void* bytes, std::size_t size, int target) {
    // The spool is aligned before its size is read, so the offset is aligned: a spool of 10 bytes
    // is padded to 12, and the view starts at 12.
    spool_.Align();
    Json view;
    view["buffer"] = 0;
    view["byteLength"] = size;
    view["byteOffset"] = spool_.Size();
    // Target 0 leaves the member out, as for animation data.
    if (target != 0) view["target"] = target;
    spool_.Append(bytes, size);
    return arrays_.bufferViews.Add(view);
}

Json GltfBuffer::Accessor(int view, int componentType, const char* type, std::size_t count, bool normalized,
                          std::size_t byteOffset) {
    Json accessor;
    accessor["bufferView"] = view;
    accessor["componentType"] = componentType;
    accessor["count"] = count;
    accessor["type"] = type;
    // Members at their defaults (offset 0, not normalised) are left out.
    if (byteOffset != 0) accessor["byteOffset"] = byteOffset;
    if (normalized) accessor["normalized"] = true;
    return accessor;
}

int GltfBuffer::AddVec3(const std::vector<std::array<float, 3>>& values, bool withBounds, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    Json accessor = Accessor(view, kFloat, "VEC3", values.size());
    // Bounds are only computed when asked for and only over values that exist: an empty array gets
    // none.
    if (withBounds && !values.empty()) {
        // In floats, as the values are: the same bounds, and a loop the
        // compiler runs several values at a time.
        std::array<float, 3> low = values[0], high = values[0];
        for (const auto& v : values) {
            for (std::size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], v[k]);
                high[k] = std::max(high[k], v[k]);
            }
        }
        // Each float's own value, which a reader compares with the data's.
        accessor["max"] = std::array<double, 3>{Finite(high[0]), Finite(high[1]), Finite(high[2])};
        accessor["min"] = std::array<double, 3>{Finite(low[0]), Finite(low[1]), Finite(low[2])};
    }
    return arrays_.accessors.Add(accessor);
}

int GltfBuffer::AddNormalizedUv(const std::vector<std::array<std::uint16_t, 2>>& values) {
    // Normalised unsigned shorts: 65535 reads as 1.0 and 0 as 0.0.
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), kArrayBuffer);
    return arrays_.accessors.Add(Accessor(view, kUnsignedShort, "VEC2", values.size(), true));
}

int GltfBuffer::AddNormalizedColours(const std::vector<std::array<std::uint8_t, 4>>& values) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), kArrayBuffer);
    // Four normalised bytes per vertex: 255 reads as 1.0.
    return arrays_.accessors.Add(Accessor(view, kUnsignedByte, "VEC4", values.size(), true));
}

int GltfBuffer::AddVec4(const std::vector<std::array<float, 4>>& values, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    return arrays_.accessors.Add(Accessor(view, kFloat, "VEC4", values.size()));
}

int GltfBuffer::AddScalars(const std::vector<float>& values, bool withBounds) {
    // This view has no target.
    const int view = AddView(values.data(), values.size() * sizeof(float));
    Json accessor = Accessor(view, kFloat, "SCALAR", values.size());
    if (withBounds && !values.empty()) {
        // A single pass gives both ends, and is only run on values that exist.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        accessor["max"] = Json::array({static_cast<double>(Finite(*high))});
        accessor["min"] = Json::array({static_cast<double>(Finite(*low))});
    }
    return arrays_.accessors.Add(accessor);
}

int GltfBuffer::AddIndices(int view, std::size_t first, std::size_t count, bool shortIndices) {
    // The start is given as an index and turned into bytes: first 300 of two-byte indices starts
    // at byte 600, or at byte 1200 with four-byte ones.
    const std::size_t size = shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    return arrays_.accessors.Add(
        Accessor(view, shortIndices ? kUnsignedShort : kUnsignedInt, "SCALAR", count, false, first * size));
}

}  // namespace gltf_export
