/*
 * Writes 32-bit ARGB pixels to a PNG as 8-bit RGB with no alpha, using libpng's simplified image
 * API. The whole file is encoded into memory, and only then is it handed to
 * file_output::WriteWholeFile.
 */
#include "app/command_line/png_writer.h"

#include <png.h>

#include <cstring>

#include "file_output/replacing_file.h"

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
              std::string* error) {
    // The product is taken in size_t so a large width times height does not overflow int before it
    // is compared with the pixel count.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        *error = "picture size does not match its pixels";
        return false;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    // Each pixel's top byte (alpha) is dropped; the red, green and blue bytes are taken from bits
    // 16, 8 and 0.
    for (std::uint32_t argb : pixels) {
        rgb.push_back(static_cast<unsigned char>(argb >> 16));
        rgb.push_back(static_cast<unsigned char>(argb >> 8));
        rgb.push_back(static_cast<unsigned char>(argb));
    }

    // Encoded in memory first: the file is then written in one piece.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    // The first call only measures the encoded size; the buffer is sized to it, and the second
    // call writes into it and sets `size` to the bytes actually written.
    if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        encoded.resize(size);
        if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) encoded.clear();
        encoded.resize(size);
    }
    if (encoded.empty()) {
        *error = image.message[0] != '\0' ? image.message : "the picture could not be encoded";
        png_image_free(&image);
        return false;
    }
    return file_output::WriteWholeFile(path, encoded, error);
}
