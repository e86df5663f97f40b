/*
 * Decodes a PNG file into a PngPicture through libpng's simplified API. begin_read supplies the
 * size, the format is then set so each pixel lands as one 32-bit word, and finish_read fills the
 * vector top row first. Either failure throws with libpng's own message.
 */
#include "png_reader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

PngPicture ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    PngPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // A row stride of 0 asks libpng for packed rows of exactly width words, which is the size the
    // vector was given.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + path + ": " + image.message);
    }
    return picture;
}
