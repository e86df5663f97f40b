// The level's 15-bit colours (room vertex light, static mesh light).
#pragma once

#include <cstdint>

#include "world.h"

namespace world {

// Each 5-bit value / 31, worked out once (it is taken for every room vertex).
struct Channel15Table {
    float value[32];
    constexpr Channel15Table() : value() {
        for (int i = 0; i < 32; ++i) value[i] = static_cast<float>(i) / 31.0f;
    }
};
inline constexpr Channel15Table kChannel15;

// 5 bits each of red (bits 10-14), green (5-9) and blue (0-4); 31 is 1.0.
inline Rgb Colour15(std::uint16_t value) {
    return Rgb{kChannel15.value[(value >> 10) & 31u], kChannel15.value[(value >> 5) & 31u],
               kChannel15.value[value & 31u]};
}

}  // namespace world
