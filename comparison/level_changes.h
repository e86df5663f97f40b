// What differs between two versions of a level, as plain data: one Change
// per entry added, removed, moved or changed, in a stable order (by kind,
// in the order of ChangeKind, then by the entry's index in the first level,
// or in the second for an added one), and for every kind how many entries
// each level holds and how many changed. Made by CompareLevels
// (compare_levels.h); the command line writes it as words or JSON, the
// level view lists it and goes to each change's place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_types.h"

namespace comparison {

// The parts of a level compared, in the order changes are listed.
enum class ChangeKind : std::uint8_t {
    Page,             // a texture page, by index
    ObjectTexture,    // by index
    Mesh,             // a mesh of the mesh data, by content
    Moveable,         // by object id
    StaticMesh,       // by id
    Room,             // by index
    Light,            // a room's light: [room, place]
    Square,           // [room, x, z]
    Sprite,           // a room's sprite: [room, place]
    Static,           // a static mesh placed in a room: [room, place]
    Item,             // by index while the lists agree, then by type and nearest position
    Camera,           // by index while the lists agree, then by nearest position
    Sink,             // a camera some trigger names as a current
    Flyby,            // a flyby sequence, by its number
    SoundSource,      // by sound and nearest position
    Ai,               // an AI object, by type and nearest position
    SpriteTexture,    // by index
    SpriteSequence,   // by object id
    AnimatedTexture,  // a group of textures shown in turn, by index
    Sample,           // a sound sample, by content
    Data,             // the level's other arrays, as a whole: `fields` names those that differ
};
inline constexpr std::size_t kChangeKinds = static_cast<std::size_t>(ChangeKind::Data) + 1;

enum class ChangeType : std::uint8_t { Added, Removed, Moved, Changed };

// The name of a kind or a change as JSON writes it: "staticMesh", "moved".
std::string_view KindName(ChangeKind kind);
std::string_view ChangeName(ChangeType change);
// What a kind's entries are called in words, one and many: "static mesh
// placed", "static meshes placed".
std::string_view KindWords(ChangeKind kind, bool many);

// An entry's index in one level: none (it is not there), one number, or
// two or three (a static as [room, place], a square as [room, x, z]).
struct EntryIndex {
    std::array<std::int64_t, 3> at{};
    std::uint8_t parts = 0;

    static EntryIndex None() { return {}; }
    static EntryIndex Of(std::int64_t index) { return {{index, 0, 0}, 1}; }
    static EntryIndex Of(std::int64_t room, std::int64_t place) { return {{room, place, 0}, 2}; }
    static EntryIndex Of(std::int64_t room, std::int64_t x, std::int64_t z) { return {{room, x, z}, 3}; }
    bool Present() const { return parts > 0; }
    bool operator==(const EntryIndex&) const = default;
    auto operator<=>(const EntryIndex&) const = default;
};

struct Change {
    ChangeKind kind = ChangeKind::Data;
    ChangeType change = ChangeType::Changed;
    EntryIndex a, b;  // in the first level and in the second
    // The names of the fields that differ ("position", "floor"); for an
    // entry added or removed, none.
    std::vector<std::string_view> fields;
    double distance = 0;  // file units, for a move
    // In words: what differs ("floor -512 -> -768"), or what the entry
    // added or removed is ("type 7 in room 2 at (1024, 0, 2048)").
    std::string detail;
    // Where the entry stands in each level (file units), for those that
    // stand somewhere.
    std::optional<records::Point> placeA, placeB;
};

// How many entries of one kind each level holds, and how many changed.
struct KindCounts {
    std::size_t inA = 0, inB = 0;
    std::size_t added = 0, removed = 0, moved = 0, changed = 0;

    std::size_t Changes() const { return added + removed + moved + changed; }
};

struct LevelComparison {
    std::vector<Change> changes;
    std::array<KindCounts, kChangeKinds> counts{};
    // Changes counted but not listed: a kind lists 65,536 at most.
    std::size_t unlisted = 0;

    bool Same() const { return changes.empty() && unlisted == 0; }
    const KindCounts& Counts(ChangeKind kind) const { return counts[static_cast<std::size_t>(kind)]; }
};

}  // namespace comparison
