// The sample level's texture pages, drawn in code: every region carries a
// label and a corner mark so that orientation and texture corners show.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kPageSize = 256;

// One page of 0xAARRGGBB pixels, top row first.
struct Page {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kPageSize * kPageSize, 0xFF000000u);
};

// Page 0: 4 x 4 tiles of 64 pixels lettered A to P, one colour family per
// quadrant. Page 1: a checker with one colour pair and a large digit 1 to 4
// per quadrant. Page 2: four materials of 128 pixels: crate, stone, leaf,
// tyre. Page 3: the rooms' materials: brick and flagstones (128 x 64
// each), floor tiles, planks and an iron grille whose holes are
// transparent (128 x 128 each).
std::vector<Page> DrawSamplePages();

// The pages as the level stores them: 4 bytes a pixel (B, G, R, A) and
// 2 bytes a pixel (A1R5G5B5, little-endian; the top bit set where opaque).
std::vector<std::uint8_t> Encode32BitPages(const std::vector<Page>& pages);
std::vector<std::uint8_t> Encode16BitPages(const std::vector<Page>& pages);
