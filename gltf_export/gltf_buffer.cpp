#include "gltf_buffer.h"

#include <algorithm>

namespace gltf_export {

GltfBuffer::GltfBuffer(ModelArrays& arrays, BinarySpool& spool) : arrays_(arrays), spool_(spool) {}

int GltfBuffer::AddView(const void* bytes, std::size_t size, int target) {
    spool_.Align();
    JsonObject view;
    view.Int("buffer", 0).Int("byteLength", static_cast<long long>(size));
    view.Int("byteOffset", static_cast<long long>(spool_.Size()));
    if (target != 0) view.Int("target", target);
    spool_.Append(bytes, size);
    return arrays_.bufferViews.Add(view.Take());
}

JsonObject GltfBuffer::Accessor(int view, int componentType, const char* type, std::size_t count, bool normalized,
                                std::size_t byteOffset) {
    JsonObject accessor;
    accessor.Int("bufferView", view);
    if (byteOffset != 0) accessor.Int("byteOffset", static_cast<long long>(byteOffset));
    accessor.Int("componentType", componentType).Int("count", static_cast<long long>(count));
    if (normalized) accessor.Bool("normalized", true);
    accessor.String("type", type);
    return accessor;
}

int GltfBuffer::AddVec3(const std::vector<std::array<float, 3>>& values, bool withBounds, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    JsonObject accessor = Accessor(view, kFloat, "VEC3", values.size());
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
        const std::array<double, 3> most{high[0], high[1], high[2]}, least{low[0], low[1], low[2]};
        accessor.Numbers("max", most).Numbers("min", least);
    }
    return arrays_.accessors.Add(accessor.Take());
}

int GltfBuffer::AddNormalizedUv(const std::vector<std::array<std::uint16_t, 2>>& values) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), kArrayBuffer);
    return arrays_.accessors.Add(Accessor(view, kUnsignedShort, "VEC2", values.size(), true).Take());
}

int GltfBuffer::AddNormalizedColours(const std::vector<std::array<std::uint8_t, 4>>& values) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), kArrayBuffer);
    return arrays_.accessors.Add(Accessor(view, kUnsignedByte, "VEC4", values.size(), true).Take());
}

int GltfBuffer::AddVec4(const std::vector<std::array<float, 4>>& values, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    return arrays_.accessors.Add(Accessor(view, kFloat, "VEC4", values.size()).Take());
}

int GltfBuffer::AddScalars(const std::vector<float>& values, bool withBounds) {
    const int view = AddView(values.data(), values.size() * sizeof(float));
    JsonObject accessor = Accessor(view, kFloat, "SCALAR", values.size());
    if (withBounds && !values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        const double most[] = {*high}, least[] = {*low};
        accessor.Numbers("max", most).Numbers("min", least);
    }
    return arrays_.accessors.Add(accessor.Take());
}

int GltfBuffer::AddIndices(int view, std::size_t first, std::size_t count, bool shortIndices) {
    const std::size_t size = shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    return arrays_.accessors.Add(
        Accessor(view, shortIndices ? kUnsignedShort : kUnsignedInt, "SCALAR", count, false, first * size).Take());
}

}  // namespace gltf_export
