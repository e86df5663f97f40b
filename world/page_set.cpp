#include "page_set.h"

#include <algorithm>

namespace {

constexpr std::size_t kPage32Bytes = 256 * 256 * 4;

std::size_t Held(const LevelArray<std::uint8_t>& data, std::uint32_t produced) {
    return data.data() ? std::min<std::size_t>(produced, data.bytes()) : 0;
}

}  // namespace

PageSet ChoosePages(const trLevel& level, std::uint32_t pageCount, bool prefer16Bit) {
    PageSet set;
    set.pageCount = pageCount;
    const std::size_t bytes32 = Held(level.tex32Data, level.tex32Size);
    set.sixteenBit = prefer16Bit || bytes32 < kPage32Bytes;
    if (set.sixteenBit) {
        set.pixels = level.tex16Data.data();
        set.bytes = Held(level.tex16Data, level.tex16Size);
    } else {
        set.pixels = level.tex32Data.data();
        set.bytes = bytes32;
    }
    return set;
}
