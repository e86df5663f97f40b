/*
 * Builds the fuzzer's seed inputs as level descriptions, encoded to file bytes by the level writer
 * and named after what they exercise. Small fixtures hold one part each. FullLevel fills most
 * sections, pages aside, with meshes holding bad references and moveables whose trees overflow or
 * run past their arrays. The other levels start from copies of it: 16-bit and paged variants,
 * WorldLevel with AnimatedLevel built on top of it, and SoundsLevel. Damaged and huge-count copies
 * of the full level close MakeSeeds; bomb, route and name-table seeds come from separate
 * functions.
 */
#include "seed_corpus.h"

#include <string_view>
#include <utility>

#include "fill_rate_level.h"
#include "hidden_level.h"
#include "level_records.h"
#include "overdraw_level.h"
#include "sound_files.h"

namespace seed_corpus {
namespace {

using namespace level_writer;

// Written into one count field by each huge seed, and into all of them at once in huge-all.
constexpr std::uint32_t kHuge = 0xFFFFFFF0u;
constexpr std::uint32_t kVersion16Bit = 0x00345255;  // low bit set: the device refuses 32-bit pages

// Narrows to std::int16_t; ShadedTriangle passes 32767 and -32768, the two ends of that range.
MeshVertex V(int x, int y, int z) {
    return MeshVertex{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(z)};
}

Mesh Box() {
    Mesh box;
    box.centre = V(0, -100, 0);
    box.radius = 180;
    for (int i = 0; i < 8; ++i) {
        // Vertex i takes x from bit 0, y from bit 1 and z from bit 2 of i, at ±100, so vertex 5
        // (binary 101) is (100, -100, 100). Its normal has the same signs at ±1.
        box.vertices.push_back(V(i & 1 ? 100 : -100, i & 2 ? 100 : -100, i & 4 ? 100 : -100));
        box.normals.push_back(V(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    }
    // Each face lists four corners sharing one bit: {0, 1, 3, 2} all have bit 2 clear, so it is
    // the z = -100 side, and that order walks round it.
    const std::uint16_t faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (int f = 0; f < 6; ++f)
        box.rectangles.push_back(
            MeshRectangle{{faces[f][0], faces[f][1], faces[f][2], faces[f][3]}, static_cast<std::uint16_t>(f % 2), 0});
    box.triangles.push_back(MeshTriangle{{0, 1, 2}, 0, 0});
    box.triangles.push_back(MeshTriangle{{5, 6, 7}, 1, 0});
    return box;
}

Mesh ShadedTriangle() {
    Mesh mesh;
    mesh.vertices = {V(0, 0, 0), V(32767, -32768, 5), V(-7, 9, -32768)};
    mesh.shades = {100, -5, 0x1FFF};
    mesh.triangles.push_back(MeshTriangle{{0, 1, 2}, 0, 0x8000});
    return mesh;
}

// References that point outside their arrays: vertex 7 of 2, object
// texture 99 of 2, and a rectangle whose page index has the top bit set.
Mesh BadReferences() {
    Mesh mesh;
    mesh.vertices = {V(1, 2, 3), V(-4, -5, -6)};
    mesh.normals = {V(0, 1, 0)};
    mesh.rectangles.push_back(MeshRectangle{{0, 1, 7, 0xFFFF}, 0, 0});
    mesh.rectangles.push_back(MeshRectangle{{0, 1, 1, 0}, 1, 0});
    mesh.triangles.push_back(MeshTriangle{{0, 1, 0}, 99, 0});
    return mesh;
}

// shift sets one byte in each of the first two corners; every other corner byte is 0 or 255, so
// with shift 0 the corners hold only 0 and 255.
ObjectTexture Texture(std::uint16_t tile, std::uint8_t shift) {
    ObjectTexture texture;
    texture.tile = tile;
    texture.corners = {TexCorner{0, shift, 0, 0}, TexCorner{0, 255, 0, shift}, TexCorner{0, 255, 0, 255},
                       TexCorner{0, 0, 0, 255}};
    texture.extra = {1, 2, 3, 4};
    return texture;
}

// Appends each entry's four values as words, so negative ones wrap: -200 becomes 0xFFFFFF38. Every
// entry is four words, which gives the word offsets 0, 12, 24 and 52 where the moveables in
// AddObjects start their trees.
void AddTree(Level& level, std::initializer_list<std::array<int, 4>> entries) {
    for (const auto& entry : entries)
        for (int word : entry) level.meshTrees.push_back(static_cast<std::uint32_t>(word));
}

Room FullRoom() {
    Room room;
    room.info = {1024, 2048, 0xFFFFFC00u, 0};
    room.numDataWords = 77;
    room.vertices = Filled(3, 12, 1);
    room.rectangles = Filled(1, 10, 2);
    room.triangles = Filled(1, 8, 3);
    room.sprites = Filled(1, 4, 4);
    room.portals = Filled(2, 32, 5);
    room.numZSectors = 2;
    room.numXSectors = 3;
    // 48 bytes, eight for each of the 2 × 3 sectors set just above.
    room.sectors = Pattern(2 * 3 * 8, 6);
    room.colourLow = 0x1234;
    room.colourHigh = 0x5678;
    room.lights = Filled(1, 46, 7);
    room.statics = Filled(2, 20, 8);
    room.alternateRoom = 0xFFFF;
    room.flags = 1;
    room.tailBytes = {1, 2, 3};
    return room;
}

// Signed room counts that read as negative, with no bytes behind them.
Room NegativeRoom() {
    Room room;
    // Read as signed 16-bit counts, these are -1, -32768, -2 and -1.
    room.vertices.count = 0xFFFF;
    room.rectangles.count = 0x8000;
    room.triangles.count = 0xFFFE;
    room.sprites.count = 0xFFFF;
    return room;
}

void AddMeshes(Level& level) {
    level.meshes = {Box(), ShadedTriangle(), Mesh{}, BadReferences()};
    std::vector<std::uint32_t> offsets;
    // EncodeMeshes gives one offset per mesh, with the box's first, so the pointer pushed next is
    // the box's offset plus 2, and the level ends with five pointers for four meshes.
    EncodeMeshes(level.meshes, &offsets);
    // One pointer per mesh, then one into the middle of the box.
    offsets.push_back(offsets[0] + 2);
    level.meshPointers = offsets;
    // Tile 0x8000 has its top bit set, and shift 128 puts two corner bytes midway between 0 and
    // 255.
    level.objectTextures = {Texture(0, 0), Texture(0x8000, 128)};
}

// One page in each depth. Pages are large to inflate and copy, so only a
// few seeds carry them and the fuzzer stays fast on the rest.
void AddPages(Level& level) {
    // 262144 is 256 × 256 × 4 and 131072 is 256 × 256 × 2: one page each, as pages-partial counts
    // them.
    level.tex32 = Pattern(262144, 11);
    level.tex16 = Pattern(131072, 12);
}

void AddObjects(Level& level) {
    // Tree entries: 0 = previous mesh, 2 = push, 1 = pop, 3 = top of the stack.
    AddTree(level, {{0, 100, 50, -200}, {2, 15, -25, 9}, {1, -7, 3, 32767}});  // words 0..11
    AddTree(level, {{2, 1, 1, 1}, {3, 2, 2, 2}, {1, 3, 3, 3}});                // words 12..23
    // Entries line up with the moveables at n − 1 per moveable of n meshes. Moveable 2's four
    // meshes match the three entries at words 0..11, and moveable 4's eight meshes match the seven
    // pushes here.
    AddTree(level, {{2, 10, 0, 0},
                    {2, 10, 0, 0},
                    {2, 10, 0, 0},
                    {2, 10, 0, 0},
                    {2, 10, 0, 0},
                    {2, 10, 0, 0},
                    {2, 10, 0, 0}});                         // words 24..51: six pushes and more
    AddTree(level, {{1, 5, 5, 5}, {7, -32768, 32767, -1}});  // words 52..59
    level.moveables = {
        Moveable{1, 1, 0, 0, 0, 0},            // one mesh
        Moveable{2, 4, 0, 0, 0, 0},            // previous, push, pop
        Moveable{3, 4, 0, 12, 0, 0},           // push, use top, pop
        Moveable{4, 8, 0, 24, 0, 0},           // stack overflow, meshes past the pointers
        Moveable{5, 3, 1, 52, 0, 0},           // pop of an empty stack, unknown flags
        Moveable{6, 3, 2, 0xFFFFFF00u, 0, 0},  // mesh tree past its array
        Moveable{7, 0, 0, 0, 0, 0},            // no meshes
        Moveable{8, 2, 0xFFFF, 58, 0, 0},      // starting mesh far past the pointers
    };
    level.staticMeshes = {StaticMesh{1, 0, {}}, StaticMesh{2, 2, {}}, StaticMesh{3, 4, {}}, StaticMesh{4, 9, {}},
                          StaticMesh{5, 0xFFFF, {}}};
}

// Fills each remaining section from Filled or Pattern, each with its own last argument from 20 to
// 41, and gives sample data that SoundsLevel later replaces.
void AddEverythingElse(Level& level) {
    level.reserved = 0xDEADBEEF;
    level.rooms = {FullRoom(), NegativeRoom(), Room{}};
    level.floorData = Filled(3, 2, 20);
    level.animations = Filled(2, 40, 21);
    level.stateChanges = Filled(2, 6, 22);
    level.animDispatches = Filled(2, 8, 23);
    level.animCommands = Filled(3, 2, 24);
    level.frames = Filled(4, 2, 25);
    level.spriteTextures = Filled(2, 16, 26);
    level.spriteSequences = Filled(1, 8, 27);
    level.cameras = Filled(1, 16, 28);
    level.flybyCameras = Filled(1, 40, 29);
    level.soundSources = Filled(1, 16, 30);
    level.boxes = Filled(2, 8, 31);
    level.overlaps = Filled(3, 2, 32);
    level.zones = Pattern(2 * 20, 33);
    level.animatedTextures = Filled(2, 2, 34);
    level.items = Filled(2, 24, 35);
    level.aiObjects = Filled(1, 24, 36);
    level.demoData = Filled(3, 2, 37);
    // Entry i holds i cut to a byte, so any index past 255 wraps, with 256 giving 0.
    for (std::size_t i = 0; i < level.soundMap.size(); ++i) level.soundMap[i] = static_cast<std::uint8_t>(i);
    level.soundDetails = Filled(2, 8, 38);
    level.sampleIndices = Filled(2, 4, 39);
    level.trailer = {'T', 'R', 'A', 'I', 'L', 0};
    level.misc = Pattern(100, 40);
    level.numSamples = 2;
    level.sampleBytes = Pattern(32, 41);
}

// Gives the chunk's part of a seed name; a value outside the four cases falls through to "chunk".
const char* ChunkName(Chunk chunk) {
    switch (chunk) {
        case Chunk::Tex32:
            return "tex32";
        case Chunk::Tex16:
            return "tex16";
        case Chunk::Misc:
            return "misc";
        case Chunk::LevelData:
            return "leveldata";
    }
    return "chunk";
}

constexpr Chunk kChunks[] = {Chunk::Tex32, Chunk::Tex16, Chunk::Misc, Chunk::LevelData};

}  // namespace

// The base of the full, paged, 16-bit, world, animated and sound levels, and of every damaged and
// huge seed.
Level FullLevel() {
    Level level;
    AddMeshes(level);
    AddObjects(level);
    AddEverythingElse(level);
    return level;
}

namespace {

// Each sample is preceded by two little-endian 32-bit sizes, both equal to the sample's length: a
// 300-byte sample gives 2C 01 00 00 twice. numSamples counts the three samples.
Level SoundsLevel() {
    Level sounds = FullLevel();
    sounds.numSamples = 0;
    sounds.sampleBytes.clear();
    for (const std::vector<std::uint8_t>& sample :
         {PcmWave(2000, 1, 11025), PcmWave(100, 2, 22050), FlacClaim((std::uint64_t{1} << 36) - 1, 8, 655350)}) {
        for (int twice = 0; twice < 2; ++twice) {  // the uncompressed and the stored size
            for (int i = 0; i < 4; ++i)
                sounds.sampleBytes.push_back(static_cast<std::uint8_t>(sample.size() >> (8 * i)));
        }
        sounds.sampleBytes.insert(sounds.sampleBytes.end(), sample.begin(), sample.end());
        ++sounds.numSamples;
    }
    return sounds;
}

Level WorldLevel(const Level& full) {
    // The copy keeps full's eight moveables, so moveables[1] and [3] below exist.
    Level world = full;
    RoomGeometry place;
    place.vertices = {{0, 0, 0}, {1024, 0, 0, 0, 0, 0x7C00}, {1024, 0, 1024}, {0, -1024, 1024}};
    place.rectangles = {{{0, 1, 2, 3}, 1 | kDoubleSided}};
    place.triangles = {{{0, 1, 2}, 0}};
    place.statics = {{512, 0, 512, 16384, 0x3DEF, 0, 2}};
    // The first room names room 1 as its alternate. place is then changed and reused, so the
    // second room has the same geometry, no alternate and the underwater flag.
    place.alternateRoom = 1;
    world.rooms = {MakeRoom(place)};
    place.alternateRoom = kNoAlternateRoom;
    place.flags = kUnderWater;
    world.rooms.push_back(MakeRoom(place));
    AddRestingKeyframe(world, world.moveables[1],
                       {{},
                        {0, -100, 0},
                        {KeyframeRotation::Angles(1, 2, 3), KeyframeRotation::About(KeyframeRotation::Axis::X, 1024)}});
    AddRestingKeyframe(world, world.moveables[3], {{}, {}, {KeyframeRotation::About(KeyframeRotation::Axis::Z, 5)}});
    world.items = Items({{2, 0, 512, 0, 512, 16384}, {4, 1}, {7, 0}, {99, 1}});
    return world;
}

Level AnimatedLevel(const Level& world) {
    Level animated = world;
    Keyframe bend;
    bend.offset = {0, -50, 0};
    // Eight rotations, as many as moveables[3] has meshes.
    for (std::uint16_t mesh = 0; mesh < 8; ++mesh)
        bend.rotations.push_back(KeyframeRotation::Angles(static_cast<std::uint16_t>(40 * mesh), 100, 0));
    Keyframe turn = bend;
    turn.rotations[2] = KeyframeRotation::About(KeyframeRotation::Axis::Y, 2048);
    Animation swing;
    swing.frameRate = 2;
    // With frameRate 2, the three keyframes fall at ticks 0, 2 and 4, the last of which is
    // frameEnd.
    swing.frameEnd = 4;
    swing.nextAnimation = 4;
    AppendAnimation(animated, swing, {bend, turn, bend});
    return animated;
}

// Adds seeds built from the full level: one per field set to 1, and four per chunk (declared size
// 1000 longer, declared one shorter, stream emptied, eight 0xFF bytes of garbage). Eight
// truncations follow.
void AddDamagedSeeds(const Level& full, std::vector<Seed>& seeds) {
    auto add = [&](std::string name, const Damage& damage) {
        seeds.push_back(Seed{std::move(name) + ".tr4", BuildLevelFile(full, damage)});
    };
    for (Field field : AllFields()) {
        Damage one;
        one.fieldValues[field] = 1;
        add(std::string("one-") + FieldName(field), one);
    }
    for (Chunk chunk : kChunks) {
        Damage longer;
        longer.declaredExtra[chunk] = 1000;
        add(std::string("declared-longer-") + ChunkName(chunk), longer);
        Damage shorter;
        shorter.declaredExtra[chunk] = 0xFFFFFFFFu;  // one byte less than the stream makes
        add(std::string("declared-shorter-") + ChunkName(chunk), shorter);
        Damage emptyStream;
        emptyStream.emptyStreams.insert(chunk);
        add(std::string("empty-stream-") + ChunkName(chunk), emptyStream);
        Damage garbage;
        garbage.garbage.push_back(Garbage{chunk, 2, std::vector<std::uint8_t>(8, 0xFF)});
        add(std::string("garbage-") + ChunkName(chunk), garbage);
    }
    // The cut points come from the undamaged file's size. Cuts 0 and 3 end before the version
    // word, and the replay test expects both to fail to open.
    const std::size_t fullSize = BuildLevelFile(full).size();
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{10}, std::size_t{17}, std::size_t{40},
                            fullSize / 2, fullSize - 40, fullSize - 1}) {
        Damage truncated;
        truncated.truncateAt = cut;
        add("truncated-" + std::to_string(cut), truncated);
    }
}

}  // namespace

std::vector<Seed> MakeSeeds() {
    std::vector<Seed> seeds;
    // add encodes the level at the moment it is called, so changing a level after an add, as is
    // done to empty, meshes, fullPages and pages, gives a further seed.
    auto add = [&](std::string name, const Level& level, const Damage& damage = {}) {
        seeds.push_back(Seed{std::move(name) + ".tr4", BuildLevelFile(level, damage)});
    };

    // Fixtures.
    Level empty;
    add("empty", empty);
    empty.version = kVersion16Bit;
    add("empty-16bit", empty);

    Level rooms;
    rooms.rooms = {FullRoom(), NegativeRoom(), Room{}};
    add("rooms", rooms);

    Level meshes;
    AddMeshes(meshes);
    add("meshes", meshes);
    AddPages(meshes);
    add("meshes-pages", meshes);

    Level objects;
    AddMeshes(objects);
    AddObjects(objects);
    add("objects", objects);

    // Squares holding every floor-data function, trigger kind and action,
    // with cameras, flybys, sound sources, lights and sprites.
    add("hidden", hidden_level::Description());

    // Sound samples the decoder reads: PCM of one and of two channels, and
    // a header that claims days of sound.
    add("sounds", SoundsLevel());

    const Level full = FullLevel();
    add("full", full);
    Level full16 = full;
    full16.version = kVersion16Bit;
    add("full-16bit", full16);
    Level fullPages = full;
    AddPages(fullPages);
    add("full-pages", fullPages);
    fullPages.version = kVersion16Bit;
    add("full-pages-16bit", fullPages);

    Level pages = full;
    pages.tex32 = Pattern(262144 + 100, 13);  // one page and a rest
    pages.tex16 = Pattern(1000, 14);          // less than one 16-bit page
    add("pages-partial", pages);
    pages.version = kVersion16Bit;
    add("pages-partial-16bit", pages);

    // Rooms, statics and items that resolve, and keyframes, so that the
    // world decode goes deep: an alternate pair, a static turned, items
    // posed, a marker and an item of no type.
    const Level world = WorldLevel(full);
    add("world", world);

    // Moveable 3 (eight meshes) also plays an animation of three keyframes
    // two ticks apart, blended between them.
    add("animated", AnimatedLevel(world));
    // Frames far past the level view's bound: a room of screen-filling
    // rectangles, and a moveable of screen-filling quads (the thumbnail's).
    add("overdraw", overdraw_level::Build(1));
    add("fill-rate", fill_rate_level::Build());

    Level raw = full;
    raw.rawMeshData = Counted{40, Pattern(30, 15)};  // ends inside a mesh
    add("mesh-data-short", raw);
    raw.rawMeshData = Counted{0, {}};
    add("mesh-data-empty", raw);

    // Damages of the full level.
    AddDamagedSeeds(full, seeds);
    // The huge-count seeds are part of this set; MakeBombSeeds is not called here.
    for (auto& seed : MakeHugeCountSeeds()) seeds.push_back(std::move(seed));
    return seeds;
}

std::vector<Seed> MakeHugeCountSeeds() {
    std::vector<Seed> seeds;
    const Level full = FullLevel();
    Damage all;
    // one carries kHuge in a single field, while all collects it in every field for huge-all.
    for (Field field : AllFields()) {
        Damage one;
        one.fieldValues[field] = kHuge;
        all.fieldValues[field] = kHuge;
        seeds.push_back(Seed{std::string("huge-") + FieldName(field) + ".tr4", BuildLevelFile(full, one)});
    }
    seeds.push_back(Seed{"huge-all.tr4", BuildLevelFile(full, all)});
    return seeds;
}

std::vector<Seed> MakeBombSeeds() {
    // One stream of 2^30 zero bytes, shared by the four seeds. Each seed places it in one chunk
    // under a declared size of 0xFFFFFFFF.
    const std::vector<std::uint8_t> bomb = ZerosStream(std::uint64_t{1} << 30);
    const Field declared[] = {Field::Tex32Size, Field::Tex16Size, Field::MiscSize, Field::LevelDataSize};
    const Level full = FullLevel();
    std::vector<Seed> seeds;
    for (Chunk chunk : kChunks) {
        Damage damage;
        damage.streams[chunk] = bomb;
        // declared is indexed by the chunk's integer value, so this relies on Tex32, Tex16, Misc
        // and LevelData converting to 0 through 3.
        damage.fieldValues[declared[static_cast<int>(chunk)]] = 0xFFFFFFFF;
        seeds.push_back(Seed{std::string("bomb-") + ChunkName(chunk) + ".tr4", BuildLevelFile(full, damage)});
    }
    return seeds;
}

std::vector<Seed> MakeRouteSeeds() {
    const auto seed = [](const char* name, std::string_view text) {
        return Seed{name, std::vector<std::uint8_t>(text.begin(), text.end())};
    };
    // The replay test expects 6 waypoints from the first, 2 from the second, and no route from
    // version 2.
    return {
        seed("route-every-kind.tr4route", R"({"format": "tr4scope-route", "version": 1,
  "level": {"name": "hidden.tr4", "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
  "waypoints": [
    {"kind": "item", "room": 0, "position": [0, 0, 0], "item": 0, "type": 7, "title": "first", "note": "café", "colour": "#ffcc00", "done": true},
    {"kind": "item", "room": 1, "position": [2048, 0, 0], "item": 1, "type": 8},
    {"kind": "static", "room": 0, "position": [512, 0, 512], "index": 0, "mesh": 3},
    {"kind": "square", "room": 0, "position": [512, 0, 512], "square": [0, 0]},
    {"kind": "trigger", "room": 0, "position": [1536, 0, 512], "square": [1, 0]},
    {"kind": "point", "room": 2, "position": [100, -200, 300]}
  ]
}
)"),
        seed(
            "route-least.tr4route",
            R"({"format":"tr4scope-route","version":1,"waypoints":[{"kind":"item","room":9,"position":[1.5,2,3e3],"item":70000},)"
            R"({"kind":"square","room":0,"position":[0,0,0],"square":[6,5],"other":{"keys":[1,[2,{"x":null}]]}}],"tool":"x"})"),
        seed("route-version-2.tr4route", R"({"format": "tr4scope-route", "version": 2, "waypoints": []})"),
    };
}

std::vector<Seed> MakeNameTableSeeds() {
    const auto seed = [](const char* name, std::string_view text) {
        return Seed{name, std::vector<std::uint8_t>(text.begin(), text.end())};
    };
    // The replay test expects 4 names read from the good table and 2 from the malformed one.
    return {
        seed("names-good.tsv",
             "# object slots\n0\tLARA\n7\tPUZZLE_ITEM3\r\n 8 \t DOOR_TYPE1 \tleft door\n\n65535\tLAST\n"),
        seed("names-malformed.tsv",
             "1\tGOOD\nNO TAB\n\tNO_ID\nx3\tLETTERS\n65536\tFAR\n8\t \n9\tCAF\xC3\x89\n1\tAGAIN\n"
             "10\tNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\n11\tLAST"),
    };
}

}  // namespace seed_corpus
