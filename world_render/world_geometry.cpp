/*
 * Turns a World into corner arrays, one per pass. Rooms are always cut into triangles; static
 * meshes and items are first weighed in order against a corner budget, then transformed, lit and
 * appended. A counting pass sizes every array before anything is written. Builder is driven room
 * by room as BeginGroup, adds, EndGroup, three times per room (room, statics, items). Each add
 * fills a shared point buffer that AddFace then reads by corner number.
 */
#include "world_geometry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Light of object meshes with normals: a fixed light from above and a
// little to the side, over an ambient part so that no face goes black.
constexpr float kAmbient = 0.4f;
// Example: a normal along -y gives a dot product of 0.84, so light 0.4 + 0.6 × 0.84 = 0.904; a
// normal facing away from the light keeps the ambient 0.4 alone.
constexpr float kDiffuse = 0.6f;
constexpr Vec3 kToLight{0.32f, -0.84f, 0.44f};  // unit length
// Shades run from 0 (full light) to 8191 (darkest); the darkest keeps a
// quarter of the light, so textures stay readable.
constexpr float kDarkestShade = 8191.0f;
// Example: shade 4096 gives 0.25 + 0.75 × (1 − 4096/8191) ≈ 0.625.
constexpr float kShadeFloor = 0.25f;

// Items without a pose: a diamond this many units from its centre to each
// point, standing on the item's position.
constexpr float kMarkerRadius = 96.0f;
constexpr Rgb kMarkerColour{1.0f, 0.35f, 0.75f};

// Corner orders that split a face into triangles, clockwise as stored.
constexpr std::uint8_t kRectangleCorners[6] = {0, 1, 3, 1, 2, 3};
// A rectangle becomes triangles 0-1-3 and 1-2-3, which share its 1-3 diagonal; a triangle keeps
// its three corners as they are.
constexpr std::uint8_t kTriangleCorners[3] = {0, 1, 2};

// Opaque, alpha-tested and additive faces take passes 0, 2 and 4, plus one when double-sided: an
// additive double-sided face goes to pass 5. Any other blend counts as opaque.
FacePass PassOf(const WorldFace& face) {
    int pass = 0;
    if (face.blend == BlendMode::AlphaTest) pass = 2;
    if (face.blend == BlendMode::Additive) pass = 4;
    return static_cast<FacePass>(pass + (face.doubleSided ? 1 : 0));
}

// Corners written, not corners stored: a rectangle becomes two triangles, six corners, and any
// count other than 4 is treated as a triangle.
std::uint32_t CornersOf(const WorldFace& face) {
    return face.cornerCount == 4 ? 6u : 3u;
}

// The value is clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5, which rounds to
// 128, and 1.3 gives 255.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A lit point of a placed mesh, before it is cut into faces.
struct PlacedPoint {
    Vec3 position;
    std::uint8_t r, g, b;
};

// Corners per pass of one mesh's faces, counted once per mesh.
using PassCounts = std::array<std::size_t, kPassCount>;

// Appends faces to the pass arrays of out_ and records, for each group, where its corners landed
// in each pass and the bounds they cover.
class Builder {
public:
    explicit Builder(WorldGeometry& out) : out_(out) {}

    // Only counts and writes nothing, so it can run before any group is begun.
    void Count(const WorldFace& face, PassCounts& counts) const {
        counts[static_cast<int>(PassOf(face))] += CornersOf(face);
    }

    // Remembers each pass's current size, so that EndGroup can tell which corners this group
    // added.
    void BeginGroup(std::uint32_t room, PartKind kind) {
        out_.groups.push_back(DrawGroup{room, kind, Bounds{}});
        group_ = static_cast<std::uint32_t>(out_.groups.size() - 1);
        for (int p = 0; p < kPassCount; ++p) groupStart_[p] = out_.passes[p].size();
    }

    // A group that added nothing to a pass gets no range there. Ranges stay in corner order
    // because groups are filled one after another.
    void EndGroup() {
        for (int p = 0; p < kPassCount; ++p) {
            const std::size_t end = out_.passes[p].size();
            if (end == groupStart_[p]) continue;
            out_.ranges[p].push_back(GroupRange{group_, static_cast<std::uint32_t>(groupStart_[p]),
                                                static_cast<std::uint32_t>(end - groupStart_[p])});
        }
        out_.bounds.Add(out_.groups[group_].bounds);
    }

    // Room vertices keep their own position and colour, with no transform and no lighting.
    void AddRoom(const WorldRoom& room) {
        const std::size_t count = room.vertices.size();
        points_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const RoomVertex& v = room.vertices[i];
            points_[i] = PlacedPoint{v.position, Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b)};
        }
        for (const WorldFace& face : room.faces) AddFace(face);
    }

    // The mesh through `transform`, its light scaled by `tint`.
    void AddMesh(const WorldMesh& mesh, const Affine& transform, const Rgb& tint) {
        const std::size_t count = mesh.vertices.size();
        points_.resize(count);
        // Normals take precedence over shades. Either is used only when it has exactly one entry
        // per vertex; otherwise the point gets full light 1.0 before the tint.
        const bool normals = mesh.normals.size() == count, shades = mesh.shades.size() == count;
        for (std::size_t i = 0; i < count; ++i) {
            float light = 1.0f;
            if (normals) {
                // The normal is turned with the placement, so the light stays fixed in the world
                // while the mesh rotates.
                const Vec3 n = TransformDirection(transform, mesh.normals[i]);
                light = kAmbient + kDiffuse * std::max(0.0f, n.x * kToLight.x + n.y * kToLight.y + n.z * kToLight.z);
            } else if (shades) {
                // Shades above 8191 are clamped and read as darkest.
                const float shade = std::clamp(static_cast<float>(mesh.shades[i]), 0.0f, kDarkestShade);
                light = kShadeFloor + (1.0f - kShadeFloor) * (1.0f - shade / kDarkestShade);
            }
            points_[i] = PlacedPoint{TransformPoint(transform, mesh.vertices[i]), Channel(light * tint.r),
                                     Channel(light * tint.g), Channel(light * tint.b)};
        }
        for (const WorldFace& face : mesh.faces) AddFace(face);
    }

    // Six points: 0 is the top tip, 1 the bottom tip resting on standingAt, and 2 to 5 a ring one
    // radius above it. That makes eight triangles, the 24 corners BuildWorldGeometry counts.
    void AddMarker(const Vec3& standingAt) {
        const float r = kMarkerRadius;
        const Vec3 c{standingAt.x, standingAt.y - r, standingAt.z};
        const Vec3 tips[6] = {{c.x, c.y - r, c.z}, {c.x, c.y + r, c.z}, {c.x + r, c.y, c.z},
                              {c.x, c.y, c.z + r}, {c.x - r, c.y, c.z}, {c.x, c.y, c.z - r}};
        points_.assign(6, PlacedPoint{});
        for (int i = 0; i < 6; ++i) {
            points_[i] =
                PlacedPoint{tips[i], Channel(kMarkerColour.r), Channel(kMarkerColour.g), Channel(kMarkerColour.b)};
        }
        for (std::uint16_t pole : {0, 1}) {
            for (std::uint16_t k = 0; k < 4; ++k) {
                WorldFace face;
                face.cornerCount = 3;
                // Each k joins ring point a to the next one round, wrapping back to 2: for k = 3,
                // a = 5 and b = 2.
                const auto a = static_cast<std::uint16_t>(2 + k), b = static_cast<std::uint16_t>(2 + (k + 1) % 4);
                // Clockwise seen from outside: the top runs one way round, the bottom the other.
                face.corners = pole == 0 ? std::array<std::uint16_t, 4>{pole, b, a, a}
                                         : std::array<std::uint16_t, 4>{pole, a, b, b};
                AddFace(face);
            }
        }
    }

private:
    // Reads points_ by corner number, so it must follow the Add call that filled points_ for this
    // room or mesh; its corner numbers must lie within that buffer.
    void AddFace(const WorldFace& face) {
        std::vector<WorldVertex>& pass = out_.passes[static_cast<int>(PassOf(face))];
        const bool rectangle = face.cornerCount == 4;
        const std::uint8_t* order = rectangle ? kRectangleCorners : kTriangleCorners;
        const std::uint16_t layer = face.page == kNoPage ? kNoLayer : face.page;
        Bounds& bounds = out_.groups[group_].bounds;
        for (int k = 0; k < (rectangle ? 6 : 3); ++k) {
            const std::uint8_t corner = order[k];
            const PlacedPoint& p = points_[face.corners[corner]];
            pass.push_back(WorldVertex{p.position.x, p.position.y, p.position.z, face.uv[corner].x, face.uv[corner].y,
                                       layer, p.r, p.g, p.b, 255});
            // The bounds grow with every written corner; a rectangle's shared corners are added
            // twice, which leaves the bounds unchanged.
            bounds.Add(p.position);
        }
    }

    WorldGeometry& out_;
    std::uint32_t group_ = 0;
    std::array<std::size_t, kPassCount> groupStart_{};
    // Reused for every room, mesh and marker; only the points of the current one are meaningful.
    std::vector<PlacedPoint> points_;
};

// Indices of the elements of `list` lying in each room, in list order.
template <class Placement>
std::vector<std::vector<std::uint32_t>> ByRoom(const std::vector<Placement>& list, std::size_t rooms,
                                               const std::vector<bool>& kept) {
    // Placements that were not kept, or that name a room past the last, go in no list and so are
    // never built.
    std::vector<std::vector<std::uint32_t>> byRoom(rooms);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (kept[i] && list[i].room < rooms) byRoom[list[i].room].push_back(static_cast<std::uint32_t>(i));
    }
    return byRoom;
}

}  // namespace

std::size_t WorldGeometry::Corners() const {
    std::size_t corners = 0;
    for (const auto& pass : passes) corners += pass.size();
    return corners;
}

WorldGeometry BuildWorldGeometry(const World& world, ModelProblems* problems, std::size_t cornerBudget) {
    WorldGeometry out;
    out.pageCount = world.pageCount;
    Builder builder(out);

    // Count first, so every array is allocated once at its final size.
    PassCounts total{};
    // Rooms are counted whole and are never weighed against the budget.
    for (const WorldRoom& room : world.rooms) {
        for (const WorldFace& face : room.faces) builder.Count(face, total);
    }
    // Each mesh's corners per pass are counted once here and reused for every placement of it.
    std::vector<PassCounts> meshCounts(world.meshes.size(), PassCounts{});
    std::vector<std::size_t> meshCorners(world.meshes.size(), 0);
    for (std::size_t m = 0; m < world.meshes.size(); ++m) {
        for (const WorldFace& face : world.meshes[m].faces) builder.Count(face, meshCounts[m]);
        for (std::size_t c : meshCounts[m]) meshCorners[m] += c;
    }
    const auto meshValid = [&](std::uint32_t mesh) { return mesh < world.meshes.size(); };

    // Placements in order, while the budget lasts; a marker is 8 triangles.
    std::size_t placed = 0;
    bool spent = false;
    // After the first placement that does not fit, spent stays set and every later placement is
    // refused, even a smaller one. With a budget of 100 and 90 placed, a 12-corner mesh sets
    // spent, and a 6-corner mesh after it is still left out. addCounts runs only for an accepted
    // placement.
    const auto take = [&](std::size_t corners, const auto& addCounts) {
        if (spent || placed + corners > cornerBudget) {
            spent = true;
            return false;
        }
        placed += corners;
        addCounts();
        return true;
    };
    const auto addMesh = [&](std::uint32_t mesh) {
        for (int p = 0; p < kPassCount; ++p) total[p] += meshCounts[mesh][p];
    };
    std::vector<bool> staticKept(world.statics.size(), false);
    for (std::size_t i = 0; i < world.statics.size(); ++i) {
        const std::uint32_t mesh = world.statics[i].mesh;
        // A static that names no valid mesh is neither kept nor charged to the budget.
        if (!meshValid(mesh)) continue;
        staticKept[i] = take(meshCorners[mesh], [&] { addMesh(mesh); });
    }
    std::vector<bool> itemKept(world.items.size(), false);
    for (std::size_t i = 0; i < world.items.size(); ++i) {
        const ItemPlacement& item = world.items[i];
        if (item.pose == kMarker || item.pose < 0 || static_cast<std::size_t>(item.pose) >= world.poses.size()) {
            // An item without a usable pose is counted as a marker: 24 corners, all in the opaque
            // pass.
            itemKept[i] = take(24, [&] { total[static_cast<int>(FacePass::Opaque)] += 24; });
            continue;
        }
        // A posed item is weighed whole, as the corners of every valid mesh in its pose, so it is
        // kept or left out in one piece.
        std::size_t corners = 0;
        for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
            corners += meshValid(posed.mesh) ? meshCorners[posed.mesh] : 0;
        itemKept[i] = take(corners, [&] {
            for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes)
                if (meshValid(posed.mesh)) addMesh(posed.mesh);
        });
    }
    if (spent && problems != nullptr) {
        problems->Add(world_render_problem::kCornerBudgetSpent,
                      [&] { return std::to_string(cornerBudget / 3) + " triangles placed"; });
    }
    // Reserved to the counted totals of rooms and kept placements, so the appends below do not
    // need to grow the arrays.
    for (int p = 0; p < kPassCount; ++p) out.passes[p].reserve(total[p]);

    const std::size_t roomCount = world.rooms.size();
    const auto staticsIn = ByRoom(world.statics, roomCount, staticKept);
    const auto itemsIn = ByRoom(world.items, roomCount, itemKept);
    out.rooms.reserve(roomCount);
    for (std::size_t r = 0; r < roomCount; ++r) {
        const WorldRoom& room = world.rooms[r];
        out.rooms.push_back(RoomStates{RoomShown(room, false), RoomShown(room, true)});
        const auto index = static_cast<std::uint32_t>(r);

        // Every room opens its three groups in this order, even when they are empty, so room r's
        // groups are 3r, 3r+1 and 3r+2; room 5's items are group 17.
        builder.BeginGroup(index, PartKind::Room);
        builder.AddRoom(room);
        builder.EndGroup();

        builder.BeginGroup(index, PartKind::StaticMesh);
        for (std::uint32_t s : staticsIn[r]) {
            const StaticPlacement& placement = world.statics[s];
            // placement.mesh is valid here, because only statics with a valid mesh were kept.
            builder.AddMesh(world.meshes[placement.mesh], placement.transform, placement.colour);
        }
        builder.EndGroup();

        builder.BeginGroup(index, PartKind::Item);
        for (std::uint32_t i : itemsIn[r]) {
            const ItemPlacement& item = world.items[i];
            // This is the same test as in the count, so an item built as a marker is one that was
            // counted as 24 corners.
            if (item.pose == kMarker || item.pose < 0 || static_cast<std::size_t>(item.pose) >= world.poses.size()) {
                builder.AddMarker(item.position);
                continue;
            }
            for (const PosedMesh& posed : world.poses[static_cast<std::size_t>(item.pose)].meshes) {
                // Invalid meshes are skipped here as in the count, so the corners built match the
                // corners reserved.
                if (meshValid(posed.mesh))
                    builder.AddMesh(world.meshes[posed.mesh], item.transform * posed.transform, Rgb{});
            }
        }
        builder.EndGroup();
    }
    return out;
}
