#include "load_level_bytes.h"

#include <new>

#include "read_level_image.h"

int LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level, LoadProblems* problems) {
    if (problems != nullptr) problems->messages.clear();
    try {
        ReadLevelImage(bytes, level, problems);
    } catch (const std::bad_alloc&) {
        if (problems != nullptr)
            problems->Add("The level claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return 1;
}
