// The fuzzer's seed corpus, made by the level writer: every kind of level
// the writer can describe, and the full level with every kind of damage.
// The corpus generator writes these to files; the regression replay and
// the memory test use them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_writer.h"

namespace seed_corpus {

struct Seed {
    std::string name;  // a file name: letters, digits, '-' and '.'
    std::vector<std::uint8_t> bytes;
};

// A level that fills every array of the format with a few elements, with
// meshes, moveables, static meshes and object textures, but no texture page.
level_writer::Level FullLevel();

std::vector<Seed> MakeSeeds();

// Route files naming what the level of hidden data holds (the fuzz target
// resolves routes against it): one of every kind of waypoint with every
// key, one with the least a waypoint needs and keys of other programs, and
// one of another version, refused.
std::vector<Seed> MakeRouteSeeds();

// Tables of object type names: one well formed with comments, and one
// with a malformed line of every kind among good ones.
std::vector<Seed> MakeNameTableSeeds();

// The full level with one size or count field claiming about 4 GiB, one
// seed per field, and one with all of them at once.
std::vector<Seed> MakeHugeCountSeeds();

// The full level with one chunk's stream replaced by a decompression bomb
// (1 MB inflating to 1 GiB of zeros, declaring 4 GiB), one seed per chunk.
// Larger than the fuzzer's inputs: used by the memory test only.
std::vector<Seed> MakeBombSeeds();

}  // namespace seed_corpus
