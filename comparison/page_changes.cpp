// Texture pages, each compared texel by texel at both depths, and object
// textures by index.
#include <algorithm>
#include <cstring>

#include "comparison/part_comparisons.h"
#include "world/level_reading.h"

namespace comparison {

namespace {

// Texels in one 256 × 256 page: 65536.
constexpr std::size_t kTexels = 256 * 256;

// One depth of a level's pages: the bytes held, a page at a time.
struct PageBytes {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t texelBytes = 4;

    // 65536 × 4 = 262144 bytes per 32-bit page, and 65536 × 2 = 131072 bytes per 16-bit page.
    std::size_t PageSize() const { return kTexels * texelBytes; }
    // Rounds up, so a short last page still counts. For example, 300000 bytes at 4 bytes per texel
    // gives 2 pages, the second holding 37856 bytes. A size of 0 gives 0 pages.
    std::size_t Count() const { return (size + PageSize() - 1) / PageSize(); }
    // Page `page`'s bytes held (fewer than a page at the end).
    std::size_t Held(std::size_t page) const {
        const std::size_t start = page * PageSize();
        // Returns 0 for a page past the end, which lets ChangedTexels treat a page that one level
        // lacks as having no texels.
        return start >= size ? 0 : std::min(PageSize(), size - start);
    }
    const std::uint8_t* Page(std::size_t page) const { return bytes + page * PageSize(); }
};

PageBytes Pages32(const trLevel& level) {
    // A null buffer is given size 0, so a level without this depth counts 0 pages of it.
    return {level.tex32Data.data(), level.tex32Data.data() != nullptr ? level.tex32Data.size() : 0, 4};
}
PageBytes Pages16(const trLevel& level) {
    return {level.tex16Data.data(), level.tex16Data.data() != nullptr ? level.tex16Data.size() : 0, 2};
}

// Texels of `page` that differ, counting a texel one level holds and the
// other does not; 0 when the page is the same.
std::size_t ChangedTexels(const PageBytes& a, const PageBytes& b, std::size_t page) {
    const std::size_t heldA = a.Held(page), heldB = b.Held(page);
    // The memcmp over the shared bytes is a fast check; texel-by-texel counting runs only when
    // that check finds a difference.
    const std::size_t both = std::min(heldA, heldB);
    const std::uint8_t* pa = a.Page(page);
    const std::uint8_t* pb = b.Page(page);
    std::size_t changed = 0;
    if (both > 0 && std::memcmp(pa, pb, both) != 0) {
        // Both spans passed in here have the same depth, so a's texel size holds for b as well.
        // Trailing bytes that do not make a whole texel are skipped by the loop's bound.
        const std::size_t step = a.texelBytes;
        for (std::size_t at = 0; at + step <= both; at += step) changed += std::memcmp(pa + at, pb + at, step) != 0;
    }
    const std::size_t texelsA = heldA / a.texelBytes, texelsB = heldB / b.texelBytes;
    // Texels held by only one side count as changed. For example, a full page of 65536 texels
    // against 1000 held texels with 10 differing gives 10 + 64536 = 64546.
    return changed + (texelsA > texelsB ? texelsA - texelsB : texelsB - texelsA);
}

std::string TexelWords(std::size_t changed, const char* depth) {
    return std::to_string(changed) + " of " + std::to_string(kTexels) + " texels (" + depth + ")";
}

}  // namespace

void ComparePages(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    const PageBytes a32 = Pages32(a.Level()), b32 = Pages32(b.Level());
    const PageBytes a16 = Pages16(a.Level()), b16 = Pages16(b.Level());
    // A level's page count is the larger of its two depths: 3 pages of 32-bit data and 5 of 16-bit
    // data count as 5.
    const std::size_t countA = std::max(a32.Count(), a16.Count()), countB = std::max(b32.Count(), b16.Count());
    changes.Hold(ChangeKind::Page, countA, countB);
    for (std::size_t page = 0; page < std::max(countA, countB); ++page) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(page));
        // Removed and added pages carry no detail and no texel count.
        if (page >= countB) {
            changes.Add(ChangeKind::Page, ChangeType::Removed, index, EntryIndex::None());
            continue;
        }
        if (page >= countA) {
            changes.Add(ChangeKind::Page, ChangeType::Added, EntryIndex::None(), index);
            continue;
        }
        // When a page exists at only one depth, that depth's Held is 0 on both sides and its count
        // stays 0, so only the other depth can report.
        const std::size_t changed32 = ChangedTexels(a32, b32, page), changed16 = ChangedTexels(a16, b16, page);
        if (changed32 == 0 && changed16 == 0) continue;
        Change& change = changes.Add(ChangeKind::Page, ChangeType::Changed, index, index);
        FieldDiffs diffs;
        diffs.DifferIf(changed32 != 0, "texels", TexelWords(changed32, "32-bit"));
        diffs.DifferIf(changed16 != 0, "texels16", TexelWords(changed16, "16-bit"));
        diffs.Into(change);
    }
}

void CompareObjectTextures(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    const trLevel& la = a.Level();
    const trLevel& lb = b.Level();
    // Counts are what `Held` reports of the stated number, so indexing below never goes beyond the
    // entries read.
    const std::size_t countA = world::reading::Held(la.objectTextures, la.numObjectTextures);
    const std::size_t countB = world::reading::Held(lb.objectTextures, lb.numObjectTextures);
    changes.Hold(ChangeKind::ObjectTexture, countA, countB);
    for (std::size_t t = 0; t < std::max(countA, countB); ++t) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(t));
        if (t >= countB) {
            changes.Add(ChangeKind::ObjectTexture, ChangeType::Removed, index, EntryIndex::None());
            continue;
        }
        if (t >= countA) {
            changes.Add(ChangeKind::ObjectTexture, ChangeType::Added, EntryIndex::None(), index);
            continue;
        }
        const trObjectTexture& x = la.objectTextures[t];
        const trObjectTexture& y = lb.objectTextures[t];
        FieldDiffs diffs;
        diffs.Number("attribute", x.attribute, y.attribute);
        // The page is the low 15 bits of `tile` and the flag is bit 15. For example, 0x8003
        // against 0x0003 has the same page, 3, and reports only "tileFlag".
        diffs.Number("page", x.tile & 0x7FFF, y.tile & 0x7FFF);
        diffs.DifferIf((x.tile ^ y.tile) & 0x8000, "tileFlag");
        diffs.Number("flags", x.flags, y.flags);
        // `corners` and `extra` are fixed arrays compared as raw bytes, each reported as a single
        // field.
        diffs.DifferIf(std::memcmp(x.corners, y.corners, sizeof x.corners) != 0, "corners");
        diffs.DifferIf(std::memcmp(x.extra, y.extra, sizeof x.extra) != 0, "extra");
        if (!diffs.Any()) continue;
        diffs.Into(changes.Add(ChangeKind::ObjectTexture, ChangeType::Changed, index, index));
    }
}

}  // namespace comparison
