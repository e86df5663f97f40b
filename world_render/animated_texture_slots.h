// Animated textures in the level view. Each object texture of an animated
// group has a slot: the face records that name it carry the slot + 1 in
// the high half of word 4, and the shader draws them with the words the
// slot holds at the current step. At step k a slot holds the words of the
// member k places after its own in its group, so that stepping rewrites a
// few words a slot, never the faces.
#pragma once

#include <cstdint>
#include <vector>

#include "texture_words.h"
#include "world/world.h"

namespace world_render {

// Slot numbers + 1 fit the 16 bits beside the layer.
inline constexpr std::size_t kMostAnimatedSlots = 0xFFFF;
// The words of a slot: texels of corners 0 and 1, of corners 2 and 3 for
// a rectangle and for a triangle, and the layer.
inline constexpr std::size_t kWordsPerSlot = 4;

struct AnimatedTextureSlots {
    struct Slot {
        std::uint32_t group = 0, position = 0;
    };
    std::vector<Slot> slots;
    std::vector<std::vector<TextureWords>> groups;  // each member's words, by group
    // By object texture: its slot + 1, or 0. Empty when no slot exists.
    std::vector<std::uint16_t> slotOfTexture;
};

// A texture in several groups keeps its first; slots past
// kMostAnimatedSlots are left still.
AnimatedTextureSlots PlanAnimatedTextures(const world::World& world, const std::vector<std::uint32_t>& layerOf);

// kWordsPerSlot words a slot at `step`; one slot's worth of zeros when
// there is none, so that the buffer holding them is never empty.
std::vector<std::uint32_t> AnimatedWordsAt(const AnimatedTextureSlots& animated, std::uint64_t step);

}  // namespace world_render
