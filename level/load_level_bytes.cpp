/*
 * Reads a level held in memory through ReadLevelImage, with no mapping behind the bytes, and turns
 * a refusal into one sentence that is both listed and returned.
 */
#include "load_level_bytes.h"

#include <new>
#include <string>

#include "read_level_image.h"

ReadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level, ProblemList& problems) {
    problems.Clear();
    try {
        const ReadResult read = ReadLevelImage(LevelImage{bytes, nullptr}, *level, problems);
        if (!read) {
            std::string reason = "These bytes are not a .tr4 level (" + read.Reason() + ").";
            problems.Add(reason);
            return ReadResult::Refused(std::move(reason));
        }
    } catch (const std::bad_alloc&) {
        // The note is added before rethrowing, so the caller's list says why reading stopped.
        problems.Add("The level claims more memory than this machine can give; reading stopped.");
        throw;
    }
    return ReadResult::Read();
}

ReadResult LoadLevelBytes(std::span<const std::uint8_t> bytes, trLevel* level) {
    return LoadLevelBytes(bytes, level, ProblemList::Discarded());
}
