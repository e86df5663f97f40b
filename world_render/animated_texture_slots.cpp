/*
 * Turns the world's animated texture groups into numbered slots and gives, for any animation step,
 * the words each slot shows. PlanAnimatedTextures runs once per world and stores each group's
 * member words. AnimatedWordsAt reads that plan each step and writes slot s's words at s *
 * kWordsPerSlot in the buffer it returns.
 */
#include "animated_texture_slots.h"

#include <algorithm>

namespace world_render {

AnimatedTextureSlots PlanAnimatedTextures(const world::World& world, const std::vector<std::uint32_t>& layerOf) {
    AnimatedTextureSlots animated;
    if (world.animatedTextures.empty()) return animated;
    animated.slotOfTexture.assign(world.textures.size(), 0);
    for (std::size_t g = 0; g < world.animatedTextures.size(); ++g) {
        const std::vector<std::uint32_t>& group = world.animatedTextures[g];
        std::vector<TextureWords> words;
        words.reserve(group.size());
        for (std::size_t k = 0; k < group.size(); ++k) {
            const std::uint32_t texture = group[k];
            words.push_back(WordsOf(world.textures[texture], layerOf));
            // A texture that already has a slot keeps it, though its words still join this group's
            // list. Once kMostAnimatedSlots slots exist, later textures get none and their
            // slotOfTexture stays 0.
            if (animated.slotOfTexture[texture] != 0 || animated.slots.size() == kMostAnimatedSlots) continue;
            animated.slots.push_back({static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(k)});
            // Stores the slot + 1 so that 0 still means no slot: the first slot made writes 1.
            animated.slotOfTexture[texture] = static_cast<std::uint16_t>(animated.slots.size());
        }
        animated.groups.push_back(std::move(words));
    }
    return animated;
}

std::vector<std::uint32_t> AnimatedWordsAt(const AnimatedTextureSlots& animated, std::uint64_t step) {
    std::vector<std::uint32_t> words(std::max<std::size_t>(animated.slots.size(), 1) * kWordsPerSlot, 0);
    for (std::size_t s = 0; s < animated.slots.size(); ++s) {
        const AnimatedTextureSlots::Slot& slot = animated.slots[s];
        const std::vector<TextureWords>& group = animated.groups[slot.group];
        // Taking step % size before adding keeps a large 64-bit step from overflowing the sum.
        // Example: a group of 3, position 2, step 4 gives (2 + 1) % 3 = 0, the group's first
        // member.
        const TextureWords& shown = group[(slot.position + step % group.size()) % group.size()];
        std::uint32_t* out = words.data() + s * kWordsPerSlot;
        out[0] = shown.texels01;
        out[1] = shown.texels23[0];
        out[2] = shown.texels23[1];
        out[3] = shown.layer;
    }
    return words;
}

}  // namespace world_render
