// Usage: make_hostile_levels FOLDER
// Writes the small levels that once made the lists, the level view's
// sprites and the sound samples take gigabytes or minutes, to measure the
// commands on them by hand:
//   shared-trigger.tr4  65,536 squares naming one trigger of 60,000 actions
//   square-flood.tr4    one room of 2048 x 2048 squares naming one trigger
//   sprite-flood.tr4    8 rooms of 32,767 sprites that each fill the picture
//   flac-claim.tr4      a sound sample whose 48 bytes claim 2^36 frames of
//                       8 channels at 655,350 Hz
#include <cstdio>
#include <exception>
#include <string>

#include "hostile_levels.h"
#include "sound_files.h"
#include "level_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_hostile_levels FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto write = [&](const char* name, const level_writer::HostileLevel& hostile) {
        level_writer::WriteFile(folder + "/" + name, level_writer::BuildLevelFile(hostile.level, hostile.damage));
    };
    try {
        write("shared-trigger.tr4", level_writer::SharedTrigger(256, 256, 60000));
        write("square-flood.tr4", level_writer::SharedTrigger(2048, 2048, 1));
        write("sprite-flood.tr4", level_writer::SpriteFlood(8, 32767));
        write("flac-claim.tr4",
              level_writer::OneSample(level_writer::FlacClaim((std::uint64_t{1} << 36) - 1, 8, 655350)));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make_hostile_levels: %s\n", failure.what());
        return 1;
    }
    return 0;
}
