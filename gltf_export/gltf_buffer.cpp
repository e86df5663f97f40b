#include "gltf_buffer.h"

#include <algorithm>
#include <utility>

namespace gltf_export {

GltfBuffer::GltfBuffer(tinygltf::Model& model, BinarySpool& spool) : model_(model), spool_(spool) {}

int GltfBuffer::AddView(const void* bytes, std::size_t size, int target) {
    spool_.Align();
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = spool_.Size();
    view.byteLength = size;
    view.target = target;
    spool_.Append(bytes, size);
    model_.bufferViews.push_back(std::move(view));
    return static_cast<int>(model_.bufferViews.size() - 1);
}

int GltfBuffer::AddAccessor(int view, int componentType, int type, std::size_t count, bool normalized,
                            std::size_t byteOffset) {
    tinygltf::Accessor accessor;
    accessor.byteOffset = byteOffset;
    accessor.normalized = normalized;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model_.accessors.push_back(std::move(accessor));
    return static_cast<int>(model_.accessors.size() - 1);
}

int GltfBuffer::AddVec3(const std::vector<std::array<float, 3>>& values, bool withBounds, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    const int accessor = AddAccessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, values.size());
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
        model_.accessors[accessor].minValues.assign(low.begin(), low.end());
        model_.accessors[accessor].maxValues.assign(high.begin(), high.end());
    }
    return accessor;
}

int GltfBuffer::AddNormalizedUv(const std::vector<std::array<std::uint16_t, 2>>& values) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), TINYGLTF_TARGET_ARRAY_BUFFER);
    return AddAccessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC2, values.size(), true);
}

int GltfBuffer::AddNormalizedColours(const std::vector<std::array<std::uint8_t, 4>>& values) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), TINYGLTF_TARGET_ARRAY_BUFFER);
    return AddAccessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, values.size(), true);
}

int GltfBuffer::AddVec4(const std::vector<std::array<float, 4>>& values, int target) {
    const int view = AddView(values.data(), values.size() * sizeof(values[0]), target);
    return AddAccessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, values.size());
}

int GltfBuffer::AddScalars(const std::vector<float>& values, bool withBounds) {
    const int view = AddView(values.data(), values.size() * sizeof(float));
    const int accessor = AddAccessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, values.size());
    if (withBounds && !values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        model_.accessors[accessor].minValues = {*low};
        model_.accessors[accessor].maxValues = {*high};
    }
    return accessor;
}

int GltfBuffer::AddIndices(int view, std::size_t first, std::size_t count, bool shortIndices) {
    const std::size_t size = shortIndices ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    return AddAccessor(view,
                       shortIndices ? TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT : TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                       TINYGLTF_TYPE_SCALAR, count, false, first * size);
}

}  // namespace gltf_export
