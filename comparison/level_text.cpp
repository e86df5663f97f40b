/*
 * Turns a compared level into lines of text and hands them, in pieces, to a caller's write
 * function, stopping at a byte bound. WriteLevelText makes one TextOut and calls the section
 * writers in a fixed order: header, texture pages, objects, each room, placed things, then the
 * rest. The section writers build lines and pass them to TextOut, and their loops check Open()
 * before each line, so nothing is built once the bound is reached or a write has failed. TextOut
 * gathers lines into a buffer, counts their bytes against the bound, and hands the buffer on at
 * about kPiece bytes. Finish adds a closing note and flushes what is left.
 */
#include "comparison/level_text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "comparison/change_list.h"
#include "comparison/floor_entry_words.h"
#include "world/level_reading.h"

namespace comparison {

namespace {

// Texels in one 256 by 256 page. A page of 32-bit data is therefore 262144 bytes, and one of
// 16-bit data is 131072 bytes.
constexpr std::size_t kTexels = 256 * 256;
// Text kept before it is handed on.
constexpr std::size_t kPiece = std::size_t{1} << 16;
// A square's floor data in words, at most.
constexpr std::size_t kMostSquareWords = 1024;

// Keeps a reference to the caller's write function, so that function must outlive the TextOut.
// Lines are appended to one buffer, and the buffer is handed on whenever it reaches kPiece bytes.
class TextOut {
public:
    // Reserving kPiece up front means the buffer seldom grows, because it is flushed soon after
    // reaching that size.
    TextOut(std::uint64_t mostBytes, const std::function<bool(std::string_view)>& write)
        : mostBytes_(mostBytes), write_(write) {
        text_.reserve(kPiece);
    }

    // One line; its end is added. From the first line past the bound on,
    // lines are counted only: the text written is whole lines, none missing.
    void Line(const std::string& line) {
        // Once one line has been refused, every later line is also counted, even a short one that
        // would fit. For example, with mostBytes 10 and 6 bytes written, a 4-character line needs
        // 6 + 4 + 1 = 11 bytes and is counted; a following 1-character line is counted too.
        if (leftOut_ > 0 || written_ + line.size() + 1 > mostBytes_) {
            ++leftOut_;
            return;
        }
        // The extra byte is the newline, so written_ matches the bytes actually produced.
        written_ += line.size() + 1;
        text_ += line;
        text_ += '\n';
        // Every piece handed on is therefore at least kPiece bytes, except the last.
        if (text_.size() >= kPiece) Flush();
    }
    // After a write has failed, ok_ stays false, so later text is cleared without calling write
    // again. The return value tells whether every write so far succeeded.
    bool Flush() {
        if (ok_ && !text_.empty()) ok_ = write_(text_);
        text_.clear();
        return ok_;
    }
    // Whether more lines are worth making: none is written once the bound
    // is reached or a write failed.
    bool Open() const { return ok_ && leftOut_ == 0; }

    // The note is appended straight to the buffer, not through Line. It is not counted against
    // mostBytes, so a cut text runs past the bound by the note's length.
    TextEnd Finish() {
        // A failed write leaves out the note, and then WriteFailed is returned even if the text
        // was also cut.
        if (ok_ && leftOut_ > 0) {
            text_ += "... " + std::to_string(leftOut_) +
                     " more lines and what follows them left out: the text passed "
                     "its bound of " +
                     std::to_string(mostBytes_) + " bytes\n";
        }
        if (!Flush()) return TextEnd::WriteFailed;
        return leftOut_ > 0 ? TextEnd::Cut : TextEnd::Whole;
    }

private:
    // The bound on counted bytes, newlines included.
    std::uint64_t mostBytes_;
    // Bytes accepted so far, including those still held in text_.
    std::uint64_t written_ = 0;
    // How many lines were refused; its being nonzero also closes the output.
    std::uint64_t leftOut_ = 0;
    // The caller's function; a false return ends all further writing.
    const std::function<bool(std::string_view)>& write_;
    // Text not yet handed on.
    std::string text_;
    // False from the first refused write onward.
    bool ok_ = true;
};

// Prints the 64-bit HashBytes value as 16 zero-padded lower-case hex digits; 20 bytes leave room
// for those 16 and the terminator.
std::string Hash(const std::uint8_t* bytes, std::size_t size) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, HashBytes(bytes, size));
    return text;
}

std::string Hash(const ContentSpan& span) {
    return Hash(span.bytes, span.size);
}

// Hashes only as many elements as world::reading::Held gives for the array and its claimed count,
// times the element size.
template <class T, class Count>
std::string ArrayHash(const LevelArray<T>& array, Count count) {
    return Hash(reinterpret_cast<const std::uint8_t*>(array.data()), world::reading::Held(array, count) * sizeof(T));
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::string Float(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// These lines are made without checking Open; Line itself drops them once the bound is passed.
void WriteHeader(const ComparedLevel& level, TextOut& out) {
    const trLevel& raw = level.Level();
    const records::LevelRecords& records = level.records;
    out.Line("tr4scope level text 1");
    out.Line("version " + HexText(raw.version) + ", pages: room " + Number(raw.numRoomPages) + ", object " +
             Number(raw.numObjectPages) + ", bump " + Number(raw.numBumpPages));
    // Squares, lights and statics are summed over all rooms into one count each.
    std::size_t squares = 0, lights = 0, statics = 0;
    for (const records::RoomRecords& room : records.rooms) {
        squares += room.sectors.size();
        lights += room.lights.size();
        statics += room.statics.size();
    }
    // The object texture count is what Held gives, not the raw claimed number, so it matches the
    // lines WriteObjects makes.
    out.Line("counts: rooms " + Number(records.rooms.size()) + ", squares " + Number(squares) + ", lights " +
             Number(lights) + ", statics " + Number(statics) + ", meshes " + Number(level.meshes.size()) +
             ", moveables " + Number(records.moveables.size()) + ", static meshes " +
             Number(records.staticMeshes.size()) + ", object textures " +
             Number(world::reading::Held(raw.objectTextures, raw.numObjectTextures)) + ", animations " +
             Number(records.animations.size()) + ", items " + Number(records.items.size()) + ", cameras " +
             Number(records.cameras.size()) + ", flyby cameras " + Number(records.flybyCameras.size()) +
             ", sound sources " + Number(records.soundSources.size()) + ", AI objects " +
             Number(records.aiObjects.size()) + ", sprite textures " + Number(records.spriteTextures.size()) +
             ", sprite sequences " + Number(records.spriteSequences.size()) + ", boxes " +
             Number(records.boxes.size()) + ", samples " + Number(level.samples.size()));
}

// Splits each texture array into pages and writes one hash per page. With 300000 bytes of 32-bit
// data, page 0 hashes 262144 bytes and page 1 hashes 37856 bytes, with the suffix ", 37856 bytes
// of 262144".
void WritePages(const trLevel& level, TextOut& out) {
    const auto depth = [&](const LevelArray<std::uint8_t>& bytes, std::size_t texelBytes, const char* name) {
        // An array with no data counts as empty, so it makes no page lines.
        const std::size_t size = bytes.data() != nullptr ? bytes.size() : 0;
        const std::size_t pageBytes = kTexels * texelBytes;
        // The loop stops after the last page that starts inside the data, including a partial one.
        for (std::size_t page = 0; page * pageBytes < size; ++page) {
            const std::size_t held = std::min(pageBytes, size - page * pageBytes);
            out.Line("page " + Number(page) + " " + name + ": " + Hash(bytes.data() + page * pageBytes, held) +
                     (held < pageBytes ? ", " + Number(held) + " bytes of " + Number(pageBytes) : std::string()));
        }
    };
    depth(level.tex32Data, 4, "32-bit");
    depth(level.tex16Data, 2, "16-bit");
}

// Every loop stops once the bound is reached: a line past it is never made,
// so a small file that claims thousands of parts costs no more than its text.
void WriteObjects(const ComparedLevel& level, const world::ObjectTypeNames& names, TextOut& out) {
    const trLevel& raw = level.Level();
    // Count of held textures, so claimed entries beyond the array make no lines.
    const std::size_t textures = world::reading::Held(raw.objectTextures, raw.numObjectTextures);
    for (std::size_t t = 0; t < textures && out.Open(); ++t) {
        const trObjectTexture& texture = raw.objectTextures[t];
        // Only the low 15 bits of tile are shown as the page.
        std::string line = "object texture " + Number(t) + ": page " + Number(texture.tile & 0x7FFF) + ", attribute " +
                           Number(texture.attribute) + ", flags " + HexText(texture.flags) + ", corners";
        for (const trTexCorner& corner : texture.corners)
            line += " (" + Number(corner.xCoord) + "." + Number(corner.xPixel) + ", " + Number(corner.yCoord) + "." +
                    Number(corner.yPixel) + ")";
        out.Line(line);
    }
    // A mesh line shows only its size and content hash, so inserting one mesh adds a single line.
    for (std::size_t m = 0; m < level.meshes.size() && out.Open(); ++m)
        out.Line("mesh: " + Number(level.meshes[m].size) + " bytes, " + Hash(level.meshes[m]));
    const records::LevelRecords& records = level.records;
    for (std::size_t m = 0; m < records.moveables.size() && out.Open(); ++m) {
        const trMoveable& moveable = records.moveables[m];
        std::string meshes;
        // Each slot of the moveable is mapped through meshOfSlot, and a slot past the table prints
        // -1. With startingMesh 10, numMeshes 3 and a table of 12 entries, the list is the entries
        // for 10 and 11, then -1.
        for (std::size_t k = 0; k < moveable.numMeshes; ++k) {
            const std::int32_t mesh = std::size_t{moveable.startingMesh} + k < level.meshOfSlot.size()
                                          ? level.meshOfSlot[moveable.startingMesh + k]
                                          : -1;
            meshes += (k > 0 ? " " : "") + Number(mesh);
        }
        out.Line("moveable " + Number(m) + ": object " + names.Label(moveable.objectId) + ", meshes [" + meshes +
                 "], tree " + Number(moveable.meshTree) + ", frames " + Number(moveable.frameOffset) + ", animation " +
                 Number(moveable.animation));
    }
    for (std::size_t s = 0; s < records.staticMeshes.size() && out.Open(); ++s) {
        const records::StaticMesh mesh = records.staticMeshes[s];
        // A slot outside meshOfSlot prints -1, as for moveables.
        const std::int32_t position = mesh.mesh < level.meshOfSlot.size() ? level.meshOfSlot[mesh.mesh] : -1;
        out.Line("static mesh " + Number(s) + ": id " + Number(mesh.id) + ", mesh " + Number(position) + ", flags " +
                 HexText(mesh.flags));
    }
}

// The caller keeps r below records.rooms.size(); the raw room at the same index supplies the bytes
// that are hashed.
void WriteRoom(const ComparedLevel& level, std::size_t r, TextOut& out) {
    const records::RoomRecords& room = level.records.rooms[r];
    const trRoom& raw = level.Level().rooms[r];
    // Hashes the first held records of a raw array, using the record count from the parsed room
    // and each record's byte size.
    const auto bytes = [](const auto& array, std::size_t held, std::size_t recordBytes) {
        return Hash(reinterpret_cast<const std::uint8_t*>(array.data()), held * recordBytes);
    };
    const std::string name = "room " + Number(r);
    out.Line(name + ": origin (" + Number(room.originX) + ", " + Number(room.originZ) + "), y " + Number(room.yBottom) +
             " to " + Number(room.yTop) + ", grid " + Number(room.xSectors) + " x " + Number(room.zSectors) +
             ", flags " + HexText(room.flags) + ", alternate " +
             (room.alternateRoom == 0xFFFF ? std::string("none") : Number(room.alternateRoom)) + ", group " +
             Number(room.alternateGroup) + ", water " + Number(room.waterScheme) + ", reverb " + Number(room.reverb));
    // Geometry is summed up as counts and hashes rather than a line per record. Faces carry two
    // hashes, one for rectangles and one for triangles.
    out.Line(name + " geometry: " + Number(room.vertices.size()) + " vertices " +
             bytes(raw.vertices, room.vertices.size(), records::RoomVertex::kBytes) + ", " +
             Number(room.rectangles.size() + room.triangles.size()) + " faces " +
             bytes(raw.rectangles, room.rectangles.size(), records::RoomRectangle::kBytes) + " " +
             bytes(raw.triangles, room.triangles.size(), records::RoomTriangle::kBytes) + ", " +
             Number(room.portals.size()) + " openings " +
             bytes(raw.portals, room.portals.size(), records::RoomPortal::kBytes) + ", squares " +
             bytes(raw.sectors, room.sectors.size(), records::RoomSector::kBytes));
    for (std::size_t l = 0; l < room.lights.size() && out.Open(); ++l) {
        const records::RoomLight light = room.lights[l];
        out.Line(name + " light: type " + Number(light.type) + " at " + PointText(light.position) + ", colour (" +
                 Number(light.red) + ", " + Number(light.green) + ", " + Number(light.blue) + "), intensity " +
                 Number(light.intensity) + ", in " + Float(light.in) + ", out " + Float(light.out) + ", length " +
                 Float(light.length) + ", cutoff " + Float(light.cutoff) + ", direction (" + Float(light.direction[0]) +
                 ", " + Float(light.direction[1]) + ", " + Float(light.direction[2]) + ")");
    }
    for (std::size_t s = 0; s < room.statics.size() && out.Open(); ++s) {
        const records::RoomStatic placed = room.statics[s];
        out.Line(name + " static: id " + Number(placed.meshId) + " at " + PointText(placed.position) + ", rotation " +
                 Number(placed.rotation) + ", colour " + HexText(placed.colour));
    }
    for (std::size_t s = 0; s < room.sprites.size() && out.Open(); ++s) {
        const records::RoomSprite sprite = room.sprites[s];
        out.Line(name + " sprite: vertex " + Number(sprite.vertex) + ", texture " + Number(sprite.texture));
    }
    // Rooms with no entry in hidden.rooms get no row or square lines.
    if (r >= level.hidden.rooms.size()) return;
    // The heights and boxes a row of squares at a time: a square changed
    // is a row's line changed.
    const world::RoomSquares& grid = level.hidden.rooms[r];
    // Squares are stored x-major at x * zCount + z. With zCount 4, the square at x 2, z 1 is at
    // index 9.
    for (std::size_t x = 0; x < grid.xCount && out.Open(); ++x) {
        std::string floors, ceilings, boxes;
        for (std::size_t z = 0; z < grid.zCount; ++z) {
            const std::size_t at = x * grid.zCount + z;
            // If the grid claims more squares than are held, the row lists only the held ones.
            if (at >= grid.squares.size()) break;
            const world::Square& square = grid.squares[at];
            floors += " " + Number(square.floor);
            ceilings += " " + Number(square.ceiling);
            boxes += " " + Number(square.Box());
        }
        out.Line(name + " row " + Number(x) + ": floor" + floors + "; ceiling" + ceilings + "; box" + boxes);
    }
    // Only squares that hold floor-data words get a line, and their words are cut at
    // kMostSquareWords.
    for (const world::Square& square : grid.squares) {
        if (square.wordCount == 0) continue;
        // Open is checked only after empty squares are skipped, so the costly line is never built
        // once output has stopped.
        if (!out.Open()) return;
        out.Line(name + " square (" + Number(square.x) + ", " + Number(square.z) + "): floor " + Number(square.floor) +
                 ", ceiling " + Number(square.ceiling) + ", box " + Number(square.Box()) + ": " +
                 SquareFloorWords(level.hidden, square, kMostSquareWords));
    }
}

// Items, cameras, flyby cameras, sound sources and AI objects each get one line with no index.
// Each list stops as soon as the output closes.
void WritePlaced(const ComparedLevel& level, const world::ObjectTypeNames& names, TextOut& out) {
    const records::LevelRecords& records = level.records;
    for (std::size_t i = 0; i < records.items.size() && out.Open(); ++i) {
        const records::Item item = records.items[i];
        out.Line("item: type " + names.Label(item.type) + " in room " + Number(item.room) + " at " +
                 PointText(item.position) + ", angle " + Number(item.angle) + ", light " + Number(item.light) +
                 ", parameter " + Number(item.parameter) + ", flags " + HexText(item.flags));
    }
    for (std::size_t c = 0; c < records.cameras.size() && out.Open(); ++c) {
        const records::Camera camera = records.cameras[c];
        out.Line("camera: room " + Number(camera.room) + " at " + PointText(camera.position) + ", flags " +
                 HexText(camera.flags));
    }
    for (std::size_t c = 0; c < records.flybyCameras.size() && out.Open(); ++c) {
        const records::FlybyCamera camera = records.flybyCameras[c];
        out.Line("flyby camera: sequence " + Number(camera.sequence) + ", index " + Number(camera.index) + ", room " +
                 Number(camera.room) + " at " + PointText(camera.position) + " looking at " + PointText(camera.target) +
                 ", fov " + Number(camera.fov) + ", roll " + Number(camera.roll) + ", timer " + Number(camera.timer) +
                 ", speed " + Number(camera.speed) + ", flags " + HexText(camera.flags));
    }
    for (std::size_t s = 0; s < records.soundSources.size() && out.Open(); ++s) {
        const records::SoundSource source = records.soundSources[s];
        out.Line("sound source: sound " + Number(source.sound) + " at " + PointText(source.position) + ", flags " +
                 HexText(source.flags));
    }
    for (std::size_t a = 0; a < records.aiObjects.size() && out.Open(); ++a) {
        const records::AiObject ai = records.aiObjects[a];
        out.Line("AI object: type " + names.Label(ai.type) + " in room " + Number(ai.room) + " at " +
                 PointText(ai.position) + ", parameter " + Number(ai.parameter) + ", flags " + HexText(ai.flags) +
                 ", angle " + Number(ai.angle));
    }
}

// Sprite textures and sequences, animated texture groups and samples come last, each list stopping
// when the output closes, followed by one line of hashes.
void WriteRest(const ComparedLevel& level, TextOut& out) {
    const records::LevelRecords& records = level.records;
    for (std::size_t t = 0; t < records.spriteTextures.size() && out.Open(); ++t) {
        const records::SpriteTexture texture = records.spriteTextures[t];
        out.Line("sprite texture " + Number(t) + ": page " + Number(texture.page) + " at (" + Number(texture.x) + ", " +
                 Number(texture.y) + "), size " + Number(texture.width) + " x " + Number(texture.height) + ", quad " +
                 Number(texture.left) + " " + Number(texture.top) + " " + Number(texture.right) + " " +
                 Number(texture.bottom));
    }
    for (std::size_t s = 0; s < records.spriteSequences.size() && out.Open(); ++s) {
        const records::SpriteSequence sequence = records.spriteSequences[s];
        // The length is widened before it is negated, so the stored negative count prints as a
        // positive one; -3 prints as 3.
        out.Line("sprite sequence " + Number(s) + ": object " + Number(sequence.objectId) + ", textures " +
                 Number(-std::int64_t{sequence.negativeLength}) + " from " + Number(sequence.firstTexture));
    }
    for (std::size_t g = 0; g < level.hidden.animatedTextures.size() && out.Open(); ++g) {
        std::string line = "animated textures " + Number(g) + ":";
        for (std::uint16_t texture : level.hidden.animatedTextures[g]) line += " " + Number(texture);
        out.Line(line);
    }
    for (std::size_t s = 0; s < level.samples.size() && out.Open(); ++s)
        out.Line("sample: " + Number(level.sampleBytes[s].size) + " bytes, " + Hash(level.sampleBytes[s]));
    const trLevel& raw = level.Level();
    // This one line hashes the arrays no other line shows. Zones are hashed with the box count,
    // and the sound map is hashed whole at its fixed size.
    out.Line("data: animations " + ArrayHash(raw.animations, raw.numAnimations) + ", state changes " +
             ArrayHash(raw.stateChanges, raw.numStateChanges) + ", dispatches " +
             ArrayHash(raw.animDispatches, raw.numAnimDispatches) + ", commands " +
             ArrayHash(raw.animCommands, raw.numAnimCommands) + ", frames " + ArrayHash(raw.frames, raw.numFrames) +
             ", mesh trees " + ArrayHash(raw.meshTrees, raw.numMeshTrees) + ", boxes " +
             ArrayHash(raw.boxes, raw.numBoxes) + ", overlaps " + ArrayHash(raw.overlaps, raw.numOverlaps) +
             ", zones " + ArrayHash(raw.zones, raw.numBoxes) + ", sound map " +
             Hash(reinterpret_cast<const std::uint8_t*>(raw.soundMap), sizeof raw.soundMap) + ", sound details " +
             ArrayHash(raw.soundDetails, raw.numSoundDetails) + ", sample indices " +
             ArrayHash(raw.sampleIndices, raw.numSampleIndices) + ", demo " + ArrayHash(raw.demoData, raw.numDemoData) +
             ", misc " + Hash(raw.miscData.data(), raw.miscData.data() != nullptr ? raw.miscData.size() : 0));
}

}  // namespace

// Finish is always reached, so the closing note is added and the last piece flushed even when a
// section stopped early. The return value says whether the text was whole, cut or failed.
TextEnd WriteLevelText(const ComparedLevel& level, std::uint64_t mostBytes,
                       const std::function<bool(std::string_view)>& write, const world::ObjectTypeNames& names) {
    TextOut out(mostBytes, write);
    WriteHeader(level, out);
    WritePages(level.Level(), out);
    WriteObjects(level, names, out);
    for (std::size_t r = 0; r < level.records.rooms.size() && out.Open(); ++r) WriteRoom(level, r, out);
    if (out.Open()) WritePlaced(level, names, out);
    if (out.Open()) WriteRest(level, out);
    return out.Finish();
}

}  // namespace comparison
