/*
 * Encodes the level's main records (rooms, items, static meshes, animations, keyframes and mesh
 * trees) into Counted byte arrays and word lists. Bytes appends little-endian values to a
 * Counted's bytes, and Encode pairs them with an element count. FixedRecord fills zeroed records
 * at offsets from record_offsets.h, so fields land where the layout names them whatever order they
 * are set in. The Append functions grow a Level's shared frames, animations and mesh-tree arrays
 * and return where the new data starts, which callers must store. AddRestingKeyframe and
 * AppendAnimation both keep animations.count equal to the records written.
 */
#include "level_records.h"

#include <algorithm>

#include "hidden_records.h"
#include "record_offsets.h"

namespace level_writer {
namespace {

// Appends to a Counted's bytes but never touches its count; Encode and the Append functions set
// that.
class Bytes {
public:
    explicit Bytes(Counted& array) : out_(array.bytes) {}
    void U16(std::uint16_t value) {
        out_.push_back(static_cast<std::uint8_t>(value));
        out_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void S16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void S32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Vertex(const MeshVertex& v) {
        S16(v.x);
        S16(v.y);
        S16(v.z);
    }
    void Record(const std::vector<std::uint8_t>& record) { out_.insert(out_.end(), record.begin(), record.end()); }

private:
    std::vector<std::uint8_t>& out_;
};

// A record of fixed size whose fields are put at their named offsets.
class FixedRecord {
public:
    // The bytes start zeroed, so fields never set stay 0; at() throws std::out_of_range if a field
    // runs past the size.
    explicit FixedRecord(std::size_t size) : bytes_(size, 0) {}
    void U16(std::size_t at, std::uint16_t value) {
        bytes_.at(at) = static_cast<std::uint8_t>(value);
        bytes_.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    }
    void S16(std::size_t at, std::int16_t value) { U16(at, static_cast<std::uint16_t>(value)); }
    // The low half goes at `at` and the high half at `at + 2`: -2 writes FE FF FF FF.
    void S32(std::size_t at, std::int32_t value) {
        U16(at, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
        U16(at + 2, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Encodes each element with `write`, counting them.
template <class T, class Write>
Counted Encode(const std::vector<T>& elements, Write write) {
    Counted array;
    array.count = static_cast<std::uint32_t>(elements.size());
    Bytes out(array);
    for (const T& element : elements) write(out, element);
    return array;
}

// frameRate is the low byte and frameSize the high byte of one word, so rate 1 and size 12 give
// 0x0C01. Each record is 40 bytes.
void WriteAnimation(Bytes& out, const Animation& a) {
    out.U32(a.frameOffset);
    out.U16(static_cast<std::uint16_t>(a.frameRate | a.frameSize << 8));
    out.U16(a.state);
    out.S32(a.speed);
    out.S32(a.accel);
    out.S32(a.lateralSpeed);
    out.S32(a.lateralAccel);
    for (std::uint16_t word : {a.frameStart, a.frameEnd, a.nextAnimation, a.nextFrame, a.numStateChanges,
                               a.stateChangeOffset, a.numAnimCommands, a.animCommand})
        out.U16(word);
}

// Boxes go out as min and max pairs for X, then Y, then Z.
void WriteBox(std::vector<std::uint16_t>& words, const BoundingBox& b) {
    for (std::int16_t value : {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ})
        words.push_back(static_cast<std::uint16_t>(value));
}

}  // namespace

// numDataWords adds 8 to the vertex, rectangle and triangle bytes and halves the total: 4 vertices
// (48 bytes) and one rectangle (10) give (8 + 48 + 10) / 2 = 33.
Room MakeRoom(const RoomGeometry& g) {
    Room room;
    // Negative coordinates keep their bit pattern through the unsigned cast.
    room.info = {static_cast<std::uint32_t>(g.x), static_cast<std::uint32_t>(g.z),
                 static_cast<std::uint32_t>(g.yBottom), static_cast<std::uint32_t>(g.yTop)};
    // 12 bytes per room vertex.
    room.vertices = Encode(g.vertices, [](Bytes& out, const RoomVertex& v) {
        out.S16(v.x);
        out.S16(v.y);
        out.S16(v.z);
        out.S16(v.lighting);
        out.U16(v.attributes);
        out.U16(v.colour);
    });
    // Four vertex indices and a texture word make 10 bytes per rectangle; triangles take 8.
    room.rectangles = Encode(g.rectangles, [](Bytes& out, const RoomRectangle& r) {
        for (std::uint16_t index : r.vertices) out.U16(index);
        out.U16(r.texture);
    });
    room.triangles = Encode(g.triangles, [](Bytes& out, const RoomTriangle& t) {
        for (std::uint16_t index : t.vertices) out.U16(index);
        out.U16(t.texture);
    });
    // 32 bytes per portal: the adjoining room, the normal and four 6-byte corners.
    room.portals = Encode(g.portals, [](Bytes& out, const Portal& p) {
        out.U16(p.adjoiningRoom);
        out.Vertex(p.normal);
        for (const MeshVertex& corner : p.corners) out.Vertex(corner);
    });
    room.numXSectors = g.numXSectors;
    room.numZSectors = g.numZSectors;
    // Plain squares at the room's floor and ceiling, with no list, box or
    // rooms below and above, as a level's open squares are.
    const auto steps = [](std::int32_t y) { return static_cast<std::int8_t>(std::clamp(y / 256, -126, 127)); };
    Sector plain;
    plain.floor = steps(g.yBottom);
    plain.ceiling = steps(g.yTop);
    // Every square is the same plain one, and a zero on either side gives none.
    room.sectors = Sectors(std::vector<Sector>(std::size_t{g.numXSectors} * g.numZSectors, plain));
    room.statics = Encode(g.statics, [](Bytes& out, const RoomStatic& s) {
        FixedRecord record(static_record::kBytes);
        record.S32(static_record::kX, s.x);
        record.S32(static_record::kY, s.y);
        record.S32(static_record::kZ, s.z);
        record.U16(static_record::kRotation, s.rotation);
        record.U16(static_record::kColour, s.colour);
        record.U16(static_record::kUnused, s.unused);
        record.U16(static_record::kMeshId, s.meshId);
        out.Record(record.Bytes());
    });
    // The room's data words: from the vertex count to the end of its faces and sprites.
    room.numDataWords = static_cast<std::uint32_t>(
        (8 + room.vertices.bytes.size() + room.rectangles.bytes.size() + room.triangles.bytes.size()) / 2);
    room.alternateRoom = g.alternateRoom;
    room.flags = g.flags;
    return room;
}

// Each item is a zeroed record of item_record::kBytes with its fields at their named offsets.
Counted Items(const std::vector<Item>& items) {
    return Encode(items, [](Bytes& out, const Item& item) {
        FixedRecord record(item_record::kBytes);
        record.S16(item_record::kType, item.type);
        record.S16(item_record::kRoom, item.room);
        record.S32(item_record::kX, item.x);
        record.S32(item_record::kY, item.y);
        record.S32(item_record::kZ, item.z);
        record.S16(item_record::kAngle, item.angle);
        record.S16(item_record::kLight, item.light);
        record.S16(item_record::kParameter, item.parameter);
        record.U16(item_record::kFlags, item.flags);
        out.Record(record.Bytes());
    });
}

// rest gets the visibility box, the collision box, then flags: 13 words, 26 bytes. id and mesh
// have their own fields.
StaticMesh StaticMeshRecord(std::uint32_t id, std::uint16_t mesh, const BoundingBox& visibility,
                            const BoundingBox& collision, std::uint16_t flags) {
    StaticMesh record;
    record.id = id;
    record.mesh = mesh;
    std::size_t at = 0;
    const auto put = [&](std::uint16_t value) {
        record.rest[at++] = static_cast<std::uint8_t>(value);
        record.rest[at++] = static_cast<std::uint8_t>(value >> 8);
    };
    for (const BoundingBox& b : {visibility, collision}) {
        for (std::int16_t value : {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ})
            put(static_cast<std::uint16_t>(value));
    }
    put(flags);
    return record;
}

Counted Animations(const std::vector<Animation>& animations) {
    return Encode(animations, WriteAnimation);
}

// All packs three 10-bit angles into two words: x in bits 4..13 and y's top 4 bits in bits 0..3 of
// the first, then y's low 6 bits in bits 10..15 and z in bits 0..9 of the second. A single axis
// takes one word whose top two bits pick X, Y or Z over a 12-bit angle, so Y 64 gives 0x8040.
std::vector<std::uint16_t> PackRotation(const KeyframeRotation& r) {
    switch (r.axis) {
        case KeyframeRotation::Axis::All:
            return {static_cast<std::uint16_t>((r.x & 0x3FF) << 4 | (r.y & 0x3FF) >> 6),
                    static_cast<std::uint16_t>((r.y & 0x3F) << 10 | (r.z & 0x3FF))};
        case KeyframeRotation::Axis::X:
            return {static_cast<std::uint16_t>(0x4000 | (r.angle & 0x0FFF))};
        case KeyframeRotation::Axis::Y:
            return {static_cast<std::uint16_t>(0x8000 | (r.angle & 0x0FFF))};
        case KeyframeRotation::Axis::Z:
            return {static_cast<std::uint16_t>(0xC000 | (r.angle & 0x0FFF))};
    }
    // Reached only for an axis outside the four cases, which then adds no words.
    return {};
}

// The box and offset take 9 words, then each rotation adds one or two, so three single-axis meshes
// give 12 words.
std::vector<std::uint16_t> EncodeKeyframe(const Keyframe& keyframe) {
    std::vector<std::uint16_t> words;
    WriteBox(words, keyframe.bounds);
    for (std::int16_t value : {keyframe.offset.x, keyframe.offset.y, keyframe.offset.z})
        words.push_back(static_cast<std::uint16_t>(value));
    for (const KeyframeRotation& rotation : keyframe.rotations) {
        for (std::uint16_t word : PackRotation(rotation)) words.push_back(word);
    }
    return words;
}

// The returned offset is in bytes but count counts words: after one 12-word keyframe the next
// starts at byte 24, and count is 12.
std::uint32_t AppendFrames(Counted& frames, const std::vector<std::uint16_t>& words) {
    const auto offset = static_cast<std::uint32_t>(frames.bytes.size());
    Bytes out(frames);
    for (std::uint16_t word : words) out.U16(word);
    frames.count += static_cast<std::uint32_t>(words.size());
    return offset;
}

void AddRestingKeyframe(Level& level, Moveable& moveable, const Keyframe& keyframe) {
    const std::vector<std::uint16_t> words = EncodeKeyframe(keyframe);
    Animation animation;
    animation.frameOffset = AppendFrames(level.frames, words);
    // frameSize is the keyframe's length in words; 256 or more does not fit a byte and is written
    // as 0.
    animation.frameSize = static_cast<std::uint8_t>(words.size() < 256 ? words.size() : 0);
    moveable.frameOffset = animation.frameOffset;
    // The new animation's index is the count before it is added.
    moveable.animation = static_cast<std::uint16_t>(level.animations.count);
    Bytes out(level.animations);
    WriteAnimation(out, animation);
    ++level.animations.count;
}

// Keyframes are zero-padded to the longest so every frame has the same stride, which frameSize
// records. With no keyframes the size is 0, and the offset is the current end of frames.
std::uint16_t AppendAnimation(Level& level, Animation animation, const std::vector<Keyframe>& keyframes) {
    std::vector<std::vector<std::uint16_t>> encoded;
    std::size_t size = 0;
    for (const Keyframe& keyframe : keyframes) {
        encoded.push_back(EncodeKeyframe(keyframe));
        size = std::max(size, encoded.back().size());
    }
    std::vector<std::uint16_t> words;
    for (std::vector<std::uint16_t>& keyframe : encoded) {
        keyframe.resize(size, 0);
        words.insert(words.end(), keyframe.begin(), keyframe.end());
    }
    animation.frameOffset = AppendFrames(level.frames, words);
    animation.frameSize = static_cast<std::uint8_t>(size < 256 ? size : 0);
    const auto index = static_cast<std::uint16_t>(level.animations.count);
    Bytes out(level.animations);
    WriteAnimation(out, animation);
    ++level.animations.count;
    return index;
}

// Each link adds four words (flags, x, y, z), and the result is the word index of the first one in
// trees. No links add nothing and return trees.size().
std::uint32_t AppendMeshTree(std::vector<std::uint32_t>& trees, const std::vector<MeshTreeLink>& links) {
    const auto first = static_cast<std::uint32_t>(trees.size());
    for (const MeshTreeLink& link : links) {
        trees.push_back(link.flags);
        trees.push_back(static_cast<std::uint32_t>(link.x));
        trees.push_back(static_cast<std::uint32_t>(link.y));
        trees.push_back(static_cast<std::uint32_t>(link.z));
    }
    return first;
}

}  // namespace level_writer
