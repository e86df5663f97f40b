#include "load_level_bytes.h"

#include <new>
#include <string>

#include "read_level_image.h"

int LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level, ProblemList* problems) {
    if (problems != nullptr) problems->Clear();
    std::string notALevel;
    try {
        if (!ReadLevelImage(LevelImage{bytes, nullptr}, level, problems, &notALevel)) {
            if (problems != nullptr) problems->Add("These bytes are not a .tr4 level (" + notALevel + ").");
            return 0;
        }
    } catch (const std::bad_alloc&) {
        if (problems != nullptr)
            problems->Add("The level claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return 1;
}
