#include "world_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "base/parallel_batches.h"
#include "see_through.h"
#include "world/colour15.h"

namespace world_render {

namespace {

// Shades run from 0 (full light) to 8191 (darkest); the darkest keeps a
// quarter of the light, so textures stay readable.
constexpr float kDarkestShade = 8191.0f;
constexpr float kShadeFloor = 0.25f;

// Items without a pose: an untextured diamond this many units from its
// centre to each point, standing on the item's position, in this tint.
constexpr float kMarkerRadius = 96.0f;
constexpr world::Rgb kMarkerTint{1.0f, 0.35f, 0.75f};

// Rooms run to thousands of faces, meshes to hundreds: a few of either
// are enough work to hand a core at a time.
constexpr std::size_t kOwnersPerBatch = 4;

// The pass of a face by its object texture and corner count, but for its
// sides: opaque (0), alpha-tested (2) or additive (4). Alpha-tested ones
// whose region shows nothing through (when the pages are given) are drawn
// as opaque ones.
std::vector<std::uint8_t> PassesByTexture(const world::World& world, const world::PageSet* pages) {
    std::optional<SeeThroughRegions> regions;
    if (pages != nullptr) {
        regions.emplace(*pages);
        std::vector<std::uint32_t> alphaPages;
        for (const world::FaceTexture& texture : world.textures) {
            if (texture.blend == world::BlendMode::AlphaTest) alphaPages.push_back(texture.page);
        }
        regions->LookAt(alphaPages);
    }
    std::vector<std::uint8_t> passes(world.textures.size() * 2, 0);
    for (std::size_t t = 0; t < world.textures.size(); ++t) {
        const world::FaceTexture& texture = world.textures[t];
        for (const int corners : {3, 4}) {
            std::uint8_t pass = 0;
            if (texture.blend == world::BlendMode::Additive) pass = 4;
            if (texture.blend == world::BlendMode::AlphaTest)
                pass = !regions || regions->RegionHasClearTexel(texture, corners) ? 2 : 0;
            passes[t * 2 + (corners == 4 ? 1 : 0)] = pass;
        }
    }
    return passes;
}

// Pass and shape as one number, looked up rather than branched on: faces
// of every kind come mixed.
int ClassOf(const world::WorldFace& face, const std::vector<std::uint8_t>& passes) {
    const std::size_t key = static_cast<std::size_t>(face.objectTexture) * 2 + (face.cornerCount == 4 ? 1 : 0);
    const int pass = (key < passes.size() ? passes[key] : 0) + (face.doubleSided ? 1 : 0);
    return pass * kShapeCount + static_cast<int>(face.cornerCount == 4 ? FaceShape::Rectangle : FaceShape::Triangle);
}

// A mesh's faces are its rectangles, then its triangles.
std::size_t Triangles(const world::WorldMesh& mesh) {
    return mesh.faces.size() + mesh.rectangleCount;
}

// 0..1 to 0..255, rounded. Written with min and max (not clamp) and an int
// conversion, which compile to a few instructions without branches: this
// runs for every vertex of the level.
std::uint32_t Channel(float value) {
    const float scaled = std::min(std::max(value, 0.0f), 1.0f) * 255.0f;
    return static_cast<std::uint32_t>(static_cast<int>(scaled + 0.5f));
}

// -1..1 to 1..255, rounded half away from zero.
std::uint32_t NormalByte(float component) {
    const float scaled = std::min(std::max(component, -1.0f), 1.0f) * 127.0f;
    return static_cast<std::uint32_t>(128 + static_cast<int>(scaled + std::copysign(0.5f, scaled)));
}

std::uint32_t PackLight(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

}  // namespace

// A diamond of six points about (0, -radius, 0), its eight faces clockwise
// seen from outside, lit from its normals.
world::WorldMesh ItemMarkerMesh() {
    const float r = kMarkerRadius;
    world::WorldMesh mesh;
    mesh.vertices = {{0, -2 * r, 0}, {0, 0, 0}, {r, -r, 0}, {0, -r, r}, {-r, -r, 0}, {0, -r, -r}};
    mesh.normals = {{0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (const world::Vec3& v : mesh.vertices) mesh.bounds.Add(v);
    for (std::uint16_t k = 0; k < 4; ++k) {
        const auto a = static_cast<std::uint16_t>(2 + k), b = static_cast<std::uint16_t>(2 + (k + 1) % 4);
        world::WorldFace top, bottom;
        top.corners = {0, b, a, a};
        bottom.corners = {1, a, b, b};
        mesh.faces.push_back(top);
        mesh.faces.push_back(bottom);
    }
    return mesh;
}

InstanceRecord Instance(const world::Affine& transform, const world::Rgb& tint) {
    InstanceRecord record{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) record.rows[row][column] = transform.m[row][column];
    record.tint[0] = static_cast<std::uint8_t>(Channel(tint.r));
    record.tint[1] = static_cast<std::uint8_t>(Channel(tint.g));
    record.tint[2] = static_cast<std::uint8_t>(Channel(tint.b));
    record.tint[3] = 255;
    return record;
}

world::Bounds PlacedBounds(const world::Bounds& own, const world::Affine& transform) {
    world::Bounds placed;
    if (own.empty()) return placed;
    for (int k = 0; k < 8; ++k) {
        const world::Vec3 corner{k & 1 ? own.max.x : own.min.x, k & 2 ? own.max.y : own.min.y,
                                 k & 4 ? own.max.z : own.min.z};
        placed.Add(world::TransformPoint(transform, corner));
    }
    return placed;
}

namespace {

// The meshes a layout stores, by slot: the world's, then the marker.
class MeshSlots {
public:
    explicit MeshSlots(const world::World& world) : world_(world), marker_(ItemMarkerMesh()) {}
    std::size_t Count() const { return world_.meshes.size() + 1; }
    std::uint32_t Marker() const { return static_cast<std::uint32_t>(world_.meshes.size()); }
    const world::WorldMesh& operator[](std::size_t slot) const {
        return slot < world_.meshes.size() ? world_.meshes[slot] : marker_;
    }

private:
    const world::World& world_;
    world::WorldMesh marker_;
};

// Each texture's words, with its animated slot beside its layer; the last
// entry is for faces without texture.
std::vector<TextureWords> WordsByTexture(const world::World& world, const WorldLayout& layout) {
    const std::vector<std::uint32_t> layerOf = LayerOfPages(world.pageCount, layout.layerPages);
    const std::vector<std::uint16_t>& slots = layout.animated.slotOfTexture;
    std::vector<TextureWords> words(world.textures.size() + 1);
    for (std::size_t t = 0; t < world.textures.size(); ++t) {
        words[t] = WordsOf(world.textures[t], layerOf);
        if (t < slots.size()) words[t].layer |= std::uint32_t{slots[t]} << 16;
    }
    return words;
}

// Always inline, as SphereAbout: a call returns the record through memory
// that the caller copies again, for each of a level's million faces.
[[gnu::always_inline]] inline FaceRecord Record(const world::WorldFace& face, const std::vector<TextureWords>& textures,
                                                std::uint32_t vertexFirst) {
    const TextureWords& texture = textures[std::min<std::size_t>(face.objectTexture, textures.size() - 1)];
    FaceRecord record;
    record.words[0] = std::uint32_t{face.corners[0]} | std::uint32_t{face.corners[1]} << 16;
    record.words[1] = std::uint32_t{face.corners[2]} | std::uint32_t{face.corners[3]} << 16;
    record.words[2] = texture.texels01;
    record.words[3] = texture.texels23[face.cornerCount == 4 ? 0 : 1];
    record.words[4] = texture.layer;
    record.words[5] = vertexFirst;
    return record;
}

// The sphere about a face's corners (which the world guarantees index its
// owner's vertices). Always four corners, a triangle's third taken twice:
// the same sphere as of its three, without a branch on the shape.
template <class Vertex>
FaceSphere SphereOfFace(const world::WorldFace& face, const std::vector<Vertex>& vertices) {
    const std::uint16_t numbers[4] = {face.corners[0], face.corners[1], face.corners[2],
                                      face.corners[face.cornerCount == 4 ? 3 : 2]};
    world::Vec3 corners[4];
    for (int k = 0; k < 4; ++k) {
        assert(numbers[k] < vertices.size());
        if constexpr (std::is_same_v<Vertex, world::Vec3>) {
            corners[k] = vertices[numbers[k]];
        } else {
            corners[k] = vertices[numbers[k]].position;
        }
    }
    return SphereAbout(corners, 4);
}

// Writes an owner's faces from its start, pass by pass and, within a pass,
// rectangles then triangles, and their spheres at the same places (when
// `spheres` is not null); returns where each run went.
template <class Vertex>
PassRuns WriteFaces(const std::vector<world::WorldFace>& faces, const std::vector<Vertex>& vertices,
                    const OwnerStorage& storage, FaceRecord* out, FaceSphere* spheres,
                    const std::vector<std::uint8_t>& passes, const std::vector<TextureWords>& textures,
                    std::vector<std::uint8_t>& classes) {
    constexpr int kClassCount = kPassCount * kShapeCount;
    std::array<std::uint32_t, kClassCount> counts{};
    classes.resize(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int type = ClassOf(faces[i], passes);
        classes[i] = static_cast<std::uint8_t>(type);
        ++counts[type];
    }
    PassRuns runs{};
    std::array<FaceRecord*, kClassCount> cursors{};
    std::uint32_t first = storage.faceFirst;
    for (int type = 0; type < kClassCount; ++type) {
        runs[type / kShapeCount][type % kShapeCount] = FaceRun{first, counts[type]};
        cursors[type] = out + first;
        first += counts[type];
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        FaceRecord* record = cursors[classes[i]]++;
        *record = Record(faces[i], textures, storage.vertexFirst);
        if (spheres != nullptr) spheres[record - out] = SphereOfFace(faces[i], vertices);
    }
    return runs;
}

void WriteRoomVertices(const world::WorldRoom& room, WorldVertex* out) {
    // A channel's 32 values as bytes.
    static const std::array<std::uint32_t, 32> kBytes = [] {
        std::array<std::uint32_t, 32> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = Channel(world::kChannel15.value[i]);
        return bytes;
    }();
    for (const world::RoomVertex& v : room.vertices) {
        *out++ = WorldVertex{
            v.position.x, v.position.y, v.position.z,
            PackLight(kBytes[(v.colour >> 10) & 31u], kBytes[(v.colour >> 5) & 31u], kBytes[v.colour & 31u], 255)};
    }
}

void WriteMeshVertices(const world::WorldMesh& mesh, WorldVertex* out) {
    const std::size_t count = mesh.vertices.size();
    const bool normals = mesh.normals.size() == count, shades = mesh.shades.size() == count;
    for (std::size_t i = 0; i < count; ++i) {
        WorldVertex& vertex = out[i];
        vertex.x = mesh.vertices[i].x;
        vertex.y = mesh.vertices[i].y;
        vertex.z = mesh.vertices[i].z;
        if (normals) {
            const world::Vec3& n = mesh.normals[i];
            vertex.light = PackLight(NormalByte(n.x), NormalByte(n.y), NormalByte(n.z), 0);
            continue;
        }
        float light = 1.0f;
        if (shades) {
            const float shade = std::clamp(static_cast<float>(mesh.shades[i]), 0.0f, kDarkestShade);
            light = kShadeFloor + (1.0f - kShadeFloor) * (1.0f - shade / kDarkestShade);
        }
        const std::uint32_t channel = Channel(light);
        vertex.light = PackLight(channel, channel, channel, 255);
    }
}

std::size_t RunTriangles(const PassRuns& runs) {
    std::size_t triangles = 0;
    for (const auto& pass : runs) {
        triangles += std::size_t{pass[static_cast<int>(FaceShape::Rectangle)].count} * 2 +
                     pass[static_cast<int>(FaceShape::Triangle)].count;
    }
    return triangles;
}

}  // namespace

std::vector<std::uint32_t> NamedPages(const world::World& world, const WorldLayout* layout) {
    // Textures first, then their pages: faces outnumber both. A byte a
    // texture, and one more that every face naming none marks, so that the
    // million faces of a large level are marked without a branch.
    const std::size_t textureCount = world.textures.size();
    std::vector<std::uint8_t> marks(textureCount + 1, 0);
    const auto name = [&](const std::vector<world::WorldFace>& faces) {
        for (const world::WorldFace& face : faces) marks[std::min<std::size_t>(face.objectTexture, textureCount)] = 1;
    };
    for (std::size_t r = 0; r < world.rooms.size(); ++r) {
        if (layout == nullptr || (r < layout->roomStorage.size() && layout->roomStorage[r].stored))
            name(world.rooms[r].faces);
    }
    for (std::size_t m = 0; m < world.meshes.size(); ++m) {
        if (layout == nullptr || (m < layout->meshStorage.size() && layout->meshStorage[m].stored))
            name(world.meshes[m].faces);
    }
    // A group shows each of its members where any one of them is named.
    for (const std::vector<std::uint32_t>& group : world.animatedTextures) {
        const bool named =
            std::any_of(group.begin(), group.end(), [&](std::uint32_t t) { return t < textureCount && marks[t] != 0; });
        if (!named) continue;
        for (const std::uint32_t t : group) {
            if (t < textureCount) marks[t] = 1;
        }
    }
    std::vector<bool> pageNamed(world.pageCount, false);
    for (std::size_t t = 0; t < textureCount; ++t) {
        const std::uint16_t page = world.textures[t].page;
        if (marks[t] != 0 && page < pageNamed.size()) pageNamed[page] = true;
    }
    for (const world::WorldSprite& sprite : world.sprites) {
        if (sprite.page < pageNamed.size()) pageNamed[sprite.page] = true;
    }
    std::vector<std::uint32_t> pages;
    for (std::uint32_t page = 0; page < pageNamed.size(); ++page) {
        if (pageNamed[page]) pages.push_back(page);
    }
    return pages;
}

namespace {

// Storage in the two buffers, rooms first: what would overrun either
// buffer is left out, and everything after it.
class BufferFill {
public:
    BufferFill(WorldLayout& layout, std::size_t bufferBytes)
        : layout_(layout),
          vertexLimit_(bufferBytes / sizeof(WorldVertex)),
          faceLimit_(bufferBytes / sizeof(FaceRecord)) {}

    void Store(const std::vector<world::WorldFace>& faces, std::size_t vertexCount, OwnerStorage& storage,
               const char* kind, std::size_t index) {
        if (full_ || layout_.vertices + vertexCount > vertexLimit_ || layout_.faces + faces.size() > faceLimit_) {
            if (!full_) firstLeftOut_ = std::string(kind) + " " + std::to_string(index);
            full_ = true;
            return;
        }
        storage = OwnerStorage{static_cast<std::uint32_t>(layout_.vertices), static_cast<std::uint32_t>(vertexCount),
                               static_cast<std::uint32_t>(layout_.faces), true};
        layout_.vertices += vertexCount;
        layout_.faces += faces.size();
    }
    bool Full() const { return full_; }
    const std::string& FirstLeftOut() const { return firstLeftOut_; }

private:
    WorldLayout& layout_;
    std::size_t vertexLimit_, faceLimit_;
    bool full_ = false;
    std::string firstLeftOut_;
};

// Each room's states and its three draw groups, and its storage.
void PlanRooms(const world::World& world, WorldLayout& layout, BufferFill& fill) {
    const std::size_t roomCount = world.rooms.size();
    layout.rooms.reserve(roomCount);
    layout.groups.reserve(roomCount * 3);
    layout.roomStorage.assign(roomCount, OwnerStorage{});
    for (std::size_t r = 0; r < roomCount; ++r) {
        const world::WorldRoom& room = world.rooms[r];
        layout.rooms.push_back(RoomStates{world::RoomShown(room, false), world::RoomShown(room, true)});
        const auto index = static_cast<std::uint32_t>(r);
        layout.groups.push_back(DrawGroup{index, PartKind::Room, room.bounds});
        layout.groups.push_back(DrawGroup{index, PartKind::StaticMesh, world::Bounds{}});
        layout.groups.push_back(DrawGroup{index, PartKind::Item, world::Bounds{}});
        fill.Store(room.faces, room.vertices.size(), layout.roomStorage[r], "room", r);
        layout.bounds.Add(room.bounds);
    }
}

// The placements that fit the budget, in order: statics, then items (an
// item whole or not at all). Marks the mesh slots they use.
class Placing {
public:
    Placing(const world::World& world, const MeshSlots& meshes, WorldLayout& layout, std::size_t budget)
        : world_(world),
          meshes_(meshes),
          layout_(layout),
          budget_(budget),
          triangles_(meshes.Count()),
          used_(meshes.Count(), false) {}

    void PlaceAll() {
        std::size_t mostPlaced = world_.statics.size();
        for (const world::ItemPlacement& item : world_.items)
            mostPlaced +=
                item.pose != world::kMarker ? world_.poses[static_cast<std::size_t>(item.pose)].meshes.size() : 1;
        layout_.placed.reserve(std::min(mostPlaced, kMostPlacedMeshes));
        // Once the budget is spent nothing more is placed: the loops stop
        // there rather than weigh placements a hostile file may hold by
        // the million.
        for (std::size_t s = 0; s < world_.statics.size() && !spent_; ++s) {
            const world::StaticPlacement& placement = world_.statics[s];
            if (TrianglesOf(placement.mesh) == 0 || !Fits(TrianglesOf(placement.mesh), 1)) continue;
            Place(placement.mesh, placement.room,
                  world::PlacementOwner{world::PlacementKind::Static, static_cast<std::uint32_t>(s), 0},
                  placement.transform, placement.colour);
        }
        std::vector<bool> drawnAsSprite(world_.items.size(), false);
        for (const world::WorldSprite& sprite : world_.sprites) {
            if (sprite.item >= 0) drawnAsSprite[static_cast<std::size_t>(sprite.item)] = true;
        }
        for (std::size_t i = 0; i < world_.items.size() && !spent_; ++i) {
            if (world_.items[i].pose != world::kMarker || !drawnAsSprite[i]) PlaceItem(i);
        }
    }

    bool Spent() const { return spent_; }
    const std::vector<bool>& Used() const { return used_; }
    std::size_t TrianglesOf(std::uint32_t slot) {
        if (!triangles_[slot]) triangles_[slot] = Triangles(meshes_[slot]);
        return *triangles_[slot];
    }

private:
    void PlaceItem(std::size_t i) {
        const world::ItemPlacement& item = world_.items[i];
        const auto index = static_cast<std::uint32_t>(i);
        if (item.pose == world::kMarker) {
            if (Fits(TrianglesOf(meshes_.Marker()), 1)) {
                Place(meshes_.Marker(), item.room, world::PlacementOwner{world::PlacementKind::Item, index, 0},
                      world::Translation(item.position), kMarkerTint);
            }
            return;
        }
        const world::MoveablePose& pose = world_.poses[static_cast<std::size_t>(item.pose)];
        std::size_t triangles = 0, placedMeshes = 0;
        for (const world::PosedMesh& posedMesh : pose.meshes) {
            triangles += TrianglesOf(posedMesh.mesh);
            placedMeshes += TrianglesOf(posedMesh.mesh) > 0 ? 1 : 0;
        }
        if (!Fits(triangles, placedMeshes)) return;
        for (const world::PosedMesh& posedMesh : pose.meshes) {
            if (TrianglesOf(posedMesh.mesh) == 0) continue;
            Place(posedMesh.mesh, item.room, world::PlacementOwner{world::PlacementKind::Item, index, posedMesh.part},
                  item.transform * posedMesh.transform, world::Rgb{});
        }
    }

    bool Fits(std::size_t triangles, std::size_t placedMeshes) {
        if (spent_ || layout_.placedTriangles + triangles > budget_ ||
            layout_.placed.size() + placedMeshes > kMostPlacedMeshes) {
            spent_ = true;
            return false;
        }
        layout_.placedTriangles += triangles;
        return true;
    }

    void Place(std::uint32_t slot, std::uint32_t room, const world::PlacementOwner& owner,
               const world::Affine& transform, const world::Rgb& tint) {
        const PartKind kind = owner.kind == world::PlacementKind::Static ? PartKind::StaticMesh : PartKind::Item;
        const auto group = static_cast<std::uint32_t>(room * 3 + static_cast<std::uint32_t>(kind));
        layout_.placed.push_back(
            PlacedMesh{slot, group, owner, Instance(transform, tint), PlacedBounds(meshes_[slot].bounds, transform)});
        used_[slot] = true;
    }

    const world::World& world_;
    const MeshSlots& meshes_;
    WorldLayout& layout_;
    std::size_t budget_;
    std::vector<std::optional<std::size_t>> triangles_;
    std::vector<bool> used_;
    bool spent_ = false;
};

// The used meshes' storage, after the rooms'; placements of a mesh left
// out go with it.
void StoreMeshes(const MeshSlots& meshes, Placing& placing, WorldLayout& layout, BufferFill& fill,
                 ProblemList& problems, std::size_t bufferBytes) {
    layout.meshBounds.resize(meshes.Count());
    for (std::size_t slot = 0; slot < meshes.Count(); ++slot) layout.meshBounds[slot] = meshes[slot].bounds;
    layout.meshStorage.assign(meshes.Count(), OwnerStorage{});
    for (std::uint32_t slot = 0; slot < meshes.Count(); ++slot) {
        if (placing.Used()[slot])
            fill.Store(meshes[slot].faces, meshes[slot].vertices.size(), layout.meshStorage[slot], "mesh", slot);
    }
    if (!fill.Full()) return;
    std::erase_if(layout.placed, [&](const PlacedMesh& placed) {
        if (layout.meshStorage[placed.mesh].stored) return false;
        layout.placedTriangles -= placing.TrianglesOf(placed.mesh);
        return true;
    });
    problems.Add(problem::kBufferFull, [&] {
        return fill.FirstLeftOut() + " and those after it; " + std::to_string(bufferBytes) + " bytes a buffer";
    });
}

// The pages the stored faces name, each a layer while there are layers;
// the sprites and animated textures on them.
void PlanPages(const world::World& world, WorldLayout& layout, ProblemList& problems, std::size_t layerLimit) {
    layout.layerPages = NamedPages(world, &layout);
    if (layout.layerPages.size() > layerLimit) {
        problems.Add(problem::kPagesPastLimit, [&] {
            return std::to_string(layout.layerPages.size()) + " pages named, " + std::to_string(layerLimit) +
                   " held; first left out: page " + std::to_string(layout.layerPages[layerLimit]);
        });
        layout.layerPages.resize(layerLimit);
    }
    const std::vector<std::uint32_t> layerOf = LayerOfPages(world.pageCount, layout.layerPages);
    layout.sprites = PlanSprites(world, layerOf);
    layout.animated = PlanAnimatedTextures(world, layerOf);
    for (const PlacedSprite& sprite : layout.sprites) {
        const world::Vec3 point{sprite.record.point[0], sprite.record.point[1], sprite.record.point[2]};
        layout.groups[sprite.group].bounds.Add(point);
        layout.bounds.Add(point);
    }
}

// The placed meshes by mesh slot (keeping their order within a slot), and
// each item's found again after the sort.
void OrderPlaced(std::size_t slots, std::size_t items, WorldLayout& layout) {
    // A counting sort: a level places thousands.
    std::vector<std::size_t> slotFirst(slots + 1, 0);
    for (const PlacedMesh& placed : layout.placed) ++slotFirst[placed.mesh + 1];
    for (std::size_t slot = 0; slot < slots; ++slot) slotFirst[slot + 1] += slotFirst[slot];
    std::vector<PlacedMesh> bySlot(layout.placed.size());
    for (const PlacedMesh& placed : layout.placed) bySlot[slotFirst[placed.mesh]++] = placed;
    layout.placed = std::move(bySlot);

    layout.itemPlacedFirst.assign(items + 1, 0);
    for (const PlacedMesh& placed : layout.placed) {
        if (placed.owner.kind == world::PlacementKind::Item) ++layout.itemPlacedFirst[placed.owner.index + 1];
    }
    for (std::size_t i = 0; i < items; ++i) layout.itemPlacedFirst[i + 1] += layout.itemPlacedFirst[i];
    layout.itemPlaced.resize(layout.itemPlacedFirst.back());
    std::vector<std::uint32_t> next(layout.itemPlacedFirst.begin(), layout.itemPlacedFirst.end() - 1);
    for (std::size_t k = 0; k < layout.placed.size(); ++k) {
        const PlacedMesh& placed = layout.placed[k];
        if (placed.owner.kind == world::PlacementKind::Item)
            layout.itemPlaced[next[placed.owner.index]++] = static_cast<std::uint32_t>(k);
    }
}

}  // namespace

WorldLayout PlanWorld(const world::World& world, ProblemList& problems, std::size_t placedTriangleBudget,
                      std::size_t bufferBytes, std::size_t layerLimit) {
    WorldLayout layout;
    const MeshSlots meshes(world);
    BufferFill fill(layout, bufferBytes);
    PlanRooms(world, layout, fill);

    Placing placing(world, meshes, layout, placedTriangleBudget);
    placing.PlaceAll();
    if (placing.Spent()) {
        problems.Add(problem::kPlacedBudgetSpent, [&] {
            return std::to_string(layout.placed.size()) + " meshes of " + std::to_string(layout.placedTriangles) +
                   " triangles placed";
        });
    }
    StoreMeshes(meshes, placing, layout, fill, problems, bufferBytes);
    PlanPages(world, layout, problems, layerLimit);
    for (const PlacedMesh& placed : layout.placed) {
        layout.groups[placed.group].bounds.Add(placed.bounds);
        layout.bounds.Add(placed.bounds);
    }
    OrderPlaced(meshes.Count(), world.items.size(), layout);
    return layout;
}

void WriteWorld(const world::World& world, WorldLayout& layout, WorldVertex* vertices, FaceRecord* faces,
                const world::PageSet* pages, FaceSphere* spheres,
                const std::function<void(std::size_t room)>& roomWritten) {
    const std::vector<std::uint8_t> passes = PassesByTexture(world, pages);
    const std::vector<TextureWords> textures = WordsByTexture(world, layout);
    const MeshSlots meshes(world);
    // The layout was planned for this world.
    assert(world.rooms.size() == layout.roomStorage.size() && meshes.Count() == layout.meshStorage.size());
    const std::size_t roomCount = world.rooms.size();
    const std::size_t slotCount = meshes.Count();
    layout.roomRuns.assign(layout.roomStorage.size(), PassRuns{});
    layout.meshRuns.assign(layout.meshStorage.size(), PassRuns{});

    // Each owner writes only its own stretches and its own runs.
    RunInBatches(roomCount + slotCount, kOwnersPerBatch, [&](std::size_t begin, std::size_t end, std::size_t) {
        std::vector<std::uint8_t> classes;
        for (std::size_t owner = begin; owner < end; ++owner) {
            if (owner < roomCount) {
                const OwnerStorage& storage = layout.roomStorage[owner];
                if (!storage.stored) continue;
                const world::WorldRoom& room = world.rooms[owner];
                WriteRoomVertices(room, vertices + storage.vertexFirst);
                layout.roomRuns[owner] =
                    WriteFaces(room.faces, room.vertices, storage, faces, spheres, passes, textures, classes);
                if (roomWritten) roomWritten(owner);
            } else {
                const std::size_t slot = owner - roomCount;
                const OwnerStorage& storage = layout.meshStorage[slot];
                if (!storage.stored) continue;
                WriteMeshVertices(meshes[slot], vertices + storage.vertexFirst);
                layout.meshRuns[slot] = WriteFaces(meshes[slot].faces, meshes[slot].vertices, storage, faces, spheres,
                                                   passes, textures, classes);
            }
        }
    });
    layout.roomTriangles = 0;
    for (const PassRuns& runs : layout.roomRuns) layout.roomTriangles += RunTriangles(runs);
}

}  // namespace world_render
