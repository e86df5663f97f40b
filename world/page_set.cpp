/*
 * Chooses which of the level record's texture pixel blocks a PageSet reads, finds a page's bytes
 * within a set, and copies chosen pages out so that a set can outlive the record. A set either
 * holds pages from 0 on, or, when `held` is filled, holds only the listed pages packed one after
 * another. Page finds those by binary search over the list.
 */
#include "page_set.h"

#include <algorithm>

namespace world {

namespace {

constexpr std::size_t kPage32Bytes = 256 * 256 * 4;

// Bytes that the count claims and the block actually has; a null block holds none.
std::size_t Held(const LevelArray<std::uint8_t>& data, std::uint32_t produced) {
    return data.data() ? std::min<std::size_t>(produced, data.bytes()) : 0;
}

}  // namespace

const std::uint8_t* PageSet::Page(std::uint32_t page, std::size_t* heldBytes) const {
    *heldBytes = 0;
    std::size_t slot = page;
    // With a held list, a page's slot is its position in the list, and a page not listed gives
    // null.
    if (!held.empty()) {
        const auto found = std::lower_bound(held.begin(), held.end(), page);
        if (found == held.end() || *found != page) return nullptr;
        slot = static_cast<std::size_t>(found - held.begin());
    }
    const std::size_t start = slot * PageBytes();
    // A listed page is still checked against pageCount, and a slot starting at or past the held
    // bytes gives null.
    if (pixels == nullptr || page >= pageCount || start >= bytes) return nullptr;
    *heldBytes = std::min(PageBytes(), bytes - start);
    return pixels + start;
}

PageSet CopyPages(const PageSet& pages, const std::vector<std::uint32_t>& wanted, std::vector<std::uint8_t>* storage) {
    PageSet copy = pages;
    copy.held.clear();
    // The zero fill makes a wanted page that the source lacks, or holds only in part, read as
    // black in the copy.
    storage->assign(wanted.size() * pages.PageBytes(), 0);
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        std::size_t heldBytes = 0;
        const std::uint8_t* page = pages.Page(wanted[k], &heldBytes);
        if (page != nullptr) std::copy(page, page + heldBytes, storage->data() + k * pages.PageBytes());
        // The page is listed even when none of its bytes were found, so it keeps its slot and
        // reads as zeros.
        copy.held.push_back(wanted[k]);
    }
    copy.pixels = storage->data();
    copy.bytes = storage->size();
    return copy;
}

PageSet ChoosePages(const trLevel& level, std::uint32_t pageCount, bool prefer16Bit) {
    PageSet set;
    set.pageCount = pageCount;
    const std::size_t bytes32 = Held(level.tex32Data, level.tex32Size);
    // With less than one whole 32-bit page (262144 bytes held), the 16-bit pages are used even
    // when they are not preferred.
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

}  // namespace world
