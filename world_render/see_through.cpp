#include "see_through.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kAnswerCount = std::size_t{65536} * 2;

std::size_t Key(const WorldFace& face) {
    return static_cast<std::size_t>(face.objectTexture) * 2 + (face.cornerCount == 4 ? 1 : 0);
}

// Whether the texel at (x, y) of `page` has alpha 0: the top bit of a
// 16-bit word, the fourth byte of a 32-bit texel.
bool ClearTexel(const PageSet& pages, std::uint32_t page, int x, int y) {
    const std::size_t size = pages.sixteenBit ? 2 : 4;
    const std::size_t texel = static_cast<std::size_t>(y) * 256 + static_cast<std::size_t>(x);
    const std::size_t at = page * pages.PageBytes() + texel * size;
    if (pages.pixels == nullptr || at + size > pages.bytes) return true;
    return pages.sixteenBit ? (pages.pixels[at + 1] & 0x80) == 0 : pages.pixels[at + 3] == 0;
}

// Whether a row of 256 texels holds one of alpha 0. Texels are read whole
// as words, whose alpha bits lie where the machine's byte order puts
// them: a loop the compiler turns into wide compares.
bool RowHasClearTexel(const std::uint8_t* row, bool sixteenBit) {
    constexpr bool kLittle = std::endian::native == std::endian::little;
    bool clear = false;
    if (sixteenBit) {
        constexpr std::uint16_t kAlpha = kLittle ? 0x8000 : 0x0080;
        for (std::size_t x = 0; x < 256; ++x) {
            std::uint16_t texel;
            std::memcpy(&texel, row + 2 * x, sizeof texel);
            clear |= (texel & kAlpha) == 0;
        }
    } else {
        constexpr std::uint32_t kAlpha = kLittle ? 0xFF000000u : 0x000000FFu;
        for (std::size_t x = 0; x < 256; ++x) {
            std::uint32_t texel;
            std::memcpy(&texel, row + 4 * x, sizeof texel);
            clear |= (texel & kAlpha) == 0;
        }
    }
    return clear;
}

}  // namespace

SeeThroughRegions::SeeThroughRegions(const PageSet& pages)
    : pages_(pages),
      answers_(new std::atomic<std::uint8_t>[kAnswerCount]()),
      rowsFound_(new std::once_flag[pages.pageCount]),
      clearRows_(pages.pageCount) {}

const SeeThroughRegions::ClearRows& SeeThroughRegions::RowsOf(std::uint32_t page) {
    std::call_once(rowsFound_[page], [&] {
        ClearRows& rows = clearRows_[page];
        const std::size_t size = pages_.sixteenBit ? 2 : 4;
        const std::size_t rowBytes = 256 * size;
        for (int y = 0; y < 256; ++y) {
            const std::size_t start = page * pages_.PageBytes() + static_cast<std::size_t>(y) * rowBytes;
            if (pages_.pixels == nullptr || start + rowBytes > pages_.bytes) {
                rows.set(static_cast<std::size_t>(y));
                continue;
            }
            rows.set(static_cast<std::size_t>(y), RowHasClearTexel(pages_.pixels + start, pages_.sixteenBit));
        }
    });
    return clearRows_[page];
}

bool SeeThroughRegions::Look(const WorldFace& face, const FaceTexture& texture) {
    if (texture.page >= pages_.pageCount) return true;
    int x0 = 255, x1 = 0, y0 = 255, y1 = 0;
    for (std::size_t k = 0; k < face.cornerCount && k < texture.uv.size(); ++k) {
        x0 = std::min<int>(x0, texture.uv[k].x);
        x1 = std::max<int>(x1, texture.uv[k].x);
        y0 = std::min<int>(y0, texture.uv[k].y);
        y1 = std::max<int>(y1, texture.uv[k].y);
    }
    const ClearRows& rows = RowsOf(texture.page);
    for (int y = y0; y <= y1; ++y) {
        if (!rows.test(static_cast<std::size_t>(y))) continue;
        for (int x = x0; x <= x1; ++x) {
            if (ClearTexel(pages_, texture.page, x, y)) return true;
        }
    }
    return false;
}

bool SeeThroughRegions::SeeThrough(const WorldFace& face, const FaceTexture& texture) {
    if (texture.blend != BlendMode::AlphaTest) return false;
    if (face.objectTexture == kNoObjectTexture) return true;
    const std::size_t key = Key(face);
    if (key >= kAnswerCount) return Look(face, texture);
    std::uint8_t answer = answers_[key].load(std::memory_order_relaxed);
    if (answer == kUnknown) {
        answer = Look(face, texture) ? kClear : kOpaque;
        answers_[key].store(answer, std::memory_order_relaxed);
    }
    return answer == kClear;
}
