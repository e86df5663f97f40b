/*
 * Builds device textures for the level's texture pages from either the 32-bit or the 16-bit pixel
 * data. The page count is fixed at construction from the 32-bit data size. Both Create methods
 * make that many pages through CreatePages, which cuts the data into page-sized blocks and
 * zero-pads a short one. Each format keeps its own page set, and the last Create call sets
 * is32Bit.
 */
#include "tr_textura.h"

#include <cstring>
#include <string>

#include "model_problem_kinds.h"

trTextura::trTextura(const trLevel* source)
    : pageCount(source ? static_cast<int32_t>(source->tex32Size >> 18) : 0), level(source) {}

void trTextura::CreatePages(dxDevice8* device, PageSet& pages, D3DFORMAT format, uint32_t pageBytes,
                            const LevelArray<uint8_t>& data, uint32_t dataSize, ProblemList& problems) {
    // Only bytes both produced by the chunk and held by the array are read.
    const size_t available = HeldCount(data, dataSize);
    // Clearing first lets the old set go before the new textures are made, and every slot starts
    // null.
    pages.clear();
    pages.resize(pageCount);
    std::vector<uint8_t> partial;
    for (int32_t i = 0; i < pageCount; ++i) {
        const size_t start = static_cast<size_t>(i) * pageBytes;
        const uint8_t* pixels = nullptr;
        // For example, with pageBytes 131072 and 300000 bytes available, pages 0 and 1 are read in
        // place. Page 2 copies 37856 bytes and zeros the rest. Any page starting at or past the
        // end is all zeros.
        if (start + pageBytes <= available) {
            pixels = data.data() + start;
        } else {
            // A page the data does not hold in full: what exists, then black.
            partial.assign(pageBytes, 0);
            if (start < available) std::memcpy(partial.data(), data.data() + start, available - start);
            pixels = partial.data();
        }
        // The slot takes the pointer MakeTexture returns. A null one is reported, and the slot
        // stays null.
        pages[i].reset(device->MakeTexture(256, 256, format, pixels));
        if (!pages[i]) problems.Add(model_problem::kPageNotMade, [&] { return "page " + std::to_string(i); });
    }
}

void trTextura::Check32BitData(ProblemList& problems) const {
    if (level == nullptr) return;
    const uint32_t rest = level->tex32Size % kPage32Bytes;
    if (rest != 0) {
        problems.Add(model_problem::kTex32PartialPage, [&] {
            return std::to_string(pageCount) + " whole pages and " + std::to_string(rest) + " bytes more";
        });
    }
}

HRESULT trTextura::Create32BitPages(dxDevice8* device, ProblemList* problems) {
    if (device == nullptr || level == nullptr) return E_FAIL;
    // With no list given, problems go to ProblemList::Discarded.
    ProblemList& found = problems != nullptr ? *problems : ProblemList::Discarded();
    Check32BitData(found);
    CreatePages(device, pages32, D3DFMT_A8R8G8B8, kPage32Bytes, level->tex32Data, level->tex32Size, found);
    is32Bit = true;
    return D3D_OK;
}

HRESULT trTextura::Create16BitPages(dxDevice8* device, ProblemList* problems) {
    if (device == nullptr || level == nullptr) return E_FAIL;
    ProblemList& found = problems != nullptr ? *problems : ProblemList::Discarded();
    const size_t held = HeldCount(level->tex16Data, level->tex16Size);
    const size_t needed = static_cast<size_t>(pageCount) * kPage16Bytes;
    // For example, pageCount 4 needs 524288 bytes. Holding 400000 is reported as 3 whole pages of
    // 4, and the pages are still made with padding.
    if (held < needed) {
        found.Add(model_problem::kTex16Short,
                  [&] { return std::to_string(held / kPage16Bytes) + " whole pages of " + std::to_string(pageCount); });
    }
    CreatePages(device, pages16, D3DFMT_X1R5G5B5, kPage16Bytes, level->tex16Data, level->tex16Size, found);
    is32Bit = false;
    return D3D_OK;
}

IDirect3DTexture8* trTextura::GetPage32(uint32_t index) const {
    return index < pages32.size() ? pages32[index].get() : nullptr;
}

IDirect3DTexture8* trTextura::GetPage16(uint32_t index) const {
    return index < pages16.size() ? pages16[index].get() : nullptr;
}
