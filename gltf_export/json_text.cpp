/*
 * Builds a JSON array's text in a chain of blocks: AddText writes a comma (after the first
 * element), a newline and the element, opening a new block when the current one lacks room, and
 * Pieces closes the array once and hands out views of the blocks.
 */
#include "json_text.h"

#include <algorithm>
#include <cassert>

namespace gltf_export {

namespace {

constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 12, kBlockBytes = std::size_t{1} << 20;

}  // namespace

int JsonArray::AddText(std::string_view element) {
    assert(!closed_);
    // The 2 is for the comma and the newline; the starting "[" block has only its short-string
    // capacity.
    if (blocks_.back().size() + element.size() + 2 > blocks_.back().capacity()) {
        blocks_.emplace_back();
        // The first block small, for the many arrays of a few elements.
        blocks_.back().reserve(std::max(blocks_.size() == 2 ? kFirstBlockBytes : kBlockBytes, element.size() + 2));
    }
    std::string& block = blocks_.back();
    if (count_ > 0) block += ',';
    block += '\n';
    block += element;
    return static_cast<int>(count_++);
}

std::vector<std::string_view> JsonArray::Pieces() {
    if (!closed_) {
        blocks_.back() += "\n]";
        closed_ = true;
    }
    return std::vector<std::string_view>(blocks_.begin(), blocks_.end());
}

}  // namespace gltf_export
