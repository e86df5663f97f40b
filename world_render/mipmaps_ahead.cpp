/*
 * Picks up to kPagesMadeAhead pages that textures or sprites name, in ascending order, and fills
 * their levels on one thread. Finish joins that thread, and Take then hands each page's levels out
 * by binary search.
 */
#include "mipmaps_ahead.h"

#include <algorithm>
#include <system_error>

#include "page_mipmaps.h"
#include "world/page_pixels.h"

namespace world_render {

MipmapsAhead::MipmapsAhead(const world::World& world, const world::PageSet& pages) {
    std::vector<bool> named(world.pageCount, false);
    for (const world::FaceTexture& texture : world.textures) {
        // Page numbers at or past pageCount are skipped.
        if (texture.page < named.size()) named[texture.page] = true;
    }
    for (const world::WorldSprite& sprite : world.sprites) {
        if (sprite.page < named.size()) named[sprite.page] = true;
    }
    for (std::uint32_t page = 0; page < named.size() && pages_.size() < kPagesMadeAhead; ++page) {
        if (named[page]) pages_.push_back(page);
    }
    // Sized before the thread starts, so the thread only writes into slots that already exist.
    levels_.resize(pages_.size());
    if (pages_.empty()) return;
    try {
        thread_ = std::thread([this, &pages] { Make(pages); });
    } catch (const std::system_error&) {
        pages_.clear();  // no thread to be had: the page array makes them all
    }
}

MipmapsAhead::~MipmapsAhead() {
    Finish();
}

void MipmapsAhead::Make(const world::PageSet& pages) {
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        try {
            levels_[k] = PageMipmaps(world::PagePixels(pages, pages_[k]));
        } catch (...) {
            return;  // the page array makes those left itself, and meets the same failure there
        }
    }
}

void MipmapsAhead::Finish() {
    if (thread_.joinable()) thread_.join();
}

std::vector<std::vector<std::uint32_t>> MipmapsAhead::Take(std::uint32_t page) {
    const auto found = std::lower_bound(pages_.begin(), pages_.end(), page);
    // lower_bound needs pages_ ascending, which the ascending loop above ensures.
    if (found == pages_.end() || *found != page) return {};
    // Moved out, so each page's levels are handed over once.
    return std::move(levels_[static_cast<std::size_t>(found - pages_.begin())]);
}

}  // namespace world_render
