// The level's 15-bit colours (room vertex light, static mesh light).
#pragma once

#include <cstdint>

#include "world.h"

// 5 bits each of red (bits 10-14), green (5-9) and blue (0-4); 31 is 1.0.
inline Rgb Colour15(std::uint16_t value) {
    return Rgb{static_cast<float>((value >> 10) & 31u) / 31.0f, static_cast<float>((value >> 5) & 31u) / 31.0f,
               static_cast<float>(value & 31u) / 31.0f};
}
