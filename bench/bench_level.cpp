#include "bench_level.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "bench_floor_data.h"
#include "hidden_records.h"
#include "level_records.h"
#include "room_builder.h"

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

// Sprites: as many textures, a few standing in each room, sequences from
// an object id no moveable has.
constexpr int kSpriteTextures = 100;
constexpr int kSpritesPerRoom = 4;
constexpr std::int32_t kFirstSpriteObject = 1000;
constexpr int kCell = 256;

// Rooms stand side by side in rows of 16, x growing along a row and z from
// row to row. The rooms of a column are all as wide, those of a row all as
// deep (whole squares of 4 x 4 cells), so neighbours share whole walls;
// each two neighbours are joined by a doorway of 4 x 8 cells standing on
// the floor. Along a row the doorways line up, so that a room sees down the
// row through them; between rows each lies anywhere along the wall.
constexpr int kRoomsPerRow = 16;
constexpr int kCellsPerSquare = 4;
constexpr int kDoorCells = 4;
constexpr int kDoorRows = 8;

enum class Wall { West, East, South, North };  // x low, x high, z low, z high

struct Doorway {
    Wall wall;
    int first;           // its first cell along the wall, from the room's origin
    std::uint16_t room;  // the room beyond
};

struct RoomPlan {
    int originX, originZ;
    int cellsX, cellsZ;  // across the floor
    int rows;            // of wall cells
    std::vector<Doorway> doorways;
};

// Each room's place, size and doorways. The rows of wall cells bring the
// vertex count into the shape's range: 2 (x + 1)(z + 1) for floor and
// ceiling, 2 (x + z) for each row of wall corners between them.
std::vector<RoomPlan> PlanRooms(const BenchLevelShape& shape, Random& random) {
    const int rowCount = (shape.rooms + kRoomsPerRow - 1) / kRoomsPerRow;
    // Sides of whole squares up to about the size whose floor and ceiling
    // take half the most vertices a room has (8 squares for the large shape).
    const int mostSquares = std::max(2, static_cast<int>(std::sqrt(shape.maxRoomVertices / 3.5)) / kCellsPerSquare);
    const auto side = [&] { return kCellsPerSquare * random.Between(std::max(2, mostSquares - 3), mostSquares); };
    std::vector<int> widths(kRoomsPerRow), depths(static_cast<std::size_t>(rowCount)), doorZ(depths.size());
    for (int& width : widths) width = side();
    for (std::size_t r = 0; r < depths.size(); ++r) {
        depths[r] = side();
        doorZ[r] = random.Between(2, depths[r] - kDoorCells - 2);
    }
    std::vector<RoomPlan> plans;
    int originZ = 0;
    for (int row = 0; row < rowCount; ++row) {
        int originX = 0;
        for (int column = 0; column < kRoomsPerRow && static_cast<int>(plans.size()) < shape.rooms; ++column) {
            RoomPlan plan{
                originX, originZ, widths[static_cast<std::size_t>(column)], depths[static_cast<std::size_t>(row)],
                0,       {}};
            const int target = random.Between(shape.minRoomVertices + 200, shape.maxRoomVertices - 200);
            const int surfaces = 2 * (plan.cellsX + 1) * (plan.cellsZ + 1);
            plan.rows = std::max(kDoorRows + 2, (target - surfaces) / (2 * (plan.cellsX + plan.cellsZ)) + 1);
            plans.push_back(plan);
            originX += plan.cellsX * kCell;
        }
        originZ += depths[static_cast<std::size_t>(row)] * kCell;
    }
    const auto joined = [&](std::size_t a, std::size_t b, Wall aWall, Wall bWall, int first) {
        plans[a].doorways.push_back({aWall, first, static_cast<std::uint16_t>(b)});
        plans[b].doorways.push_back({bWall, first, static_cast<std::uint16_t>(a)});
    };
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const std::size_t row = i / kRoomsPerRow, column = i % kRoomsPerRow;
        if (column + 1 < kRoomsPerRow && i + 1 < plans.size()) joined(i, i + 1, Wall::East, Wall::West, doorZ[row]);
        if (i + kRoomsPerRow < plans.size())
            joined(i, i + kRoomsPerRow, Wall::North, Wall::South, random.Between(2, plans[i].cellsX - kDoorCells - 2));
    }
    return plans;
}

// The doorway's opening record: the room beyond, the normal facing into
// this room, the four corners from this room's origin (floor first).
level_writer::Portal Opening(const RoomPlan& plan, const Doorway& doorway) {
    const auto n = [](int value) { return static_cast<std::int16_t>(value); };
    const int from = doorway.first * kCell, to = (doorway.first + kDoorCells) * kCell, top = -kDoorRows * kCell;
    level_writer::Portal portal;
    portal.adjoiningRoom = doorway.room;
    const bool alongZ = doorway.wall == Wall::West || doorway.wall == Wall::East;
    const int at = doorway.wall == Wall::East    ? plan.cellsX * kCell
                   : doorway.wall == Wall::North ? plan.cellsZ * kCell
                                                 : 0;
    const int inward = doorway.wall == Wall::East || doorway.wall == Wall::North ? -1 : 1;
    portal.normal = alongZ ? level_writer::MeshVertex{n(inward), 0, 0} : level_writer::MeshVertex{0, 0, n(inward)};
    const int alongs[4] = {from, to, to, from}, heights[4] = {0, 0, top, top};
    for (int k = 0; k < 4; ++k) {
        portal.corners[static_cast<std::size_t>(k)] =
            alongZ ? level_writer::MeshVertex{n(at), n(heights[k]), n(alongs[k])}
                   : level_writer::MeshVertex{n(alongs[k]), n(heights[k]), n(at)};
    }
    return portal;
}

// Floor, ceiling and four walls with their doorways left open, each cell a
// rectangle or (one in eight) two triangles, textured from a palette spread
// over many pages and lit by a lamp of the room's own colour; five static
// meshes stand on the floor.
level_writer::Room MakeRoom(const BenchLevelShape& shape, const RoomPlan& plan, std::size_t index, Random& random) {
    const int sideX = plan.cellsX * kCell, sideZ = plan.cellsZ * kCell, height = plan.rows * kCell;
    const int x0 = plan.originX, z0 = plan.originZ, x1 = x0 + sideX, z1 = z0 + sideZ;
    const int hue[3] = {random.Between(8, 31), random.Between(8, 31), random.Between(8, 31)};
    const level_writer::GridPoint lamp{x0 + sideX / 2, -height * 3 / 4, z0 + sideZ / 2};
    level_writer::RoomBuilder room(x0, z0, 0, -height, [&](const level_writer::GridPoint& p) {
        const double d = std::hypot(p.x - lamp.x, p.y - lamp.y, p.z - lamp.z) / ((sideX + sideZ) / 2 + height);
        const double light = std::clamp(1.1 - d, 0.2, 1.0);
        return level_writer::Colour15(static_cast<int>(hue[0] * light), static_cast<int>(hue[1] * light),
                                      static_cast<int>(hue[2] * light));
    });

    std::uint16_t palette[8];
    for (std::uint16_t& texture : palette)
        texture = static_cast<std::uint16_t>(random.Between(0, shape.objectTextures - 1));
    // Cells of a wall are counted along it from the surface's top left;
    // `cellFromOrigin` turns that count into the cell from the room's origin.
    const auto wallCell = [&](Wall wall, const auto& cellFromOrigin) {
        return [&, wall, cellFromOrigin](int i, int j) {
            level_writer::SurfaceCell cell{false, palette[random.Between(0, 7)], random.OneIn(8)};
            const int along = cellFromOrigin(i);
            for (const Doorway& doorway : plan.doorways) {
                if (doorway.wall == wall && along >= doorway.first && along < doorway.first + kDoorCells &&
                    j >= plan.rows - kDoorRows)
                    cell.open = true;
            }
            return cell;
        };
    };
    const auto cell = [&](int, int) {
        return level_writer::SurfaceCell{false, palette[random.Between(0, 7)], random.OneIn(8)};
    };
    const auto same = [](int i) { return i; };
    const auto reversedX = [&](int i) { return plan.cellsX - 1 - i; };
    const auto reversedZ = [&](int i) { return plan.cellsZ - 1 - i; };
    const level_writer::GridPoint east{kCell, 0, 0}, west{-kCell, 0, 0}, north{0, 0, kCell}, south{0, 0, -kCell},
        down{0, kCell, 0};
    // Each surface's front faces into the room.
    room.Surface({x0, 0, z1}, east, south, plan.cellsX, plan.cellsZ, cell);
    room.Surface({x1, -height, z1}, west, south, plan.cellsX, plan.cellsZ, cell);
    room.Surface({x1, -height, z0}, west, down, plan.cellsX, plan.rows, wallCell(Wall::South, reversedX));
    room.Surface({x0, -height, z1}, east, down, plan.cellsX, plan.rows, wallCell(Wall::North, same));
    room.Surface({x0, -height, z0}, north, down, plan.cellsZ, plan.rows, wallCell(Wall::West, same));
    room.Surface({x1, -height, z1}, south, down, plan.cellsZ, plan.rows, wallCell(Wall::East, reversedZ));

    for (int k = 0; k < 5; ++k) {
        room.Static({random.Between(x0 + 512, x1 - 512), 0, random.Between(z0 + 512, z1 - 512)},
                    static_cast<std::uint16_t>(random.Between(0, 65535)),
                    static_cast<std::uint16_t>(random.Between(0, shape.staticMeshes - 1)));
    }
    level_writer::RoomGeometry geometry = room.Finish(static_cast<std::uint16_t>(plan.cellsX / kCellsPerSquare),
                                                      static_cast<std::uint16_t>(plan.cellsZ / kCellsPerSquare));
    for (const Doorway& doorway : plan.doorways) geometry.portals.push_back(Opening(plan, doorway));
    level_writer::Room written = level_writer::MakeRoom(geometry);
    // Plants and flames: sprites standing at some of the room's vertices.
    std::vector<level_writer::RoomSpriteRecord> sprites(kSpritesPerRoom);
    for (level_writer::RoomSpriteRecord& sprite : sprites) {
        sprite.vertex = static_cast<std::int16_t>(random.Between(0, static_cast<int>(geometry.vertices.size()) - 1));
        sprite.texture = static_cast<std::int16_t>(random.Between(0, kSpriteTextures - 1));
    }
    written.sprites = level_writer::RoomSprites(sprites);
    written.lights = Filled(4, 46, static_cast<std::uint8_t>(index / kRoomsPerRow));
    written.colourLow = 0x4210;
    return written;
}

// Sprite textures of 64 x 64 texels somewhere on the pages, each a quad
// 256 wide and 256 high standing on its point.
level_writer::Counted SpriteTextures(const BenchLevelShape& shape, Random& random) {
    std::vector<level_writer::SpriteTextureRecord> textures(kSpriteTextures);
    for (level_writer::SpriteTextureRecord& texture : textures) {
        texture.page = static_cast<std::uint16_t>(random.Between(0, shape.pages32 - 1));
        texture.x = static_cast<std::uint8_t>(random.Between(0, 3) * 64);
        texture.y = static_cast<std::uint8_t>(random.Between(0, 3) * 64);
        texture.width = texture.height = 0x3F00;
        texture.left = -128;
        texture.top = -256;
        texture.right = 128;
        texture.bottom = 0;
    }
    return level_writer::SpriteTextures(textures);
}

// The resting keyframe of a moveable of `meshes` meshes: each mesh turned
// by three angles or about one axis.
level_writer::Keyframe RestingKeyframe(int meshes, Random& random) {
    level_writer::Keyframe keyframe;
    keyframe.offset = {0, static_cast<std::int16_t>(-random.Between(100, 600)), 0};
    for (int m = 0; m < meshes; ++m) {
        if (random.OneIn(2)) {
            keyframe.rotations.push_back(
                level_writer::KeyframeRotation::Angles(static_cast<std::uint16_t>(random.Between(0, 1023)),
                                                       static_cast<std::uint16_t>(random.Between(0, 1023)),
                                                       static_cast<std::uint16_t>(random.Between(0, 1023))));
        } else {
            keyframe.rotations.push_back(level_writer::KeyframeRotation::About(
                static_cast<level_writer::KeyframeRotation::Axis>(random.Between(1, 3)),
                static_cast<std::uint16_t>(random.Between(0, 4095))));
        }
    }
    return keyframe;
}

// A rotation swung from `rest` by `swing` (-1..1): three angles or one
// angle, as at rest.
level_writer::KeyframeRotation Swung(const level_writer::KeyframeRotation& rest, double swing) {
    using Rotation = level_writer::KeyframeRotation;
    const auto turn = [&](std::uint16_t angle, int reach, int unitsPerTurn) {
        const long units = angle + std::lround(reach * swing);
        return static_cast<std::uint16_t>((units % unitsPerTurn + unitsPerTurn) % unitsPerTurn);
    };
    if (rest.axis == Rotation::Axis::All)
        return Rotation::Angles(turn(rest.x, 60, 1024), turn(rest.y, 20, 1024), turn(rest.z, 40, 1024));
    return Rotation::About(rest.axis, turn(rest.angle, 300, 4096));
}

// The animations of a moveable with the most meshes: two cycles of 30 to
// 120 keyframes that swing every mesh from its resting turn, the first
// keyframe of the first the resting keyframe itself.
std::vector<std::pair<level_writer::Animation, std::vector<level_writer::Keyframe>>> Cycles(
    const level_writer::Keyframe& rest, std::uint16_t firstAnimation, Random& random) {
    std::vector<std::pair<level_writer::Animation, std::vector<level_writer::Keyframe>>> cycles;
    std::uint16_t tick = 0;
    for (int c = 0; c < 2; ++c) {
        const int keyframes = random.Between(30, 120);
        level_writer::Animation record;
        record.frameRate = static_cast<std::uint8_t>(random.Between(1, 4));
        record.frameStart = tick;
        record.frameEnd = static_cast<std::uint16_t>(tick + (keyframes - 1) * record.frameRate);
        record.nextAnimation = static_cast<std::uint16_t>(firstAnimation + c);
        record.nextFrame = tick;
        tick = static_cast<std::uint16_t>(record.frameEnd + 1);
        std::vector<level_writer::Keyframe> frames;
        for (int k = 0; k < keyframes; ++k) {
            const double phase = 6.283185307179586 * k / (keyframes - 1);
            level_writer::Keyframe keyframe = rest;
            keyframe.offset.y = static_cast<std::int16_t>(rest.offset.y - std::lround(20 * std::sin(2 * phase)));
            for (std::size_t m = 0; m < keyframe.rotations.size(); ++m)
                keyframe.rotations[m] = Swung(rest.rotations[m], std::sin(phase + 0.3 * static_cast<double>(m)));
            frames.push_back(keyframe);
        }
        cycles.emplace_back(record, std::move(frames));
    }
    return cycles;
}

// Animation records that need no frames of their own: one keyframe of
// `frameSize` words at the start of the frames.
Counted StillAnimations(std::uint32_t count, std::uint8_t frameSize) {
    level_writer::Animation still;
    still.frameSize = frameSize;
    return level_writer::Animations(std::vector<level_writer::Animation>(count, still));
}

// Words of the largest keyframe: its header and two words for each mesh.
constexpr int kKeyframeWordsAtMost = 9 + 2 * 30;

// Appends `count` patterned elements of `size` bytes to a raw array.
void Pad(Counted& array, std::uint32_t count, std::size_t size, std::uint8_t seed) {
    const Counted more = Filled(count, size, seed);
    array.count += more.count;
    array.bytes.insert(array.bytes.end(), more.bytes.begin(), more.bytes.end());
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

    level.objectTextures = ObjectTextures(shape, random);
    // The rooms draw from their own stream, so the rest of the level does
    // not change with their layout.
    Random roomRandom(seed + 2);
    const std::vector<RoomPlan> plans = PlanRooms(shape, roomRandom);
    for (std::size_t i = 0; i < plans.size(); ++i) level.rooms.push_back(MakeRoom(shape, plans[i], i, roomRandom));
    const TexturesByPage byPage = GroupByPage(level.objectTextures, shape.pages32);
    for (int i = 0; i < shape.meshes; ++i) level.meshes.push_back(MakeMesh(shape, byPage, random));

    // The animations draw from their own stream, so the rest of the level
    // stays as it was without them.
    Random animationRandom(seed + 1);
    for (int i = 0; i < shape.moveables; ++i) {
        level_writer::Moveable moveable;
        moveable.objectId = static_cast<std::uint32_t>(i);
        moveable.numMeshes = static_cast<std::uint16_t>(random.Between(1, shape.maxMoveableMeshes));
        moveable.startingMesh = static_cast<std::uint16_t>(random.Between(0, shape.meshes - moveable.numMeshes));
        moveable.meshTree = static_cast<std::uint32_t>(level.meshTrees.size());
        AddMeshTree(level.meshTrees, moveable.numMeshes, random);
        const level_writer::Keyframe rest = RestingKeyframe(moveable.numMeshes, random);
        if (moveable.numMeshes < shape.maxMoveableMeshes) {
            level_writer::AddRestingKeyframe(level, moveable, rest);
        } else {
            moveable.frameOffset = static_cast<std::uint32_t>(level.frames.bytes.size());
            moveable.animation = static_cast<std::uint16_t>(level.animations.count);
            for (const auto& [record, keyframes] : Cycles(rest, moveable.animation, animationRandom))
                level_writer::AppendAnimation(level, record, keyframes);
        }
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
    // Animations and frames beyond the resting keyframes, to the usual sizes.
    // The last moveable's range runs on to the end of the array: the
    // animations after its own are well-formed, of one keyframe.
    const Counted stills = StillAnimations(500 * units - std::min(500 * units, level.animations.count),
                                           static_cast<std::uint8_t>(kKeyframeWordsAtMost));
    level.animations.count += stills.count;
    level.animations.bytes.insert(level.animations.bytes.end(), stills.bytes.begin(), stills.bytes.end());
    level.stateChanges = Filled(250 * units, 6, 3);
    level.animDispatches = Filled(250 * units, 8, 4);
    level.animCommands = Filled(750 * units, 2, 5);
    Pad(level.frames, 75000 * units - std::min(75000 * units, level.frames.count), 2, 6);
    level.spriteTextures = SpriteTextures(shape, random);
    std::vector<level_writer::SpriteSequenceRecord> sequences(10 * units);
    for (std::size_t k = 0; k < sequences.size(); ++k) {
        sequences[k].objectId = static_cast<std::int32_t>(kFirstSpriteObject + k);
        sequences[k].count = 1;
        sequences[k].first = static_cast<std::int16_t>(random.Between(0, kSpriteTextures - 1));
    }
    level.spriteSequences = level_writer::SpriteSequences(sequences);
    level.cameras = Filled(8 * units, 16, 9);
    level.flybyCameras = Filled(12 * units, 40, 10);
    level.soundSources = Filled(25 * units, 16, 11);
    level.boxes = Filled(500 * units, 8, 12);
    level.overlaps = Filled(1500 * units, 2, 13);
    level.zones = level_writer::Pattern(500 * units * 20, 14);
    // Groups of four object textures, each a word n and its n + 1 textures.
    std::vector<std::vector<std::uint16_t>> groups(25 * units / 5);
    for (std::vector<std::uint16_t>& group : groups) {
        for (int k = 0; k < 4; ++k)
            group.push_back(static_cast<std::uint16_t>(random.Between(0, shape.objectTextures - 1)));
    }
    level.animatedTextures = level_writer::AnimatedTextures(groups);
    // Items stand on the floors of the rooms, each showing a moveable.
    std::vector<level_writer::Item> items(100 * units);
    for (level_writer::Item& item : items) {
        const int room = random.Between(0, shape.rooms - 1);
        const RoomPlan& plan = plans[static_cast<std::size_t>(room)];
        item.type = static_cast<std::int16_t>(random.Between(0, shape.moveables - 1));
        item.room = static_cast<std::int16_t>(room);
        item.x = plan.originX + random.Between(kCell, (plan.cellsX - 1) * kCell);
        item.z = plan.originZ + random.Between(kCell, (plan.cellsZ - 1) * kCell);
        item.angle = static_cast<std::int16_t>(random.Between(-32768, 32767));
    }
    level.items = level_writer::Items(items);
    // Floor data on the rooms' squares, naming the items and cameras.
    AddFloorData(level, 5000 * units, level.items.count, 8 * units, seed + 1);
    level.aiObjects = Filled(12 * units, 24, 17);
    level.soundDetails = Filled(75 * units, 8, 18);
    level.sampleIndices = Filled(75 * units, 4, 19);

    level.numSamples = 75 * units;
    level.sampleBytes.resize(static_cast<size_t>(shape.sampleBytes));
    for (auto& byte : level.sampleBytes) byte = static_cast<std::uint8_t>(random.Word() >> 24);
    return level;
}
