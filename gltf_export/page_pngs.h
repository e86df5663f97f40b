// The PNGs of the pages an export uses, encoded on a thread of their own
// while the rest of the model is made: a level's pages are among the
// export's largest pieces of work.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "world/page_set.h"

namespace gltf_export {

class PagePngs {
public:
    // `pages` must outlive this.
    explicit PagePngs(const world::PageSet& pages) : pages_(pages) {}
    PagePngs(const PagePngs&) = delete;
    PagePngs& operator=(const PagePngs&) = delete;

    // Starts encoding `pages` (ascending, each under the set's page count);
    // called once.
    void Start(std::vector<std::uint16_t> pages);
    // The PNG of `page`: the one encoded early, or one encoded now. Empty
    // when the page cannot be encoded. Waits for the thread first.
    std::vector<std::uint8_t> Take(std::uint16_t page);
    // Waits for the thread and lets go of what is left.
    void Finish();

private:
    const world::PageSet& pages_;
    // What the thread makes: the PNG of each of `early_`, or none where one
    // failed. Read only once the thread has ended.
    std::vector<std::uint16_t> early_;
    std::vector<std::vector<std::uint8_t>> earlyPngs_;
    // Last: joined before what it writes goes.
    std::jthread encoder_;
};

}  // namespace gltf_export
