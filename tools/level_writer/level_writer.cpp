/*
 * Turns a Level description into the little-endian .tr4 layout and applies a Damage at each size
 * and count. BuildLevelFile writes the header, then four chunks through WriteChunk, each
 * compressed by zlib unless a Damage replaces it, then the samples. The level-data chunk's
 * contents come from LevelDataBlock, which writes rooms, meshes and the other arrays in file
 * order. Every count goes through Value, so an override replaces the true number while the bytes
 * after it stay those of the description. Truncation is applied last, to the block or the whole
 * file.
 */
#include "level_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace level_writer {
namespace {

// Appends integers little-endian to a borrowed vector, which must outlive it; U32(0x12345678)
// appends 78 56 34 12.
class Bytes {
public:
    explicit Bytes(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t value) { out_.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    // Copies any range of bytes verbatim, with no count in front.
    template <class Container>
    void Raw(const Container& bytes) {
        out_.insert(out_.end(), std::begin(bytes), std::end(bytes));
    }

private:
    std::vector<std::uint8_t>& out_;
};

// Returns the Damage's override for `field` when it holds one, else the true value; every count
// and size written goes through here.
std::uint32_t Value(const Damage& damage, Field field, std::uint32_t value) {
    auto found = damage.fieldValues.find(field);
    return found == damage.fieldValues.end() ? value : found->second;
}

void Count32(Bytes& out, const Damage& damage, Field field, std::uint32_t count) {
    out.U32(Value(damage, field, count));
}

// Only the low 16 bits survive the cast: an override of 0x10005 is written as 0x0005.
void Count16(Bytes& out, const Damage& damage, Field field, std::uint32_t count) {
    out.U16(static_cast<std::uint16_t>(Value(damage, field, count)));
}

// Writes the count and then the bytes as given, so a count that disagrees with its bytes reaches
// the file unchanged.
void Counted32(Bytes& out, const Damage& damage, Field field, const Counted& array) {
    Count32(out, damage, field, array.count);
    out.Raw(array.bytes);
}

void Counted16(Bytes& out, const Damage& damage, Field field, const Counted& array) {
    Count16(out, damage, field, array.count);
    out.Raw(array.bytes);
}

// Writes one room in file order. The same Damage is passed for every room, so a room field
// override changes all rooms alike. The Z sector count comes before the X count, and the sector
// bytes follow with no count of their own.
void WriteRoom(Bytes& out, const Damage& damage, const Room& room) {
    for (std::uint32_t value : room.info) out.U32(value);
    Count32(out, damage, Field::RoomNumDataWords, room.numDataWords);
    Counted16(out, damage, Field::RoomNumVertices, room.vertices);
    Counted16(out, damage, Field::RoomNumRectangles, room.rectangles);
    Counted16(out, damage, Field::RoomNumTriangles, room.triangles);
    Counted16(out, damage, Field::RoomNumSprites, room.sprites);
    Counted16(out, damage, Field::RoomNumPortals, room.portals);
    Count16(out, damage, Field::RoomNumZSectors, room.numZSectors);
    Count16(out, damage, Field::RoomNumXSectors, room.numXSectors);
    out.Raw(room.sectors);
    out.U16(room.colourLow);
    out.U16(room.colourHigh);
    Counted16(out, damage, Field::RoomNumLights, room.lights);
    Counted16(out, damage, Field::RoomNumStatics, room.statics);
    out.U16(room.alternateRoom);
    out.U16(room.flags);
    out.Raw(room.tailBytes);
}

// Writes the three signed coordinates as raw 16-bit words, keeping their two's-complement bits.
void WriteVertex(Bytes& out, const MeshVertex& vertex) {
    out.U16(static_cast<std::uint16_t>(vertex.x));
    out.U16(static_cast<std::uint16_t>(vertex.y));
    out.U16(static_cast<std::uint16_t>(vertex.z));
}

// Compresses a whole chunk in one call at the fastest level. The buffer starts at compressBound,
// the worst case, and is shrunk to the length zlib reports.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data) {
    uLongf length = compressBound(data.size());
    std::vector<std::uint8_t> out(length);
    if (compress2(out.data(), &length, data.data(), data.size(), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("zlib could not compress a chunk");
    out.resize(length);
    return out;
}

// Deflates `count` zeros from `zeros` (at least that long) with `flush`,
// appending the output to `out`.
void DeflateZeros(z_stream& stream, const std::vector<std::uint8_t>& zeros, std::size_t count, int flush,
                  std::vector<std::uint8_t>& out) {
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(count);
    std::uint8_t buffer[1 << 14];
    // Repeats while deflate filled the whole 16 KiB buffer, since more output may be pending, or
    // while input remains.
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        if (deflate(&stream, flush) == Z_STREAM_ERROR) throw std::runtime_error("zlib could not compress zeros");
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0 || stream.avail_in != 0);
}

// Rows are indexed by the Chunk's value (Tex32 0 to LevelData 3) and give each chunk's
// uncompressed and compressed size fields.
constexpr Field kSizeFields[4][2] = {
    {Field::Tex32Size, Field::Tex32CompSize},
    {Field::Tex16Size, Field::Tex16CompSize},
    {Field::MiscSize, Field::MiscCompSize},
    {Field::LevelDataSize, Field::LevelDataCompSize},
};

// Applies damage in a fixed order: a replacement stream or fresh compression, then each garbage
// patch clipped to the stream's end (offset 10 with four bytes on a 12-byte stream changes bytes
// 10 and 11 only), then emptying, which discards any patches. The declared uncompressed size is
// the data's length plus any extra, wrapping at 32 bits. The compressed size is the final stream's
// length. Both then pass through any field override.
void WriteChunk(Bytes& out, const Damage& damage, Chunk chunk, const std::vector<std::uint8_t>& data) {
    const int index = static_cast<int>(chunk);
    auto replaced = damage.streams.find(chunk);
    std::vector<std::uint8_t> stream = replaced == damage.streams.end() ? Compress(data) : replaced->second;
    for (const Garbage& garbage : damage.garbage) {
        if (garbage.chunk != chunk) continue;
        for (std::size_t i = 0; i < garbage.bytes.size() && garbage.offset + i < stream.size(); ++i)
            stream[garbage.offset + i] = garbage.bytes[i];
    }
    const bool empty = damage.emptyStreams.count(chunk) != 0;
    if (empty) stream.clear();

    auto extra = damage.declaredExtra.find(chunk);
    const std::uint32_t declared =
        static_cast<std::uint32_t>(data.size()) + (extra == damage.declaredExtra.end() ? 0 : extra->second);
    out.U32(Value(damage, kSizeFields[index][0], declared));
    out.U32(Value(damage, kSizeFields[index][1], static_cast<std::uint32_t>(stream.size())));
    out.Raw(stream);
}

// Only shortens: a truncateAt at or past the end leaves the bytes unchanged.
void Truncate(std::vector<std::uint8_t>& bytes, const Damage& damage) {
    if (damage.truncateAt && *damage.truncateAt < bytes.size()) bytes.resize(*damage.truncateAt);
}

// Writes the uncompressed level data block in file order, each count through its field override.
std::vector<std::uint8_t> LevelDataBlock(const Level& level, const Damage& damage) {
    std::vector<std::uint8_t> block;
    Bytes out(block);
    out.U32(level.reserved);
    Count16(out, damage, Field::NumRooms, static_cast<std::uint32_t>(level.rooms.size()));
    for (const Room& room : level.rooms) WriteRoom(out, damage, room);
    Counted32(out, damage, Field::NumFloorData, level.floorData);

    // Offsets are filled only when the meshes are encoded here. With rawMeshData set and no
    // meshPointers, no pointers are written and their count is 0.
    std::vector<std::uint32_t> offsets;
    if (level.rawMeshData) {
        Counted32(out, damage, Field::NumMeshData, *level.rawMeshData);
    } else {
        const std::vector<std::uint16_t> words = EncodeMeshes(level.meshes, &offsets);
        // The mesh data count is in 16-bit words, not in bytes or meshes.
        Count32(out, damage, Field::NumMeshData, static_cast<std::uint32_t>(words.size()));
        for (std::uint16_t word : words) out.U16(word);
    }
    const std::vector<std::uint32_t>& pointers = level.meshPointers ? *level.meshPointers : offsets;
    Count32(out, damage, Field::NumMeshPointers, static_cast<std::uint32_t>(pointers.size()));
    for (std::uint32_t pointer : pointers) out.U32(pointer);

    Counted32(out, damage, Field::NumAnimations, level.animations);
    Counted32(out, damage, Field::NumStateChanges, level.stateChanges);
    Counted32(out, damage, Field::NumAnimDispatches, level.animDispatches);
    Counted32(out, damage, Field::NumAnimCommands, level.animCommands);
    Count32(out, damage, Field::NumMeshTrees, static_cast<std::uint32_t>(level.meshTrees.size()));
    for (std::uint32_t word : level.meshTrees) out.U32(word);
    Counted32(out, damage, Field::NumFrames, level.frames);

    Count32(out, damage, Field::NumMoveables, static_cast<std::uint32_t>(level.moveables.size()));
    // Each moveable is 18 bytes: id, mesh count, starting mesh, mesh tree index, frame offset and
    // animation.
    for (const Moveable& moveable : level.moveables) {
        out.U32(moveable.objectId);
        out.U16(moveable.numMeshes);
        out.U16(moveable.startingMesh);
        out.U32(moveable.meshTree);
        out.U32(moveable.frameOffset);
        out.U16(moveable.animation);
    }
    Count32(out, damage, Field::NumStaticMeshes, static_cast<std::uint32_t>(level.staticMeshes.size()));
    // Each static mesh record is 32 bytes: id, mesh, then 26 raw bytes.
    for (const StaticMesh& mesh : level.staticMeshes) {
        out.U32(mesh.id);
        out.U16(mesh.mesh);
        out.Raw(mesh.rest);
    }

    // The markers and zones are raw bytes with no count, so their lengths come straight from the
    // description.
    out.Raw(level.sprMarker);
    Counted32(out, damage, Field::NumSpriteTextures, level.spriteTextures);
    Counted32(out, damage, Field::NumSpriteSequences, level.spriteSequences);
    Counted32(out, damage, Field::NumCameras, level.cameras);
    Counted32(out, damage, Field::NumFlybyCameras, level.flybyCameras);
    Counted32(out, damage, Field::NumSoundSources, level.soundSources);
    Counted32(out, damage, Field::NumBoxes, level.boxes);
    Counted32(out, damage, Field::NumOverlaps, level.overlaps);
    out.Raw(level.zones);
    Counted32(out, damage, Field::NumAnimatedTextures, level.animatedTextures);
    out.Raw(level.texMarker);

    Count32(out, damage, Field::NumObjectTextures, static_cast<std::uint32_t>(level.objectTextures.size()));
    // Each object texture is 38 bytes: three words, four corners of four bytes each and four
    // 32-bit extra words.
    for (const ObjectTexture& texture : level.objectTextures) {
        out.U16(texture.attribute);
        out.U16(texture.tile);
        out.U16(texture.flags);
        for (const TexCorner& corner : texture.corners) {
            out.U8(corner.xCoord);
            out.U8(corner.xPixel);
            out.U8(corner.yCoord);
            out.U8(corner.yPixel);
        }
        for (std::uint32_t extra : texture.extra) out.U32(extra);
    }

    Counted32(out, damage, Field::NumItems, level.items);
    Counted32(out, damage, Field::NumAIObjects, level.aiObjects);
    // Demo data takes a 16-bit count, unlike the arrays around it.
    Counted16(out, damage, Field::NumDemoData, level.demoData);
    out.Raw(level.soundMap);
    Counted32(out, damage, Field::NumSoundDetails, level.soundDetails);
    Counted32(out, damage, Field::NumSampleIndices, level.sampleIndices);
    out.Raw(level.trailer);
    return block;
}

}  // namespace

// Byte i is seed*31 + i*7 + i/256, modulo 256; for seed 1, bytes 0, 1 and 256 are 31, 38 and 32.
// Because i*7 repeats every 256 bytes, the i/256 term keeps successive 256-byte runs from being
// identical.
std::vector<std::uint8_t> Pattern(std::size_t length, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 31u + i * 7u + (i >> 8));
    return bytes;
}

// The byte length is count times elementSize, so here the count always matches its bytes.
Counted Filled(std::uint32_t count, std::size_t elementSize, std::uint8_t seed) {
    return Counted{count, Pattern(count * elementSize, seed)};
}

const std::vector<Field>& AllFields() {
    // Built once, on first call. It relies on the Field values running consecutively from
    // Tex32Size to NumSampleIndices.
    static const std::vector<Field> fields = [] {
        std::vector<Field> all;
        for (int f = static_cast<int>(Field::Tex32Size); f <= static_cast<int>(Field::NumSampleIndices); ++f)
            all.push_back(static_cast<Field>(f));
        return all;
    }();
    return fields;
}

const char* FieldName(Field field) {
    static const char* const names[] = {
        "tex32Size",         "tex32CompSize",     "tex16Size",          "tex16CompSize",       "miscSize",
        "miscCompSize",      "levelDataSize",     "levelDataCompSize",  "numSamples",          "numRooms",
        "room.numDataWords", "room.numVertices",  "room.numRectangles", "room.numTriangles",   "room.numSprites",
        "room.numPortals",   "room.numZSectors",  "room.numXSectors",   "room.numLights",      "room.numStatics",
        "numFloorData",      "numMeshData",       "numMeshPointers",    "numAnimations",       "numStateChanges",
        "numAnimDispatches", "numAnimCommands",   "numMeshTrees",       "numFrames",           "numMoveables",
        "numStaticMeshes",   "numSpriteTextures", "numSpriteSequences", "numCameras",          "numFlybyCameras",
        "numSoundSources",   "numBoxes",          "numOverlaps",        "numAnimatedTextures", "numObjectTextures",
        "numItems",          "numAIObjects",      "numDemoData",        "numSoundDetails",     "numSampleIndices",
    };
    // Ties the table's length to the enum, so adding a Field without a name fails to compile.
    // Names must stay in enum order, because lookup is by value.
    static_assert(sizeof names / sizeof names[0] == static_cast<int>(Field::NumSampleIndices) + 1);
    return names[static_cast<int>(field)];
}

// Writes each mesh little-endian into bytes, then regroups them as words. Each offset is a byte
// offset into that data, recorded before its mesh is written.
std::vector<std::uint16_t> EncodeMeshes(const std::vector<Mesh>& meshes, std::vector<std::uint32_t>* offsets) {
    std::vector<std::uint8_t> bytes;
    Bytes out(bytes);
    for (const Mesh& mesh : meshes) {
        const std::size_t start = bytes.size();
        if (offsets != nullptr) offsets->push_back(static_cast<std::uint32_t>(start));
        WriteVertex(out, mesh.centre);
        out.U32(static_cast<std::uint32_t>(mesh.radius));
        out.U16(static_cast<std::uint16_t>(mesh.vertices.size()));
        for (const MeshVertex& vertex : mesh.vertices) WriteVertex(out, vertex);
        if (mesh.shades.empty()) {
            out.U16(static_cast<std::uint16_t>(mesh.normals.size()));
            for (const MeshVertex& normal : mesh.normals) WriteVertex(out, normal);
        } else {
            // A mesh with shades writes their count negated: three shades give 0xFFFD, and its
            // normals are then not written.
            out.U16(static_cast<std::uint16_t>(-static_cast<int>(mesh.shades.size())));
            for (std::int16_t shade : mesh.shades) out.U16(static_cast<std::uint16_t>(shade));
        }
        out.U16(static_cast<std::uint16_t>(mesh.rectangles.size()));
        for (const MeshRectangle& rectangle : mesh.rectangles) {
            for (std::uint16_t index : rectangle.vertices) out.U16(index);
            out.U16(rectangle.texture);
            out.U16(rectangle.attributes);
        }
        out.U16(static_cast<std::uint16_t>(mesh.triangles.size()));
        for (const MeshTriangle& triangle : mesh.triangles) {
            for (std::uint16_t index : triangle.vertices) out.U16(index);
            out.U16(triangle.texture);
            out.U16(triangle.attributes);
        }
        // Every field is a whole number of words, so a mesh's length is always even and one zero
        // word brings it to a multiple of 4.
        if ((bytes.size() - start) % 4 != 0) out.U16(0);
    }
    std::vector<std::uint16_t> words(bytes.size() / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return words;
}

// Truncation here cuts the uncompressed block itself. BuildLevelFile calls LevelDataBlock
// directly, so its truncation applies once, to the whole file.
std::vector<std::uint8_t> BuildLevelData(const Level& level, const Damage& damage) {
    std::vector<std::uint8_t> block = LevelDataBlock(level, damage);
    Truncate(block, damage);
    return block;
}

// Up to one 4 MiB segment, the stream is one ordinary finished deflate. Beyond that, the first
// segment carries the zlib header and fills the window with zeros. One middle segment is
// compressed once and copied (count - 4 MiB) / 4 MiB times, and the remainder follows. For
// example, 10 MiB gives the first segment, one middle copy and 2 MiB of rest.
std::vector<std::uint8_t> ZerosStream(std::uint64_t count) {
    // Each segment ends on a byte boundary (a sync flush) and, once the
    // window holds only zeros, decodes to the same zeros wherever it stands:
    // the middle segment is repeated instead of compressed again.
    constexpr std::size_t kSegment = std::size_t{4} << 20;
    const std::vector<std::uint8_t> zeros(kSegment, 0);
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("zlib could not start");
    std::vector<std::uint8_t> out;
    if (count <= kSegment) {
        DeflateZeros(stream, zeros, static_cast<std::size_t>(count), Z_FINISH, out);
        deflateEnd(&stream);
        return out;
    }
    DeflateZeros(stream, zeros, kSegment, Z_SYNC_FLUSH, out);
    std::vector<std::uint8_t> middle;
    DeflateZeros(stream, zeros, kSegment, Z_SYNC_FLUSH, middle);
    std::vector<std::uint8_t> rest;
    DeflateZeros(stream, zeros, static_cast<std::size_t>((count - kSegment) % kSegment), Z_SYNC_FLUSH, rest);
    // In this path zlib never finishes the stream, so the final block and the trailer are appended
    // by hand below.
    deflateEnd(&stream);
    for (std::uint64_t i = 0; i < (count - kSegment) / kSegment; ++i)
        out.insert(out.end(), middle.begin(), middle.end());
    out.insert(out.end(), rest.begin(), rest.end());
    // A final empty block with fixed codes, then the Adler-32 of the zeros:
    // its low half stays 1, its high half counts the bytes.
    const std::uint32_t adler = static_cast<std::uint32_t>(count % 65521) << 16 | 1;
    // The Adler-32 goes out most significant byte first, as the zlib trailer requires, unlike the
    // file's little-endian integers.
    const std::uint8_t tail[] = {0x03,
                                 0x00,
                                 static_cast<std::uint8_t>(adler >> 24),
                                 static_cast<std::uint8_t>(adler >> 16),
                                 static_cast<std::uint8_t>(adler >> 8),
                                 static_cast<std::uint8_t>(adler)};
    out.insert(out.end(), std::begin(tail), std::end(tail));
    return out;
}

// Writes the header, the four chunks in fixed order, then the sample count (which NumSamples can
// override) and the raw sample bytes. truncateAt cuts the finished file, compressed chunks
// included.
std::vector<std::uint8_t> BuildLevelFile(const Level& level, const Damage& damage) {
    std::vector<std::uint8_t> file;
    Bytes out(file);
    out.U32(level.version);
    out.U16(level.numRoomPages);
    out.U16(level.numObjectPages);
    out.U16(level.numBumpPages);
    WriteChunk(out, damage, Chunk::Tex32, level.tex32);
    WriteChunk(out, damage, Chunk::Tex16, level.tex16);
    WriteChunk(out, damage, Chunk::Misc, level.misc);
    WriteChunk(out, damage, Chunk::LevelData, LevelDataBlock(level, damage));
    out.U32(Value(damage, Field::NumSamples, level.numSamples));
    out.Raw(level.sampleBytes);
    Truncate(file, damage);
    return file;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The deleter closes the file if a write fails and the throw unwinds.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    // An empty vector skips fwrite, so writing zero bytes still leaves an empty file.
    if (!file || (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()))
        throw std::runtime_error("cannot write " + path);
    // Ownership is released before closing by hand, so a failed close, which can report a late
    // write error, throws instead of being ignored by the deleter.
    if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace level_writer
