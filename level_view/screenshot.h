// Where the level view saves its pictures (F12): the pictures folder
// ($XDG_PICTURES_DIR, else ~/Pictures), under tr4scope/<level>_<n>.png,
// n the first number from 1 not yet taken. The folders are made as
// needed, and the file is written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace level_view {

// The pictures folder; empty when neither $XDG_PICTURES_DIR nor $HOME is set.
std::string PicturesFolder();

// Saves a picture of 0xAARRGGBB pixels (top row first) of the level at
// `levelPath` (its name without extension names the file). True with the
// file's path in `savedAs`, or false with the reason in `error`.
bool SaveScreenshot(const std::string& levelPath, int width, int height, const std::vector<std::uint32_t>& pixels,
                    std::string* savedAs, std::string* error);

}  // namespace level_view
