/*
 * Turns 0xAARRGGBB pixels into PNG bytes through libpng's simplified write interface: EncodePng
 * repacks each pixel into R, G, B (and A) bytes, encodes them into room for the largest possible
 * PNG, then trims that buffer, and WritePng hands the result to WriteWholeFile.
 */
#include "file_output/png_file.h"

#include <png.h>

#include <cstring>

#include "file_output/replacing_file.h"

namespace file_output {

bool EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels, PngAlpha alpha,
               std::vector<std::uint8_t>* encoded, std::string* error, PngSpeed speed) {
    // The product is taken in size_t, so a large width times height is compared without int
    // overflow.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        *error = "picture size does not match its pixels";
        return false;
    }
    const bool keepAlpha = alpha == PngAlpha::Kept;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels.size() * (keepAlpha ? 4 : 3));
    for (std::uint32_t argb : pixels) {
        // For 0x80FF2010 the bytes are FF, 20, 10, followed by 80 when alpha is kept.
        bytes.push_back(static_cast<unsigned char>(argb >> 16));
        bytes.push_back(static_cast<unsigned char>(argb >> 8));
        bytes.push_back(static_cast<unsigned char>(argb));
        if (keepAlpha) bytes.push_back(static_cast<unsigned char>(argb >> 24));
    }

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (speed == PngSpeed::Fast) image.flags |= PNG_IMAGE_FLAG_FAST;
    // Encoded once into room for the largest PNG the picture can make
    // (asking the size first would encode it twice).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    encoded->resize(size);
    // A row stride of 0 lets the library take rows as packed; on failure size becomes 0, so the
    // empty buffer below marks it.
    if (!png_image_write_to_memory(&image, encoded->data(), &size, 0, bytes.data(), 0, nullptr)) size = 0;
    encoded->resize(size);
    encoded->shrink_to_fit();
    if (encoded->empty()) {
        *error = image.message[0] != '\0' ? image.message : "the picture could not be encoded";
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels, PngAlpha alpha,
              std::string* error) {
    // Encoded in memory first: the file is then written in one piece.
    std::vector<std::uint8_t> encoded;
    return EncodePng(width, height, pixels, alpha, &encoded, error) && WriteWholeFile(path, encoded, error);
}

}  // namespace file_output
