// Usage: make_heavy_frame_levels FOLDER
// Writes overdraw-1.tr4 and overdraw-8.tr4 (rooms of screen-filling
// rectangles) and fill-rate.tr4 (a moveable of screen-filling quads).
#include <cstdio>
#include <exception>
#include <string>

#include "fill_rate_level.h"
#include "level_writer.h"
#include "overdraw_level.h"

int main(int argc, char** argv) {
    // Any argument count other than one folder is a usage error with exit code 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_heavy_frame_levels FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Each file is built and written in turn. The first exception stops the rest, is reported on
    // standard error and ends with exit code 1.
    try {
        level_writer::WriteFile(folder + "/overdraw-1.tr4", level_writer::BuildLevelFile(overdraw_level::Build(1)));
        level_writer::WriteFile(folder + "/overdraw-8.tr4", level_writer::BuildLevelFile(overdraw_level::Build(8)));
        level_writer::WriteFile(folder + "/fill-rate.tr4", level_writer::BuildLevelFile(fill_rate_level::Build()));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_heavy_frame_levels: %s\n", failure.what());
        return 1;
    }
    return 0;
}
