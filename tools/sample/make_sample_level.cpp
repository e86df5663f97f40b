// Writes the bundled sample level to the path given.
#include <cstdio>
#include <exception>

#include "sample_level.h"

int main(int argc, char** argv) {
    // Exactly one argument, the output path, is accepted. Exit status 2 marks wrong usage and 1 a
    // failure while building or writing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_level OUTPUT.tr4\n");
        return 2;
    }
    try {
        level_writer::WriteFile(argv[1], level_writer::BuildLevelFile(BuildSampleLevel()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_sample_level: %s\n", error.what());
        return 1;
    }
    return 0;
}
