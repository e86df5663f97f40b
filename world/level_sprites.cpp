#include "level_sprites.h"

#include <string>
#include <unordered_map>

#include "level_reading.h"

namespace world {
namespace {

using reading::Held;
using reading::S16;
using reading::S32;

bool TextureExists(const trLevel& level, std::int16_t texture) {
    return texture >= 0 && static_cast<std::size_t>(texture) < Held(level.spriteTextures, level.numSpriteTextures);
}

}  // namespace

std::vector<RoomSprite> DecodeRoomSprites(const trLevel& level, std::size_t rooms, WorldProblems& problems) {
    std::vector<RoomSprite> sprites;
    for (std::size_t r = 0; r < rooms; ++r) {
        const trRoom& room = level.rooms[r];
        const std::size_t count = Held(room.sprites, room.numSprites);
        const std::size_t vertices = Held(room.vertices, room.numVertices);
        for (std::size_t i = 0; i < count; ++i) {
            RoomSprite sprite;
            sprite.room = static_cast<std::uint32_t>(r);
            sprite.vertex = S16(room.sprites[i].bytes, 0);
            sprite.spriteTexture = S16(room.sprites[i].bytes, 2);
            sprite.vertexExists = sprite.vertex >= 0 && static_cast<std::size_t>(sprite.vertex) < vertices;
            sprite.textureExists = TextureExists(level, sprite.spriteTexture);
            if (sprite.vertexExists) {
                const std::uint8_t* v = room.vertices[static_cast<std::size_t>(sprite.vertex)].bytes;
                // Wrapping, as the file's int32 coordinates do: never an overflow.
                const auto absolute = [](std::uint32_t origin, std::int16_t offset) {
                    return static_cast<std::int32_t>(origin + static_cast<std::uint32_t>(std::int32_t{offset}));
                };
                sprite.position =
                    Position{absolute(room.info[0], S16(v, 0)), S16(v, 2), absolute(room.info[1], S16(v, 4))};
            } else {
                problems.Report(problem::kRoomSpriteVertexMissing, [&] {
                    return "room " + std::to_string(r) + ", sprite " + std::to_string(i) + ": vertex " +
                           std::to_string(sprite.vertex);
                });
            }
            if (!sprite.textureExists)
                problems.Report(problem::kSpriteTextureMissing, [&] {
                    return "room " + std::to_string(r) + ", sprite " + std::to_string(i) + ": sprite texture " +
                           std::to_string(sprite.spriteTexture);
                });
            sprites.push_back(sprite);
        }
    }
    return sprites;
}

std::vector<SpriteItem> DecodeSpriteItems(const trLevel& level, WorldProblems& problems) {
    // Object id to its first sequence.
    std::unordered_map<std::int32_t, std::uint32_t> sequenceOf;
    const std::size_t sequences = Held(level.spriteSequences, level.numSpriteSequences);
    for (std::size_t s = 0; s < sequences; ++s)
        sequenceOf.emplace(S32(level.spriteSequences[s].bytes, 0), static_cast<std::uint32_t>(s));
    std::vector<SpriteItem> items;
    if (sequenceOf.empty()) return items;
    const std::size_t count = Held(level.items, level.numItems);
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = sequenceOf.find(S16(level.items[i].bytes, 0));
        if (found == sequenceOf.end()) continue;
        SpriteItem item;
        item.item = static_cast<std::uint32_t>(i);
        item.sequence = found->second;
        item.spriteTexture = S16(level.spriteSequences[found->second].bytes, 6);
        item.textureExists = TextureExists(level, item.spriteTexture);
        if (!item.textureExists)
            problems.Report(problem::kSpriteTextureMissing, [&] {
                return "item " + std::to_string(i) + ": sprite texture " + std::to_string(item.spriteTexture);
            });
        items.push_back(item);
    }
    return items;
}

}  // namespace world
