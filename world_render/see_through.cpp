#include "see_through.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/parallel_batches.h"

namespace world_render {

namespace {

constexpr bool kLittle = std::endian::native == std::endian::little;

// Whether a row of 256 texels holds a clear one, eight bytes at a time:
// most rows of most pages hold none.
bool RowHasClearTexel(const std::uint8_t* row, bool sixteenBit) {
    std::uint64_t found = 0;
    if (sixteenBit) {
        // The alpha bit tops each word (the second byte of each two).
        constexpr std::uint64_t kAlpha = kLittle ? 0x8000800080008000ull : 0x0080008000800080ull;
        for (std::size_t i = 0; i < 64; ++i) {
            std::uint64_t words;
            std::memcpy(&words, row + 8 * i, sizeof words);
            found |= ~words & kAlpha;
        }
    } else {
        // The alpha byte is the fourth of each four: a zero one among the
        // two in a word, the other bytes set, leaves a borrow in its top bit.
        constexpr std::uint64_t kAlpha = kLittle ? 0xFF000000FF000000ull : 0x000000FF000000FFull;
        constexpr std::uint64_t kOne = kLittle ? 0x0100000001000000ull : 0x0000000100000001ull;
        constexpr std::uint64_t kTop = kLittle ? 0x8000000080000000ull : 0x0000008000000080ull;
        for (std::size_t i = 0; i < 128; ++i) {
            std::uint64_t texels;
            std::memcpy(&texels, row + 8 * i, sizeof texels);
            const std::uint64_t alphas = texels | ~kAlpha;
            found |= (alphas - kOne) & ~alphas & kTop;
        }
    }
    return found != 0;
}

// Which texels of a row are clear, a bit each.
void FindClearTexels(const std::uint8_t* row, bool sixteenBit, std::array<std::uint64_t, 4>& bits) {
    for (std::size_t x = 0; x < 256; ++x) {
        const bool clear = sixteenBit ? (row[2 * x + 1] & 0x80) == 0 : row[4 * x + 3] == 0;
        bits[x / 64] |= std::uint64_t{clear} << (x % 64);
    }
}

// The bits of columns x0..x1 (0 <= x0 <= x1 <= 255) in word `w`.
std::uint64_t ColumnMask(int w, int x0, int x1) {
    const int low = std::max(x0 - 64 * w, 0), high = std::min(x1 - 64 * w, 63);
    if (low > high) return 0;
    const std::uint64_t upTo = high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
    return upTo & ~((std::uint64_t{1} << low) - 1);
}

}  // namespace

void SeeThroughRegions::Look(std::uint32_t page) {
    std::vector<RowBits> rows(256, RowBits{});
    const std::size_t rowBytes = pages_.sixteenBit ? 512 : 1024;
    std::size_t heldBytes = 0;
    const std::uint8_t* pixels = pages_.Page(page, &heldBytes);
    for (std::size_t y = 0; y < 256; ++y) {
        const std::size_t start = y * rowBytes;
        if (pixels == nullptr || start + rowBytes > heldBytes) {
            rows[y].fill(~std::uint64_t{0});  // not held: clear, as the page array leaves it
        } else if (RowHasClearTexel(pixels + start, pages_.sixteenBit)) {
            FindClearTexels(pixels + start, pages_.sixteenBit, rows[y]);
        }
    }
    clearTexels_[page] = std::move(rows);
}

void SeeThroughRegions::LookAt(const std::vector<std::uint32_t>& pages) {
    std::vector<std::uint32_t> unseen;
    for (std::uint32_t page : pages) {
        if (page < clearTexels_.size() && clearTexels_[page].empty()) unseen.push_back(page);
    }
    std::sort(unseen.begin(), unseen.end());
    unseen.erase(std::unique(unseen.begin(), unseen.end()), unseen.end());
    // Each page's rows are its own: the batches share nothing.
    RunInBatches(unseen.size(), 1, [&](std::size_t begin, std::size_t end, std::size_t) {
        for (std::size_t k = begin; k < end; ++k) Look(unseen[k]);
    });
}

bool SeeThroughRegions::RegionHasClearTexel(const world::FaceTexture& texture, int cornerCount) {
    if (texture.page >= pages_.pageCount) return true;
    int x0 = 255, x1 = 0, y0 = 255, y1 = 0;
    for (std::size_t k = 0; k < static_cast<std::size_t>(cornerCount) && k < texture.uv.size(); ++k) {
        x0 = std::min<int>(x0, texture.uv[k].x);
        x1 = std::max<int>(x1, texture.uv[k].x);
        y0 = std::min<int>(y0, texture.uv[k].y);
        y1 = std::max<int>(y1, texture.uv[k].y);
    }
    if (x0 > x1 || y0 > y1) return false;
    const RowBits masks{ColumnMask(0, x0, x1), ColumnMask(1, x0, x1), ColumnMask(2, x0, x1), ColumnMask(3, x0, x1)};
    if (clearTexels_[texture.page].empty()) Look(texture.page);
    const std::vector<RowBits>& rows = clearTexels_[texture.page];
    for (int y = y0; y <= y1; ++y) {
        const RowBits& row = rows[static_cast<std::size_t>(y)];
        if ((row[0] & masks[0]) | (row[1] & masks[1]) | (row[2] & masks[2]) | (row[3] & masks[3])) return true;
    }
    return false;
}

}  // namespace world_render
