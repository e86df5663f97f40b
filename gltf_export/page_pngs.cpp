/*
 * Encodes a list of pages to PNG on one background thread while the caller goes on. Take joins
 * that thread, finds the page by binary search in the ascending list and hands out its early PNG.
 * When the page was not in the list or its PNG came out empty, Take encodes it on the spot. Finish
 * joins and frees whatever was never taken.
 */
#include "page_pngs.h"

#include <algorithm>
#include <new>
#include <utility>

#include "page_png.h"
#include "world/page_pixels.h"

namespace gltf_export {

void PagePngs::Start(std::vector<std::uint16_t> pages) {
    early_ = std::move(pages);
    earlyPngs_.assign(early_.size(), {});
    encoder_ = std::jthread([this] {
        try {
            for (std::size_t i = 0; i < early_.size(); ++i)
                earlyPngs_[i] = EncodePagePng(world::PagePixels(pages_, early_[i]), world::kPageSide);
        } catch (const std::bad_alloc&) {
            // The pages left without PNG are encoded again, and fail, in Take.
        }
    });
}

std::vector<std::uint8_t> PagePngs::Take(std::uint16_t page) {
    if (encoder_.joinable()) encoder_.join();
    const auto early = std::lower_bound(early_.begin(), early_.end(), page);
    std::vector<std::uint8_t> png;
    if (early != early_.end() && *early == page)
        png = std::move(earlyPngs_[static_cast<std::size_t>(early - early_.begin())]);
    if (png.empty()) png = EncodePagePng(world::PagePixels(pages_, page), world::kPageSide);
    return png;
}

void PagePngs::Finish() {
    if (encoder_.joinable()) encoder_.join();
    early_.clear();
    earlyPngs_.clear();
}

}  // namespace gltf_export
