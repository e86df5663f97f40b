// Which of the level's texture page sets a view or an export uses: the
// 32-bit pages, or the 16-bit ones when the level has no whole 32-bit page
// or they are asked for. 32-bit pixels are bytes B, G, R, A; 16-bit ones
// are words with alpha in the top bit, then 5 bits each of red, green and
// blue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "level/tr_level.h"

struct PageSet {
    const std::uint8_t* pixels = nullptr;  // borrowed from the level record
    std::size_t bytes = 0;                 // held by the record; pages past them are black
    std::uint32_t pageCount = 0;
    bool sixteenBit = false;

    std::size_t PageBytes() const { return sixteenBit ? 256 * 256 * 2 : 256 * 256 * 4; }
};

// `pageCount` is the number of pages the level's faces may name (the
// world's count).
PageSet ChoosePages(const trLevel& level, std::uint32_t pageCount, bool prefer16Bit);
