/*
 * Builds the world's sprite lists from the records: one entry per sprite stored in a room, placed
 * at that room's vertex, and one per item whose type is a sprite sequence. Every such sprite is
 * kept even when its vertex or texture is missing. The vertexExists and textureExists flags record
 * which reference is missing, and each missing reference is reported.
 */
#include "level_sprites.h"

#include <string>

namespace world {
namespace {

// A negative or too-large texture index names no sprite texture.
bool TextureExists(const records::LevelRecords& level, std::int16_t texture) {
    return texture >= 0 && static_cast<std::size_t>(texture) < level.spriteTextures.size();
}

}  // namespace

std::vector<RoomSprite> DecodeRoomSprites(const records::LevelRecords& level, WorldProblems& problems) {
    std::vector<RoomSprite> sprites;
    for (std::size_t r = 0; r < level.rooms.size(); ++r) {
        const records::RoomRecords& room = level.rooms[r];
        for (std::size_t i = 0; i < room.sprites.size(); ++i) {
            const records::RoomSprite stored = room.sprites[i];
            RoomSprite sprite;
            sprite.room = static_cast<std::uint32_t>(r);
            sprite.vertex = stored.vertex;
            sprite.spriteTexture = stored.texture;
            sprite.vertexExists = sprite.vertex >= 0 && static_cast<std::size_t>(sprite.vertex) < room.vertices.size();
            sprite.textureExists = TextureExists(level, sprite.spriteTexture);
            if (sprite.vertexExists) {
                const records::RoomPoint at = room.vertices[static_cast<std::size_t>(sprite.vertex)].position;
                // Wrapping, as the file's int32 coordinates do: never an overflow.
                const auto absolute = [](std::int32_t origin, std::int16_t offset) {
                    return static_cast<std::int32_t>(static_cast<std::uint32_t>(origin) +
                                                     static_cast<std::uint32_t>(std::int32_t{offset}));
                };
                sprite.position = Position{absolute(room.originX, at.x), at.y, absolute(room.originZ, at.z)};
            } else {
                // position keeps its default for a sprite whose vertex is missing.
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

std::vector<SpriteItem> DecodeSpriteItems(const records::LevelRecords& level, WorldProblems& problems) {
    std::vector<SpriteItem> items;
    // With no sequences no type can map to one, so the item loop is skipped.
    if (level.spriteSequences.empty()) return items;
    for (std::size_t i = 0; i < level.items.size(); ++i) {
        const std::optional<std::uint32_t> sequence = level.SequenceOfType(level.items[i].type);
        if (!sequence) continue;
        SpriteItem item;
        // The item's file index, kept because items whose type has no sequence are skipped.
        item.item = static_cast<std::uint32_t>(i);
        item.sequence = *sequence;
        item.spriteTexture = level.spriteSequences[*sequence].firstTexture;
        item.textureExists = TextureExists(level, item.spriteTexture);
        // The item is still listed with its sequence when the texture is missing.
        if (!item.textureExists)
            problems.Report(problem::kSpriteTextureMissing, [&] {
                return "item " + std::to_string(i) + ": sprite texture " + std::to_string(item.spriteTexture);
            });
        items.push_back(item);
    }
    return items;
}

}  // namespace world
