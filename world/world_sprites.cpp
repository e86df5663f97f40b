/*
 * Builds the world's sprite list and its animated texture groups from the level records.
 * PlaceSprites first clears world.sprites, then places the decoded room sprites, then, with
 * `withItems`, the sprite items whose item number matches a placed item; each takes its page
 * region through TakeTexture, and both passes share one cap of kMostPlacements. It reads
 * world.rooms, world.items and world.pageCount, so these must be filled first.
 * ListAnimatedTextures keeps, from each decoded group, the textures that world.textures holds.
 */
#include "world_sprites.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "animated_texture_groups.h"
#include "level_sprites.h"

namespace world {
namespace {

// Takes sprite texture `index` (which exists) into `sprite`; false when
// its page does not.
bool TakeTexture(const records::LevelRecords& level, std::int16_t index, std::uint32_t pageCount, WorldSprite& sprite) {
    const records::SpriteTexture stored = level.spriteTextures[static_cast<std::size_t>(index)];
    if (stored.page >= pageCount) return false;
    sprite.page = stored.page;
    sprite.corner = PagePixel{stored.x, stored.y};
    // Sizes are stored in 1/256 texel, less one texel; a region is kept on its page.
    const auto texels = [](std::uint16_t size, std::uint8_t from) {
        // A region never runs past the page's 256 texels. For example, a stored width of 7936
        // gives (7936 >> 8) + 1 = 32 texels; at corner x 240 that becomes min(32, 16) = 16.
        return static_cast<std::uint16_t>(std::min((size >> 8) + 1, 256 - from));
    };
    sprite.width = texels(stored.width, sprite.corner.x);
    sprite.height = texels(stored.height, sprite.corner.y);
    sprite.left = stored.left;
    sprite.top = stored.top;
    sprite.right = stored.right;
    sprite.bottom = stored.bottom;
    return true;
}

}  // namespace

void PlaceSprites(const records::LevelRecords& level, World& world, WorldProblems& problems, bool withItems) {
    world.sprites.clear();
    // Once the cap is reached, every later sprite is skipped, and the limit is reported only once,
    // at the end.
    bool full = false;
    const auto keep = [&](const WorldSprite& sprite) {
        if (world.sprites.size() == kMostPlacements) {
            full = true;
            return;
        }
        world.sprites.push_back(sprite);
    };
    const auto pageMissing = [&](const std::string& which) {
        problems.Report(problem::kSpritePageMissing, [&] { return which; });
    };

    for (const RoomSprite& stored : DecodeRoomSprites(level, problems)) {
        if (!stored.vertexExists || !stored.textureExists || full) continue;
        WorldSprite sprite;
        sprite.room = stored.room;
        sprite.position = Vec3{static_cast<float>(stored.position.x), static_cast<float>(stored.position.y),
                               static_cast<float>(stored.position.z)};
        const std::vector<RoomVertex>& vertices = world.rooms[stored.room].vertices;
        const auto vertex = static_cast<std::size_t>(stored.vertex);
        // A vertex index past the room's vertices leaves the sprite's colour at its default.
        if (vertex < vertices.size()) sprite.colour = vertices[vertex].colour;
        if (!TakeTexture(level, stored.spriteTexture, world.pageCount, sprite)) {
            pageMissing("room " + std::to_string(stored.room) + ", sprite texture " +
                        std::to_string(stored.spriteTexture));
            continue;
        }
        keep(sprite);
    }

    if (withItems) {
        std::unordered_map<std::uint32_t, std::size_t> placed;
        placed.reserve(world.items.size());
        // Maps an item number to its index in world.items. emplace keeps the first entry for a
        // number, so a duplicated number's sprite goes to its first item.
        for (std::size_t i = 0; i < world.items.size(); ++i) placed.emplace(world.items[i].item, i);
        for (const SpriteItem& stored : DecodeSpriteItems(level, problems)) {
            const auto found = placed.find(stored.item);
            if (!stored.textureExists || found == placed.end() || full) continue;
            const ItemPlacement& item = world.items[found->second];
            WorldSprite sprite;
            sprite.room = item.room;
            sprite.item = static_cast<std::int32_t>(found->second);
            sprite.position = item.position;
            if (!TakeTexture(level, stored.spriteTexture, world.pageCount, sprite)) {
                pageMissing("item " + std::to_string(stored.item) + ", sprite texture " +
                            std::to_string(stored.spriteTexture));
                continue;
            }
            keep(sprite);
        }
    }
    if (full) {
        problems.Report(problem::kSpritesPastLimit,
                        [&] { return std::to_string(world.sprites.size()) + " sprites kept"; });
    }
}

void ListAnimatedTextures(const trLevel& level, World& world, WorldProblems& problems) {
    world.animatedTextures.clear();
    for (const AnimatedTextureGroup& stored : DecodeAnimatedTextures(level, problems)) {
        std::vector<std::uint32_t> group;
        for (const std::uint16_t texture : stored) {
            if (texture < world.textures.size()) group.push_back(texture);
        }
        // For example, with 100 textures, the group {5, 900, 7} is kept as {5, 7}, while {5, 900}
        // is dropped.
        if (group.size() >= 2) world.animatedTextures.push_back(std::move(group));
    }
}

}  // namespace world
