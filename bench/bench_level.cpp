#include "bench_level.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

using level_writer::Counted;
using level_writer::Filled;
using level_writer::Level;

constexpr int kPageSide = 256;
constexpr int kPage32Bytes = kPageSide * kPageSide * 4;

// mt19937's output is fixed by the standard, so the same seed gives the
// same level everywhere (the standard distributions are not fixed).
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int Between(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
    }
    bool OneIn(int n) { return engine_() % static_cast<std::uint32_t>(n) == 0; }
    std::uint32_t Word() { return engine_(); }

private:
    std::mt19937 engine_;
};

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Pages that compress like painted textures: tiles of a base colour with a
// soft gradient and a little noise. Pixels are bytes B, G, R, A.
std::vector<std::uint8_t> Pages32(int pages, Random& random) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(pages) * kPage32Bytes);
    constexpr int kTile = 64;
    for (int page = 0; page < pages; ++page) {
        std::uint8_t* out = pixels.data() + static_cast<size_t>(page) * kPage32Bytes;
        for (int tileY = 0; tileY < kPageSide / kTile; ++tileY) {
            for (int tileX = 0; tileX < kPageSide / kTile; ++tileX) {
                const int base[3] = {random.Between(0, 191), random.Between(0, 191), random.Between(0, 191)};
                for (int y = tileY * kTile; y < (tileY + 1) * kTile; ++y) {
                    for (int x = tileX * kTile; x < (tileX + 1) * kTile; ++x) {
                        std::uint8_t* pixel = out + (static_cast<size_t>(y) * kPageSide + x) * 4;
                        const int shade = ((x % kTile) + (y % kTile)) / 3;
                        for (int c = 0; c < 3; ++c)
                            pixel[c] = static_cast<std::uint8_t>(base[c] + shade + static_cast<int>(random.Word() & 7));
                        pixel[3] = 255;
                    }
                }
            }
        }
    }
    return pixels;
}

// The same pictures as X1R5G5B5 words.
std::vector<std::uint8_t> Pages16(const std::vector<std::uint8_t>& pages32, int pages) {
    std::vector<std::uint8_t> words;
    words.reserve(static_cast<size_t>(pages) * kPage32Bytes / 2);
    for (size_t i = 0; i < static_cast<size_t>(pages) * kPage32Bytes; i += 4) {
        const int b = pages32[i] >> 3, g = pages32[i + 1] >> 3, r = pages32[i + 2] >> 3;
        Put16(words, 0x8000 | r << 10 | g << 5 | b);
    }
    return words;
}

std::vector<level_writer::ObjectTexture> ObjectTextures(const BenchLevelShape& shape, Random& random) {
    std::vector<level_writer::ObjectTexture> textures(shape.objectTextures);
    for (auto& texture : textures) {
        texture.attribute = static_cast<std::uint16_t>(random.OneIn(4) ? 1 : 0);
        texture.tile = static_cast<std::uint16_t>(random.Between(0, shape.pages32 - 1));
        const int side = random.OneIn(2) ? 32 : 64;
        const int x0 = random.Between(0, kPageSide / side - 1) * side,
                  y0 = random.Between(0, kPageSide / side - 1) * side;
        const int x1 = x0 + side - 1, y1 = y0 + side - 1;
        const int xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        for (int k = 0; k < 4; ++k) {
            texture.corners[k] = {static_cast<std::uint8_t>(xs[k] == x0 ? 1 : 255), static_cast<std::uint8_t>(xs[k]),
                                  static_cast<std::uint8_t>(ys[k] == y0 ? 1 : 255), static_cast<std::uint8_t>(ys[k])};
        }
    }
    return textures;
}

// Object textures by the page they lie on.
using TexturesByPage = std::vector<std::vector<std::uint16_t>>;

TexturesByPage GroupByPage(const std::vector<level_writer::ObjectTexture>& textures, int pages) {
    TexturesByPage byPage(static_cast<size_t>(pages));
    for (size_t i = 0; i < textures.size(); ++i) byPage[textures[i].tile].push_back(static_cast<std::uint16_t>(i));
    return byPage;
}

// A deformed tube: rows of vertices around the y axis, each cell between
// two rows a rectangle or two triangles. Like a model's textures, three of
// its four textures lie on one page; the fourth may lie on any.
level_writer::Mesh MakeMesh(const BenchLevelShape& shape, const TexturesByPage& byPage, Random& random) {
    level_writer::Mesh mesh;
    const int vertexCount = random.Between(shape.minMeshVertices, shape.maxMeshVertices);
    const int columns = random.Between(8, 16);
    const int rows = (vertexCount + columns - 1) / columns;
    const int radius = random.Between(40, 300), step = random.Between(10, 60);
    const bool shaded = random.OneIn(4);
    for (int i = 0; i < vertexCount; ++i) {
        const int row = i / columns, column = i % columns;
        const double angle = 2.0 * std::numbers::pi * column / columns;
        const double ring = radius * (0.6 + 0.4 * std::sin(row * 0.7));
        mesh.vertices.push_back({static_cast<std::int16_t>(ring * std::cos(angle)),
                                 static_cast<std::int16_t>((row - rows / 2) * step),
                                 static_cast<std::int16_t>(ring * std::sin(angle))});
        if (shaded) {
            mesh.shades.push_back(static_cast<std::int16_t>(random.Between(0, 8191)));
        } else {
            mesh.normals.push_back({static_cast<std::int16_t>(16384 * std::cos(angle)), 0,
                                    static_cast<std::int16_t>(16384 * std::sin(angle))});
        }
    }
    mesh.centre = {0, 0, 0};
    mesh.radius = radius + rows * step / 2;

    std::uint16_t palette[4];
    const std::vector<std::uint16_t>* page = &byPage[random.Between(0, shape.pages32 - 1)];
    while (page->empty()) page = &byPage[random.Between(0, shape.pages32 - 1)];
    for (int k = 0; k < 3; ++k) palette[k] = (*page)[random.Between(0, static_cast<int>(page->size()) - 1)];
    palette[3] = static_cast<std::uint16_t>(random.Between(0, shape.objectTextures - 1));
    const auto at = [&](int row, int column) { return static_cast<std::uint16_t>(row * columns + column % columns); };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (at(row + 1, column + 1) >= vertexCount || at(row + 1, column) >= vertexCount) continue;
            const std::uint16_t a = at(row, column), b = at(row, column + 1), c = at(row + 1, column + 1),
                                d = at(row + 1, column);
            const std::uint16_t texture = palette[random.Between(0, 3)];
            if (random.Between(0, 9) < 3) {
                mesh.triangles.push_back({{a, b, c}, texture, 0});
                mesh.triangles.push_back({{a, c, d}, texture, 0});
            } else {
                mesh.rectangles.push_back({{a, b, c, d}, texture, 0});
            }
        }
    }
    return mesh;
}

// Four words a link: flags, then x, y, z of the offset from the parent.
// Pushes and pops stay balanced within the depth the format allows.
void AddMeshTree(std::vector<std::uint32_t>& trees, int meshCount, Random& random) {
    int depth = 0;
    for (int k = 1; k < meshCount; ++k) {
        std::uint32_t flags = 0;
        if (depth < 4 && random.OneIn(4)) {
            flags = 2;
            ++depth;
        } else if (depth > 0 && random.OneIn(3)) {
            flags = 1;
            --depth;
        }
        trees.push_back(flags);
        for (int axis = 0; axis < 3; ++axis) trees.push_back(static_cast<std::uint32_t>(random.Between(-300, 300)));
    }
}

level_writer::Room MakeRoom(const BenchLevelShape& shape, int index, Random& random) {
    level_writer::Room room;
    room.info = {static_cast<std::uint32_t>(index % 16) * 10240, static_cast<std::uint32_t>(index / 16) * 10240,
                 static_cast<std::uint32_t>(-2048), static_cast<std::uint32_t>(-6144)};
    const int vertexCount = random.Between(shape.minRoomVertices, shape.maxRoomVertices);
    const int rectangleCount = vertexCount, triangleCount = vertexCount / 8;

    room.vertices.count = static_cast<std::uint32_t>(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        Put16(room.vertices.bytes, (i % 40) * 256);
        Put16(room.vertices.bytes, -((i / 40) % 24) * 256);
        Put16(room.vertices.bytes, (i / 960) * 256 + random.Between(0, 3) * 64);
        Put16(room.vertices.bytes, 0x1000 + random.Between(0, 0xFF));
        Put16(room.vertices.bytes, 0);
        Put16(room.vertices.bytes, 0x7FFF - random.Between(0, 0x3FF));
    }
    room.rectangles.count = static_cast<std::uint32_t>(rectangleCount);
    for (int i = 0; i < rectangleCount; ++i) {
        const int a = random.Between(0, vertexCount - 42);
        for (int corner : {a, a + 1, a + 41, a + 40}) Put16(room.rectangles.bytes, corner);
        Put16(room.rectangles.bytes, random.Between(0, shape.objectTextures - 1));
    }
    room.triangles.count = static_cast<std::uint32_t>(triangleCount);
    for (int i = 0; i < triangleCount; ++i) {
        const int a = random.Between(0, vertexCount - 42);
        for (int corner : {a, a + 1, a + 40}) Put16(room.triangles.bytes, corner);
        Put16(room.triangles.bytes, random.Between(0, shape.objectTextures - 1));
    }
    room.numDataWords =
        static_cast<std::uint32_t>((8 + 12 * vertexCount + 10 * rectangleCount + 8 * triangleCount) / 2);
    room.portals = Filled(3, 32, static_cast<std::uint8_t>(index));
    room.numZSectors = static_cast<std::uint16_t>(random.Between(12, 24));
    room.numXSectors = static_cast<std::uint16_t>(random.Between(12, 24));
    room.sectors = level_writer::Pattern(static_cast<size_t>(room.numZSectors) * room.numXSectors * 8,
                                         static_cast<std::uint8_t>(index));
    room.colourLow = 0x4210;
    room.colourHigh = 0x0000;
    room.lights = Filled(4, 46, static_cast<std::uint8_t>(index + 1));
    room.statics = Filled(5, 20, static_cast<std::uint8_t>(index + 2));
    room.alternateRoom = 0xFFFF;
    return room;
}

}  // namespace

BenchLevelShape LargeLevelShape() {
    BenchLevelShape shape{};
    shape.meshes = 3000;
    shape.minMeshVertices = 50;
    shape.maxMeshVertices = 400;
    shape.pages32 = 40;
    shape.pages16 = 40;
    shape.miscBytes = 2 * kPage32Bytes;
    shape.moveables = 400;
    shape.maxMoveableMeshes = 30;
    shape.staticMeshes = 250;
    shape.rooms = 200;
    shape.minRoomVertices = 2000;
    shape.maxRoomVertices = 4000;
    shape.objectTextures = 4000;
    shape.sampleBytes = 4 << 20;
    return shape;
}

BenchLevelShape QuarterLevelShape() {
    BenchLevelShape shape = LargeLevelShape();
    for (int* count : {&shape.meshes, &shape.pages32, &shape.pages16, &shape.miscBytes, &shape.moveables,
                       &shape.staticMeshes, &shape.rooms, &shape.objectTextures, &shape.sampleBytes})
        *count /= 4;
    return shape;
}

Level MakeBenchLevel(const BenchLevelShape& shape, std::uint32_t seed) {
    Random random(seed);
    Level level;
    level.numRoomPages = static_cast<std::uint16_t>(shape.pages32 * 3 / 4);
    level.numObjectPages = static_cast<std::uint16_t>(shape.pages32 - level.numRoomPages);
    level.tex32 = Pages32(shape.pages32, random);
    level.tex16 = Pages16(level.tex32, std::min(shape.pages16, shape.pages32));
    level.misc = Pages32((shape.miscBytes + kPage32Bytes - 1) / kPage32Bytes, random);
    level.misc.resize(static_cast<size_t>(shape.miscBytes));

    for (int i = 0; i < shape.rooms; ++i) level.rooms.push_back(MakeRoom(shape, i, random));
    level.objectTextures = ObjectTextures(shape, random);
    const TexturesByPage byPage = GroupByPage(level.objectTextures, shape.pages32);
    for (int i = 0; i < shape.meshes; ++i) level.meshes.push_back(MakeMesh(shape, byPage, random));

    for (int i = 0; i < shape.moveables; ++i) {
        level_writer::Moveable moveable;
        moveable.objectId = static_cast<std::uint32_t>(i);
        moveable.numMeshes = static_cast<std::uint16_t>(random.Between(1, shape.maxMoveableMeshes));
        moveable.startingMesh = static_cast<std::uint16_t>(random.Between(0, shape.meshes - moveable.numMeshes));
        moveable.meshTree = static_cast<std::uint32_t>(level.meshTrees.size());
        moveable.frameOffset = static_cast<std::uint32_t>(i) * 64;
        moveable.animation = static_cast<std::uint16_t>(i);
        AddMeshTree(level.meshTrees, moveable.numMeshes, random);
        level.moveables.push_back(moveable);
    }
    for (int i = 0; i < shape.staticMeshes; ++i) {
        level_writer::StaticMesh mesh;
        mesh.id = static_cast<std::uint32_t>(i);
        mesh.mesh = static_cast<std::uint16_t>(random.Between(0, shape.meshes - 1));
        for (size_t k = 0; k + 1 < mesh.rest.size(); k += 2)
            mesh.rest[k] = static_cast<std::uint8_t>(random.Between(0, 255));
        level.staticMeshes.push_back(mesh);
    }

    // The rest of the level data, in proportion to the level's size.
    const auto units = static_cast<std::uint32_t>(shape.meshes / 750);
    level.floorData = Filled(5000 * units, 2, 1);
    level.animations = Filled(500 * units, 40, 2);
    level.stateChanges = Filled(250 * units, 6, 3);
    level.animDispatches = Filled(250 * units, 8, 4);
    level.animCommands = Filled(750 * units, 2, 5);
    level.frames = Filled(75000 * units, 2, 6);
    level.spriteTextures = Filled(50 * units, 16, 7);
    level.spriteSequences = Filled(10 * units, 8, 8);
    level.cameras = Filled(8 * units, 16, 9);
    level.flybyCameras = Filled(12 * units, 40, 10);
    level.soundSources = Filled(25 * units, 16, 11);
    level.boxes = Filled(500 * units, 8, 12);
    level.overlaps = Filled(1500 * units, 2, 13);
    level.zones = level_writer::Pattern(500 * units * 20, 14);
    level.animatedTextures = Filled(25 * units, 2, 15);
    level.items = Filled(100 * units, 24, 16);
    level.aiObjects = Filled(12 * units, 24, 17);
    level.soundDetails = Filled(75 * units, 8, 18);
    level.sampleIndices = Filled(75 * units, 4, 19);

    level.numSamples = 75 * units;
    level.sampleBytes.resize(static_cast<size_t>(shape.sampleBytes));
    for (auto& byte : level.sampleBytes) byte = static_cast<std::uint8_t>(random.Word() >> 24);
    return level;
}
