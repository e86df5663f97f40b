// The level's texture pages as device textures, one per 256 x 256 page,
// made from either the 32-bit or the 16-bit pixel data. Owns the textures
// and releases them when destroyed; polygons only borrow them.
#pragma once

#include <cstdint>
#include <vector>

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "render/dx_device8.h"
#include "render/released_ptr.h"

class trTextura {
public:
    static constexpr uint32_t kPage32Bytes = 256 * 256 * 4;
    static constexpr uint32_t kPage16Bytes = 256 * 256 * 2;

    // The level must outlive the object. The page count comes from the
    // 32-bit data alone.
    explicit trTextura(const trLevel* level);
    trTextura(const trTextura&) = delete;
    trTextura& operator=(const trTextura&) = delete;

    // Reports what the 32-bit pixel data lacks for whole pages; Create32BitPages
    // reports the same before it makes the pages.
    void Check32BitData(ProblemList& problems) const;
    // E_FAIL without a device. A page whose texture cannot be made stays null.
    HRESULT Create32BitPages(dxDevice8* device, ProblemList* problems = nullptr);
    HRESULT Create16BitPages(dxDevice8* device, ProblemList* problems = nullptr);

    // The page's texture; null for an index outside the set or a set not made.
    IDirect3DTexture8* GetPage32(uint32_t index) const;
    IDirect3DTexture8* GetPage16(uint32_t index) const;
    bool Is32Bit() const { return is32Bit; }
    int32_t GetPageCount() const { return pageCount; }

private:
    using PageSet = std::vector<ReleasedPtr<IDirect3DTexture8>>;
    void CreatePages(dxDevice8* device, PageSet& pages, D3DFORMAT format, uint32_t pageBytes,
                     const LevelArray<uint8_t>& data, uint32_t dataSize, ProblemList& problems);

    PageSet pages32;
    PageSet pages16;
    int32_t pageCount;
    const trLevel* level;
    bool is32Bit = false;
};
