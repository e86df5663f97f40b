/*
 * Walks the animated texture words: the first word is a claimed group count, then each group is a
 * count word n and n + 1 texture indices. Reading stops at the first group that would run past the
 * held words, and that is reported. Groups holding an index at or above the object texture count
 * are still kept, each bad index reported.
 */
#include "animated_texture_groups.h"

#include <string>

#include "level_reading.h"

namespace world {

std::vector<AnimatedTextureGroup> DecodeAnimatedTextures(const trLevel& level, WorldProblems& problems) {
    std::vector<AnimatedTextureGroup> groups;
    const std::size_t words = reading::Held(level.animatedTextures, level.numAnimatedTextures);
    if (words == 0) return groups;
    const std::size_t textures = reading::Held(level.objectTextures, level.numObjectTextures);
    const std::size_t claimed = level.animatedTextures[0];
    std::size_t at = 1;
    for (std::size_t g = 0; g < claimed; ++g) {
        // At the end of the words this is 0, and the check below then reports it.
        const std::size_t members = at < words ? std::size_t{level.animatedTextures[at]} + 1 : 0;
        // Written as a subtraction so a huge n cannot overflow. For example, with words = 5, at =
        // 1 and n = 3, members = 4 and only 3 words remain, so it is reported.
        if (at >= words || members > words - at - 1) {
            problems.Report(problem::kAnimatedTexturesPastEnd, [&] {
                return "group " + std::to_string(g) + " of " + std::to_string(claimed) + ", at word " +
                       std::to_string(at) + " of " + std::to_string(words);
            });
            break;
        }
        AnimatedTextureGroup group(level.animatedTextures.data() + at + 1,
                                   level.animatedTextures.data() + at + 1 + members);
        for (const std::uint16_t texture : group) {
            if (texture >= textures)
                problems.Report(problem::kAnimatedTextureMissing, [&] {
                    return "group " + std::to_string(g) + ": object texture " + std::to_string(texture);
                });
        }
        groups.push_back(std::move(group));
        // Steps past the count word and the group's members.
        at += members + 1;
    }
    return groups;
}

}  // namespace world
