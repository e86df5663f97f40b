// Which of the level's texture page sets a view or an export uses: the
// 32-bit pages, or the 16-bit ones when the level has no whole 32-bit page
// or they are asked for. 32-bit pixels are bytes B, G, R, A; 16-bit ones
// are words with alpha in the top bit, then 5 bits each of red, green and
// blue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/tr_level.h"

namespace world {

struct PageSet {
    const std::uint8_t* pixels = nullptr;  // borrowed from the level record, or a copy (CopyPages)
    std::size_t bytes = 0;                 // held there; pages past them are black
    std::uint32_t pageCount = 0;
    bool sixteenBit = false;
    // Empty: `pixels` holds the pages from page 0 on. Otherwise it holds
    // only these pages, ascending, one after another; the others are black.
    std::vector<std::uint32_t> held;

    std::size_t PageBytes() const { return sixteenBit ? 256 * 256 * 2 : 256 * 256 * 4; }
    // The first pixel of `page` and how many of its bytes are held (fewer
    // than PageBytes() at the end of the pixels); null when none are.
    const std::uint8_t* Page(std::uint32_t page, std::size_t* heldBytes) const;
};

// `pageCount` is the number of pages the level's faces may name (the
// world's count).
PageSet ChoosePages(const trLevel& level, std::uint32_t pageCount, bool prefer16Bit);

// Copies the pages `wanted` (ascending) of `pages` into `storage`, and
// returns the set that reads them there: what the record's pages cost
// once the record has gone.
PageSet CopyPages(const PageSet& pages, const std::vector<std::uint32_t>& wanted, std::vector<std::uint8_t>* storage);

}  // namespace world
