/*
 * Turns the typed records of hidden_records.h into little-endian byte arrays for the level writer.
 * Out appends to a caller's byte vector and builds each wider integer from two halves, low half
 * first. Encode runs one per-element lambda over a vector and pairs the bytes with the element
 * count. Sectors returns bare bytes with no count, and AnimatedTextures builds a word list and
 * then hands it to FloorData. The order of the Out calls in each lambda is the record's byte
 * layout, so reordering them changes the file.
 */
#include "hidden_records.h"

#include <bit>

namespace level_writer {
namespace {

// Out holds a reference and only appends, so the vector it writes to must outlive it and keeps
// whatever it held before.
class Out {
public:
    explicit Out(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    // Low byte first: 0x1234 writes 0x34 then 0x12.
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    // Signed values go out as their two's-complement bit pattern, so -1 writes 0xFF 0xFF.
    void S16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void S32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // bit_cast keeps the float's IEEE bits, so 1.0f writes 00 00 80 3F.
    void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
    // A point is three signed 32-bit values in x, y, z order, 12 bytes in all.
    void At(const Point& p) {
        S32(p.x);
        S32(p.y);
        S32(p.z);
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// count is the number of elements, not bytes; each element's byte size is whatever its write
// lambda emits.
template <class T, class Write>
Counted Encode(const std::vector<T>& elements, Write write) {
    Counted array;
    array.count = static_cast<std::uint32_t>(elements.size());
    Out out(array.bytes);
    for (const T& element : elements) write(out, element);
    return array;
}

}  // namespace

// Each sector takes 8 bytes, two 16-bit words then four bytes, and no count is written. The signed
// heights go out as their byte pattern, so a floor of -127 writes 0x81.
std::vector<std::uint8_t> Sectors(const std::vector<Sector>& sectors) {
    std::vector<std::uint8_t> bytes;
    Out out(bytes);
    for (const Sector& s : sectors) {
        out.U16(s.floorDataIndex);
        out.U16(s.box);
        out.U8(s.roomBelow);
        out.U8(static_cast<std::uint8_t>(s.floor));
        out.U8(s.roomAbove);
        out.U8(static_cast<std::uint8_t>(s.ceiling));
    }
    return bytes;
}

Counted FloorData(const std::vector<std::uint16_t>& words) {
    return Encode(words, [](Out& out, std::uint16_t word) { out.U16(word); });
}

// 16 bytes per camera: 12 of position, then room and flags.
Counted Cameras(const std::vector<CameraRecord>& cameras) {
    return Encode(cameras, [](Out& out, const CameraRecord& c) {
        out.At(c.position);
        out.S16(c.room);
        out.U16(c.flags);
    });
}

// 40 bytes per flyby camera: two points (24), the sequence and index bytes, five 16-bit fields,
// then a 32-bit room.
Counted FlybyCameras(const std::vector<FlybyCameraRecord>& cameras) {
    return Encode(cameras, [](Out& out, const FlybyCameraRecord& c) {
        out.At(c.position);
        out.At(c.target);
        out.U8(c.sequence);
        out.U8(c.index);
        out.U16(c.fov);
        out.S16(c.roll);
        out.U16(c.timer);
        out.U16(c.speed);
        out.U16(c.flags);
        out.S32(c.room);
    });
}

Counted SoundSources(const std::vector<SoundSourceRecord>& sources) {
    return Encode(sources, [](Out& out, const SoundSourceRecord& s) {
        out.At(s.position);
        out.U16(s.sound);
        out.U16(s.flags);
    });
}

// 24 bytes per AI object: type and room, the position, parameter, flags and a 32-bit angle.
Counted AiObjects(const std::vector<AiObjectRecord>& objects) {
    return Encode(objects, [](Out& out, const AiObjectRecord& a) {
        out.S16(a.type);
        out.S16(a.room);
        out.At(a.position);
        out.S16(a.parameter);
        out.U16(a.flags);
        out.S32(a.angle);
    });
}

// 46 bytes per light: 12 of position, 3 colour bytes, type, a pad byte and intensity (18 so far),
// then seven floats (in, out, length, cutoff and three of direction).
Counted Lights(const std::vector<LightRecord>& lights) {
    return Encode(lights, [](Out& out, const LightRecord& l) {
        out.At(l.position);
        for (std::uint8_t channel : l.colour) out.U8(channel);
        out.U8(l.type);
        // The byte between type and intensity is always written as zero.
        out.U8(0);
        out.U8(l.intensity);
        for (float value : {l.in, l.out, l.length, l.cutoff}) out.F32(value);
        for (float value : l.direction) out.F32(value);
    });
}

Counted RoomSprites(const std::vector<RoomSpriteRecord>& sprites) {
    return Encode(sprites, [](Out& out, const RoomSpriteRecord& s) {
        out.S16(s.vertex);
        out.S16(s.texture);
    });
}

// 16 bytes per sprite texture: page, the x and y bytes, width, height, then the four signed edges
// in left, top, right, bottom order.
Counted SpriteTextures(const std::vector<SpriteTextureRecord>& textures) {
    return Encode(textures, [](Out& out, const SpriteTextureRecord& t) {
        out.U16(t.page);
        out.U8(t.x);
        out.U8(t.y);
        out.U16(t.width);
        out.U16(t.height);
        for (std::int16_t edge : {t.left, t.top, t.right, t.bottom}) out.S16(edge);
    });
}

Counted SpriteSequences(const std::vector<SpriteSequenceRecord>& sequences) {
    return Encode(sequences, [](Out& out, const SpriteSequenceRecord& s) {
        out.S32(s.objectId);
        // The count is stored negated, so a sequence of 3 sprites writes -3 (0xFFFD); 8 bytes per
        // record.
        out.S16(static_cast<std::int16_t>(-s.count));
        out.S16(s.first);
    });
}

// Groups {{5, 6}, {7, 8, 9}} give the words 2, 1, 5, 6, 2, 7, 8, 9, and the Counted's count is
// that word total (8), not the group count. An empty group's size() - 1 wraps, and the cast writes
// 0xFFFF.
Counted AnimatedTextures(const std::vector<std::vector<std::uint16_t>>& groups) {
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(groups.size())};
    for (const auto& group : groups) {
        words.push_back(static_cast<std::uint16_t>(group.size() - 1));
        words.insert(words.end(), group.begin(), group.end());
    }
    return FloorData(words);
}

}  // namespace level_writer
