// Levels for the object model tests: written by the level writer, read
// back through the level reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "level/load_level_bytes.h"
#include "level/tr_level.h"
#include "level_writer.h"

inline std::unique_ptr<trLevel> ReadWrittenLevel(const level_writer::Level& description,
                                                 const level_writer::Damage& damage = {}) {
    const std::vector<std::uint8_t> bytes = level_writer::BuildLevelFile(description, damage);
    auto level = std::make_unique<trLevel>();
    if (!LoadLevelBytes(bytes, level.get())) return nullptr;
    return level;
}

// A texture corner at a pixel of the page.
inline level_writer::TexCorner Corner(uint8_t x, uint8_t y) {
    level_writer::TexCorner corner;
    corner.xPixel = x;
    corner.yPixel = y;
    return corner;
}

// An object texture covering the whole page `tile`, corners clockwise from
// the top left as the rectangles use them.
inline level_writer::ObjectTexture WholePage(uint16_t tile) {
    level_writer::ObjectTexture texture;
    texture.tile = tile;
    texture.corners = {Corner(0, 0), Corner(255, 0), Corner(255, 255), Corner(0, 255)};
    return texture;
}
