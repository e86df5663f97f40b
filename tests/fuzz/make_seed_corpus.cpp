// Writes the fuzzer's seed corpus (levels, route files and tables of object type names), with every
// regression level, into the folder given as the argument.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "regression_levels.h"
#include "seed_corpus.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder(argv[1]);
        std::filesystem::create_directories(folder);
        for (const seed_corpus::Seed& seed : seed_corpus::MakeSeeds())
            level_writer::WriteFile((folder / seed.name).string(), seed.bytes);
        for (const seed_corpus::Seed& seed : seed_corpus::MakeRouteSeeds())
            level_writer::WriteFile((folder / seed.name).string(), seed.bytes);
        for (const seed_corpus::Seed& seed : seed_corpus::MakeNameTableSeeds())
            level_writer::WriteFile((folder / seed.name).string(), seed.bytes);
        for (const seed_corpus::Seed& level : regression_levels::MakeRegressionLevels())
            level_writer::WriteFile((folder / level.name).string(), level.bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
