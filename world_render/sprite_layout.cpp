/*
 * Builds one PlacedSprite per world sprite whose page has a layer, skipping the rest. Each one
 * copies the sprite's position, quad extents and page region into a SpriteRecord, packs its light
 * into bytes, picks a draw group from its room and whether it belongs to an item, and bounds its
 * quad with a sphere.
 */
#include "sprite_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/colour15.h"
#include "world_layout.h"

namespace world_render {

namespace {

// Clamps to 0..1, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
std::uint32_t Byte(float channel) {
    return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::vector<PlacedSprite> PlanSprites(const world::World& world, const std::vector<std::uint32_t>& layerOf) {
    std::vector<PlacedSprite> sprites;
    sprites.reserve(world.sprites.size());
    for (std::size_t s = 0; s < world.sprites.size(); ++s) {
        const world::WorldSprite& sprite = world.sprites[s];
        // A page at or past layerOf's size counts as having no layer, so its sprite is skipped.
        const std::uint32_t layer = sprite.page < layerOf.size() ? layerOf[sprite.page] : kNoLayer;
        if (layer == kNoLayer) continue;
        PlacedSprite placed;
        // The index into World::sprites is kept, because skipped sprites leave this output shorter
        // than World::sprites.
        placed.sprite = static_cast<std::uint32_t>(s);
        SpriteRecord& record = placed.record;
        record.point[0] = sprite.position.x;
        record.point[1] = sprite.position.y;
        record.point[2] = sprite.position.z;
        record.quad[0] = sprite.left;
        record.quad[1] = sprite.top;
        record.quad[2] = sprite.right;
        record.quad[3] = sprite.bottom;
        record.region[0] = sprite.corner.x;
        record.region[1] = sprite.corner.y;
        record.region[2] = sprite.width;
        record.region[3] = sprite.height;
        record.layer = layer;
        const world::Rgb light = world::Colour15(sprite.colour);
        // Red goes in the low byte, then green and blue, with 255 on top: white packs to
        // 0xFFFFFFFF.
        record.light = Byte(light.r) | Byte(light.g) << 8 | Byte(light.b) << 16 | 255u << 24;
        const PartKind kind = sprite.item >= 0 ? PartKind::Item : PartKind::Room;
        // The group is room * 3 plus the kind's value, so each room's groups are spaced three
        // apart.
        placed.group = sprite.room * 3 + static_cast<std::uint32_t>(kind);
        // The quad turns with the view: the sphere holds it at any turn.
        const float across = static_cast<float>(std::max(std::abs(int{sprite.left}), std::abs(int{sprite.right})));
        // The radius is the largest reach from the point: left -16, right 32, top -64 and bottom 0
        // give sqrt(32² + 64²) ≈ 71.6.
        const float upward = static_cast<float>(std::max(std::abs(int{sprite.top}), std::abs(int{sprite.bottom})));
        placed.sphere = FaceSphere{sprite.position.x, sprite.position.y, sprite.position.z,
                                   std::sqrt(across * across + upward * upward)};
        sprites.push_back(placed);
    }
    return sprites;
}

}  // namespace world_render
