// The smaller levels of a level's pages, made on a thread of their own
// while the upload plans and writes the faces: the planning runs on one
// core, and the pages need neither it nor the faces. Made for the pages
// that the textures and sprites name (the only pages faces can name), at
// most kPagesMadeAhead of them; the page array takes each level made here
// and makes any other itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "world/page_set.h"
#include "world/world.h"

namespace world_render {

// At most this many pages' levels are held at once (about 85 KiB each).
inline constexpr std::size_t kPagesMadeAhead = 64;

class MipmapsAhead {
public:
    // Starts making the levels; `pages` must outlive this.
    MipmapsAhead(const world::World& world, const world::PageSet& pages);
    // Waits for the thread.
    ~MipmapsAhead();
    MipmapsAhead(const MipmapsAhead&) = delete;
    MipmapsAhead& operator=(const MipmapsAhead&) = delete;

    // Waits until every level is made. Call before Take.
    void Finish();
    // Hands over the levels of `page` (as PageMipmaps gives them), or none
    // when they were not made here. Each page's levels are handed over
    // once; calls for different pages may run on different threads.
    std::vector<std::vector<std::uint32_t>> Take(std::uint32_t page);

private:
    void Make(const world::PageSet& pages);

    std::vector<std::uint32_t> pages_;                             // ascending
    std::vector<std::vector<std::vector<std::uint32_t>>> levels_;  // by place in pages_
    std::thread thread_;
};

}  // namespace world_render
