// Reads a PNG back as 0xAARRGGBB pixels, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
};

// Throws std::runtime_error when the file is not a readable PNG.
PngPicture ReadPng(const std::string& path);
