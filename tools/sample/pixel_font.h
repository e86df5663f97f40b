// A 5 x 7 bitmap font of the digits and the letters A to Z, for drawing
// labels into texture pages.
#pragma once

#include <array>
#include <cstdint>

// Seven rows, top first; bit 4 of a row is the leftmost column. Characters
// without a glyph give an empty one.
std::array<std::uint8_t, 7> GlyphRows(char c);
