/*
 * Checks that a decoded world agrees with itself and returns a message for the first rule it
 * breaks. Object textures are checked against the page count first, then rooms, meshes, sprites
 * with their animated texture groups, and finally placements and poses. CheckFaces serves both
 * rooms and meshes, testing each face against its owner's vertex count and the texture table.
 * Every check stops at its first failure, so when several rules break, the order decides which
 * message appears.
 */
#include "check_world.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace world {

namespace {

// Names an object by its index: Of("room", 3) gives "room 3".
std::string Of(const char* what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index);
}

std::optional<std::string> CheckFaces(const World& world, const std::vector<WorldFace>& faces, std::size_t vertexCount,
                                      const std::string& owner) {
    for (std::size_t f = 0; f < faces.size(); ++f) {
        const WorldFace& face = faces[f];
        const std::string where = owner + ", face " + std::to_string(f);
        // Only triangles and quads are accepted.
        if (face.cornerCount != 3 && face.cornerCount != 4) return where + ": corner count";
        // All four corner slots are tested, even for triangles, so a triangle's fourth slot must
        // also be a valid vertex.
        for (const std::uint16_t corner : face.corners) {
            if (corner >= vertexCount) return where + ": a corner past the vertices";
        }
        // A triangle repeats its third corner in the fourth slot.
        if (face.cornerCount == 3 && face.corners[3] != face.corners[2]) return where + ": triangle's fourth corner";
        // kNoObjectTexture marks a face with no texture and skips the table check.
        if (face.objectTexture != kNoObjectTexture && face.objectTexture >= world.textures.size())
            return where + ": object texture past the table";
    }
    return std::nullopt;
}

std::optional<std::string> CheckRooms(const World& world) {
    std::size_t pairs = 0;
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        const WorldRoom& room = world.rooms[r];
        if (auto broken = CheckFaces(world, room.faces, room.vertices.size(), Of("room", r))) return broken;
        // A negative alternateRoom means no alternate; each room that names one counts as one
        // pair.
        if (room.alternateRoom < 0) continue;
        const auto alternate = static_cast<std::size_t>(room.alternateRoom);
        // The alternate must be another existing room and be marked isAlternate, and the room
        // naming it must not be an alternate itself, so pairs never chain.
        if (alternate >= world.rooms.size() || alternate == r) return Of("room", r) + ": alternate room";
        if (!world.rooms[alternate].isAlternate) return Of("room", r) + ": alternate not marked as one";
        if (room.isAlternate) return Of("room", r) + ": an alternate that names one";
        ++pairs;
    }
    // The number of rooms that name an alternate must equal the size of world.alternatePairs.
    if (pairs != world.alternatePairs.size()) return std::string("alternate pairs do not match the rooms");
    return std::nullopt;
}

std::optional<std::string> CheckMeshes(const World& world) {
    for (std::size_t m = 0; m < world.meshes.size(); ++m) {
        const WorldMesh& mesh = world.meshes[m];
        const std::string owner = Of("mesh", m);
        if (auto broken = CheckFaces(world, mesh.faces, mesh.vertices.size(), owner)) return broken;
        // Quads come first: faces below rectangleCount must have four corners and all later faces
        // three. A rectangleCount of 2 over 5 faces makes faces 0 and 1 the quads.
        if (mesh.rectangleCount > mesh.faces.size()) return owner + ": rectangle count";
        for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
            if ((mesh.faces[f].cornerCount == 4) != (f < mesh.rectangleCount)) return owner + ": face order";
        }
        // Normals and shades may be absent, but when present they match the vertices one for one.
        if (!mesh.normals.empty() && mesh.normals.size() != mesh.vertices.size()) return owner + ": normals";
        if (!mesh.shades.empty() && mesh.shades.size() != mesh.vertices.size()) return owner + ": shades";
    }
    return std::nullopt;
}

// A mesh that a placement or pose uses is decoded: it exists, and a mesh
// with faces has the vertices they name (checked with the meshes).
bool MeshExists(const World& world, std::uint32_t mesh) {
    return mesh < world.meshes.size();
}

std::optional<std::string> CheckPlacements(const World& world) {
    // Each placement list is capped at kMostPlacements.
    if (world.statics.size() > kMostPlacements) return std::string("more static placements than a world holds");
    if (world.items.size() > kMostPlacements) return std::string("more items than a world holds");
    for (std::size_t s = 0; s < world.statics.size(); ++s) {
        const StaticPlacement& placement = world.statics[s];
        if (placement.room >= world.rooms.size()) return Of("static placement", s) + ": room";
        if (!MeshExists(world, placement.mesh)) return Of("static placement", s) + ": mesh";
    }
    for (std::size_t p = 0; p < world.poses.size(); ++p) {
        const MoveablePose& pose = world.poses[p];
        for (const PosedMesh& posed : pose.meshes) {
            if (!MeshExists(world, posed.mesh)) return Of("pose", p) + ": mesh";
            // Each posed mesh's part must index the pose's parts.
            if (posed.part >= pose.parts.size()) return Of("pose", p) + ": part";
        }
        if (pose.parents.size() != pose.parts.size()) return Of("pose", p) + ": parents";
        for (std::size_t i = 0; i < pose.parents.size(); ++i) {
            const std::int32_t parent = pose.parents[i];
            // Parts form a tree in index order: part 0 is the root, with parent -1, and every
            // other part's parent comes before it. A walk in index order therefore meets each
            // parent before its children.
            if (i == 0 ? parent != -1 : parent < 0 || static_cast<std::size_t>(parent) >= i)
                return Of("pose", p) + ": parent of part " + std::to_string(i);
        }
    }
    for (std::size_t i = 0; i < world.items.size(); ++i) {
        const ItemPlacement& item = world.items[i];
        if (item.room >= world.rooms.size()) return Of("item placement", i) + ": room";
        // A marker has no pose; any other item must name an existing pose and carry a moveable.
        if (item.pose != kMarker && (item.pose < 0 || static_cast<std::size_t>(item.pose) >= world.poses.size()))
            return Of("item placement", i) + ": pose";
        if (item.pose != kMarker && item.moveable < 0) return Of("item placement", i) + ": posed without a moveable";
    }
    return std::nullopt;
}

std::optional<std::string> CheckSprites(const World& world) {
    if (world.sprites.size() > kMostPlacements) return std::string("more sprites than a world holds");
    for (std::size_t s = 0; s < world.sprites.size(); ++s) {
        const WorldSprite& sprite = world.sprites[s];
        if (sprite.room >= world.rooms.size()) return Of("sprite", s) + ": room";
        // A sprite item of -1 ties it to no item; any other value must index world.items.
        if (sprite.item < -1 || (sprite.item >= 0 && static_cast<std::size_t>(sprite.item) >= world.items.size()))
            return Of("sprite", s) + ": item";
        if (sprite.page >= world.pageCount) return Of("sprite", s) + ": page";
        // Regions lie on 256-by-256 pages, so corner plus size may reach 256 but not pass it, and
        // a width or height of 0 fails.
        if (sprite.width == 0 || sprite.height == 0 || sprite.corner.x + sprite.width > 256 ||
            sprite.corner.y + sprite.height > 256)
            return Of("sprite", s) + ": region off its page";
    }
    for (std::size_t g = 0; g < world.animatedTextures.size(); ++g) {
        const std::vector<std::uint32_t>& group = world.animatedTextures[g];
        // A group needs at least two members, each a valid object texture.
        if (group.size() < 2) return Of("animated texture group", g) + ": fewer than two members";
        for (const std::uint32_t texture : group) {
            if (texture >= world.textures.size()) return Of("animated texture group", g) + ": object texture";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckWorld(const World& world) {
    for (std::size_t t = 0; t < world.textures.size(); ++t) {
        const FaceTexture& texture = world.textures[t];
        // kNoPage marks an object texture without a page.
        if (texture.page != kNoPage && texture.page >= world.pageCount) return Of("object texture", t) + ": page";
    }
    if (auto broken = CheckRooms(world)) return broken;
    if (auto broken = CheckMeshes(world)) return broken;
    if (auto broken = CheckSprites(world)) return broken;
    // Placements are checked last; a world that passes them all gets nullopt.
    return CheckPlacements(world);
}

}  // namespace world
