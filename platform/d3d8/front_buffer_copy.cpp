/*
 * Double-buffers read-backs: Read fills reading_ before the frame is shown, and Shown swaps that
 * picture into pixels_ only after showing succeeded. Get flips the rows and forces alpha, and a
 * failed present leaves the earlier picture held.
 */
#include "front_buffer_copy.h"

#include <utility>

#include <epoxy/gl.h>

void FrontBufferCopy::SetKeeping(bool keep) {
    keep_ = keep;
    if (keep_) return;
    read_ = held_ = false;
    reading_ = {};
    pixels_ = {};
}

void FrontBufferCopy::Read(int width, int height) {
    read_ = false;
    if (!keep_) return;
    // The product is taken in size_t, so a large frame cannot overflow int.
    reading_.resize(static_cast<size_t>(width) * height);
    // BGRA read as packed 8_8_8_8_REV words gives 0xAARRGGBB directly.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, reading_.data());
    readWidth_ = static_cast<UINT>(width);
    readHeight_ = static_cast<UINT>(height);
    read_ = true;
}

void FrontBufferCopy::Shown() {
    if (!read_) return;
    // Swapping reuses the old picture's storage for the next read instead of allocating again.
    std::swap(reading_, pixels_);
    width_ = readWidth_;
    height_ = readHeight_;
    read_ = false;
    held_ = true;
}

bool FrontBufferCopy::Get(UINT* width, UINT* height, std::vector<DWORD>* pixels) const {
    if (!held_) return false;
    *width = width_;
    *height = height_;
    pixels->resize(pixels_.size());
    // GL rows run bottom to top; the back buffer has no alpha to show.
    for (UINT row = 0; row < height_; ++row) {
        // Rows are flipped: with height 4, output row 0 comes from stored row 3 and output row 3
        // from stored row 0.
        const DWORD* from = pixels_.data() + static_cast<size_t>(height_ - 1 - row) * width_;
        DWORD* to = pixels->data() + static_cast<size_t>(row) * width_;
        for (UINT column = 0; column < width_; ++column) to[column] = from[column] | 0xFF000000u;
    }
    return true;
}
