// Little-endian fields of a level's raw records, read at byte offsets.
// Used by the typed records alone (and by the readers of the mesh data and
// of the trailing sound block, which are not records of fixed size).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace records {

inline std::uint16_t U16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
inline std::int16_t S16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::int16_t>(U16(bytes, at));
}
inline std::uint32_t U32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint32_t>(U16(bytes, at)) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}
inline std::int32_t S32(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::int32_t>(U32(bytes, at));
}
inline float F32(const std::uint8_t* bytes, std::size_t at) {
    return std::bit_cast<float>(U32(bytes, at));
}

}  // namespace records
