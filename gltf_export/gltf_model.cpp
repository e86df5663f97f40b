#include "gltf_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "batch_gathering.h"
#include "gltf_animations.h"
#include "gltf_axes.h"
#include "gltf_buffer.h"
#include "gltf_materials.h"
#include "gltf_meshes.h"
#include "world/animation_decoder.h"
#include "world/level_part.h"
#include "world/page_set.h"

namespace gltf_export {

namespace {

constexpr std::string_view kExportedPartsSpent =
    "Items use moveables of more meshes than one export holds: the items past the limit are exported without their "
    "meshes";

// A node: its name, where it stands (none: where its parent is), its mesh
// (-1: none), its children and its marks (null: none).
// A type's name as the extras hold it, null when it has none.
NodeJson TypeName(const world::ObjectTypeNames& names, std::int64_t type) {
    const std::optional<std::string_view> name = names.NameOf(type);
    return name ? NodeJson(std::string(*name)) : NodeJson(nullptr);
}

// "item 3 (0 LARA)"; the node's own name alone for a type without a name.
std::string Named(const std::string& node, const world::ObjectTypeNames& names, std::int64_t type) {
    return names.NameOf(type) ? node + " (" + names.Label(type) + ")" : node;
}

NodeJson MakeNode(std::string_view name, const world::Affine* placement, int mesh, std::span<const int> children,
                  const NodeJson& extras) {
    NodeJson node;
    node["name"] = name;
    if (!children.empty()) node["children"] = children;
    if (!extras.is_null()) node["extras"] = extras;
    if (mesh >= 0) node["mesh"] = mesh;
    if (placement != nullptr) {
        std::array<double, 3> translation;
        std::array<double, 4> rotation;
        GltfTranslationRotation(*placement, &translation, &rotation);
        const auto single = [](double value) { return Finite(static_cast<float>(value)); };
        node["rotation"] = {single(rotation[0]), single(rotation[1]), single(rotation[2]), single(rotation[3])};
        node["translation"] = {single(translation[0]), single(translation[1]), single(translation[2])};
    }
    return node;
}

// The indices of placements (statics or items) by the room they lie in,
// each room's in their own order: a room finds its own without a walk
// through every placement of the level.
class PlacementsByRoom {
public:
    template <class Placement>
    PlacementsByRoom(const std::vector<Placement>& placements, std::size_t rooms) : first_(rooms + 1, 0) {
        for (const Placement& placement : placements)
            if (placement.room < rooms) ++first_[placement.room + 1];
        for (std::size_t r = 0; r < rooms; ++r) first_[r + 1] += first_[r];
        indices_.resize(first_[rooms]);
        std::vector<std::size_t> next(first_.begin(), first_.end() - 1);
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (placements[i].room < rooms) indices_[next[placements[i].room]++] = i;
    }

    std::span<const std::size_t> Of(std::size_t room) const {
        return {indices_.data() + first_[room], first_[room + 1] - first_[room]};
    }

private:
    std::vector<std::size_t> first_;  // by room, and one past the last
    std::vector<std::size_t> indices_;
};

class ModelBuilder {
public:
    ModelBuilder(const world::World& world, PagePngs& pngs, const std::string& imageStem, BuiltModel& built,
                 BinarySpool& spool, ProblemList& problems, const world::ObjectTypeNames& names)
        : world_(world),
          names_(names),
          nodes_(built.arrays.nodes),
          buffer_(built.arrays, spool),
          materials_(built.model, buffer_, pngs, imageStem),
          meshes_(built.arrays, buffer_, materials_, world),
          staticsByRoom_(world.statics, world.rooms.size()),
          itemsByRoom_(world.items, world.rooms.size()),
          problems_(problems),
          tables_(std::max(1u, std::thread::hardware_concurrency())),
          gathering_(world, tables_) {
        meshOf_.assign(world.meshes.size(), kUnmade);
        claimedBy_.assign(world.meshes.size(), kUnclaimed);
        slotOfMesh_.assign(world.meshes.size(), 0);
    }

    const world::ObjectTypeNames& Names() const { return names_; }

    int AddNode(std::string_view name, std::span<const int> children) {
        return nodes_.Add(MakeNode(name, nullptr, -1, children, {}));
    }
    int StaticMeshNode(std::string_view name, int mesh, const NodeJson& extras) {
        return nodes_.Add(MakeNode(name, nullptr, mesh, {}, extras));
    }

    // The glTF mesh of world mesh `mesh`, made once; -1 for one without faces.
    int MeshOf(std::uint32_t mesh) {
        if (meshOf_[mesh] == kUnmade) {
            const MeshCorners* corners = &corners_;
            if (current_ != nullptr && claimedBy_[mesh] == current_->number)
                corners = &current_->meshCorners[slotOfMesh_[mesh]];
            else
                GatherMeshCorners(world_, mesh, corners_, tables_[0]);
            meshOf_[mesh] = meshes_.Add("mesh " + std::to_string(mesh), *corners);
        }
        return meshOf_[mesh];
    }

    // Room `r`'s mesh. Rooms are asked for in order; their corners are
    // gathered a few rooms at a time, with the meshes they place, a batch
    // ahead of the rooms whose meshes are being made.
    int RoomMesh(std::size_t r) {
        if (current_ == nullptr || r < current_->firstRoom || r >= current_->firstRoom + current_->roomCount)
            MoveToBatch(r);
        return meshes_.Add("room " + std::to_string(r), current_->rooms[r - current_->firstRoom]);
    }

    int StaticNode(std::size_t s) {
        const world::StaticPlacement& placement = world_.statics[s];
        NodeJson extras;
        extras["room"] = placement.room;
        extras["staticIndex"] = placement.indexInRoom;
        extras["staticMesh"] = placement.staticMesh;
        const int mesh = MeshOf(placement.mesh);
        return nodes_.Add(
            MakeNode("static " + std::to_string(placement.indexInRoom) + " of room " + std::to_string(placement.room),
                     &placement.transform, mesh, {}, extras));
    }

    // An item's node, and after it a node per mesh of its moveable in the
    // resting pose, each hung off its parent mesh as the mesh tree says;
    // `partNodes` (may be null) receives the node of each mesh.
    int ItemNode(const world::ItemPlacement& item, const std::string& name, const NodeJson& extras,
                 std::vector<int>* partNodes = nullptr) {
        const int itemNode = nodes_.Next();
        if (item.pose == world::kMarker) return nodes_.Add(MakeNode(name, &item.transform, -1, {}, extras));
        const world::MoveablePose& pose = world_.poses[static_cast<std::size_t>(item.pose)];
        if (!TakeParts(pose, partsLeft_)) {
            problems_.Add(kExportedPartsSpent,
                          [&] { return name + " (moveable " + std::to_string(pose.moveable) + ")"; });
            return nodes_.Add(MakeNode(name, &item.transform, -1, {}, extras));
        }
        // Part i's node follows the item's, i + 1 after it; each node is
        // written whole, its children known first.
        const std::size_t parts = pose.parts.size();
        const auto nodeOfPart = [&](std::size_t part) { return itemNode + 1 + static_cast<int>(part); };
        const auto parentOf = [&](std::size_t part) -> std::int64_t {
            const std::int32_t parent = pose.parents[part];
            return parent >= 0 && static_cast<std::size_t>(parent) < part ? parent : -1;
        };
        // Each part's children, in part order, one after another: those of
        // part p from firstChild[p] to firstChild[p + 1].
        std::vector<int> roots, children(parts);
        std::vector<std::size_t> firstChild(parts + 1, 0);
        for (std::size_t i = 0; i < parts; ++i) {
            const std::int64_t parent = parentOf(i);
            if (parent < 0)
                roots.push_back(nodeOfPart(i));
            else
                ++firstChild[static_cast<std::size_t>(parent) + 1];
        }
        for (std::size_t p = 0; p < parts; ++p) firstChild[p + 1] += firstChild[p];
        std::vector<std::size_t> nextChild(firstChild.begin(), firstChild.end() - 1);
        for (std::size_t i = 0; i < parts; ++i) {
            const std::int64_t parent = parentOf(i);
            if (parent >= 0) children[nextChild[static_cast<std::size_t>(parent)]++] = nodeOfPart(i);
        }
        nodes_.Add(MakeNode(name, &item.transform, -1, roots, extras));
        std::vector<std::int64_t> meshOfPart(parts, -1);
        for (const world::PosedMesh& posed : pose.meshes) meshOfPart[posed.part] = posed.mesh;
        for (std::size_t i = 0; i < parts; ++i) {
            const std::int64_t parent = parentOf(i);
            const world::Affine placed =
                parent < 0 ? pose.parts[i]
                           : world::RigidInverse(pose.parts[static_cast<std::size_t>(parent)]) * pose.parts[i];
            NodeJson marks;
            marks["part"] = i;
            int mesh = -1;
            if (meshOfPart[i] >= 0) {
                mesh = MeshOf(static_cast<std::uint32_t>(meshOfPart[i]));
                marks["mesh"] = meshOfPart[i];
            }
            const std::span<const int> own(children.data() + firstChild[i], firstChild[i + 1] - firstChild[i]);
            nodes_.Add(MakeNode(name + ", mesh " + std::to_string(i), &placed, mesh, own, marks));
        }
        if (partNodes != nullptr) {
            partNodes->resize(parts);
            for (std::size_t i = 0; i < parts; ++i) (*partNodes)[i] = nodeOfPart(i);
        }
        return itemNode;
    }

    int RoomNode(std::size_t r) {
        const world::WorldRoom& room = world_.rooms[r];
        const int mesh = RoomMesh(r);
        std::vector<int> children;
        for (const std::size_t s : staticsByRoom_.Of(r)) children.push_back(StaticNode(s));
        for (const std::size_t i : itemsByRoom_.Of(r)) {
            const world::ItemPlacement& item = world_.items[i];
            NodeJson marks;
            marks["item"] = item.item;
            marks["objectId"] = item.type;
            marks["typeName"] = TypeName(names_, item.type);
            if (item.moveable >= 0) marks["moveable"] = item.moveable;
            children.push_back(ItemNode(item, Named("item " + std::to_string(item.item), names_, item.type), marks));
        }
        NodeJson extras;
        extras["room"] = r;
        extras["underWater"] = room.underWater;
        if (room.alternateRoom >= 0) extras["alternateRoom"] = room.alternateRoom;
        return nodes_.Add(MakeNode("room " + std::to_string(r), nullptr, mesh, children, extras));
    }

    // The pages that the exported faces use: the rooms', and the meshes'
    // that statics and items place.
    std::vector<std::uint16_t> UsedPages() const {
        std::vector<bool> used(world_.textures.size(), false);
        const auto mark = [&](const std::vector<world::WorldFace>& faces) {
            for (const world::WorldFace& face : faces)
                if (face.objectTexture < used.size()) used[face.objectTexture] = true;
        };
        // Each mesh and pose once: thousands of placements may share them.
        std::vector<bool> meshMarked(world_.meshes.size(), false), poseMarked(world_.poses.size(), false);
        const auto markMesh = [&](std::size_t mesh) {
            if (meshMarked[mesh]) return;
            meshMarked[mesh] = true;
            mark(world_.meshes[mesh].faces);
        };
        for (const world::WorldRoom& room : world_.rooms) mark(room.faces);
        for (const world::StaticPlacement& placement : world_.statics) markMesh(placement.mesh);
        for (const world::ItemPlacement& item : world_.items) {
            if (item.pose == world::kMarker || poseMarked[static_cast<std::size_t>(item.pose)]) continue;
            poseMarked[static_cast<std::size_t>(item.pose)] = true;
            for (const world::PosedMesh& posed : world_.poses[static_cast<std::size_t>(item.pose)].meshes)
                markMesh(posed.mesh);
        }
        std::vector<std::uint16_t> pages;
        for (std::size_t t = 0; t < used.size(); ++t)
            if (used[t] && world_.textures[t].page != world::kNoPage) pages.push_back(world_.textures[t].page);
        std::sort(pages.begin(), pages.end());
        pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
        return pages;
    }

    bool EncodePages(std::string* error) { return materials_.EncodePages(error); }

    GltfBuffer& Buffer() { return buffer_; }

private:
    // Whether an item of `pose` gets its parts' nodes, out of `left`: all
    // of them while they fit, none once one does not (nor after).
    static bool TakeParts(const world::MoveablePose& pose, std::size_t& left) {
        if (pose.parts.size() > left) {
            left = 0;
            return false;
        }
        left -= pose.parts.size();
        return true;
    }

    GatheredBatch* OtherBatch(const GatheredBatch* batch) {
        return batch == &batches_[0] ? &batches_[1] : &batches_[0];
    }

    // Makes the batch of rooms from `r` on the current one, once it is
    // gathered, and starts gathering the batch after it.
    void MoveToBatch(std::size_t r) {
        GatheredBatch* next = ahead_;
        if (next == nullptr || next->firstRoom != r) {
            gathering_.Finish();
            next = OtherBatch(current_);
            Choose(*next, r);
            gathering_.Start(*next);
        }
        gathering_.Finish();
        current_ = next;
        ahead_ = nullptr;
        const std::size_t after = r + current_->roomCount;
        if (after < world_.rooms.size()) {
            ahead_ = OtherBatch(current_);
            Choose(*ahead_, after);
            gathering_.Start(*ahead_);
        }
    }

    // Chooses rooms `r` on (kMostRooms of them) for `batch`, and the
    // meshes not yet made nor chosen that their statics and items will
    // ask for (up to kFacesGatheredAtOnce faces of them; the rest are
    // gathered when asked for). The items are walked as RoomNode walks
    // them, so that the meshes of items left without parts are not
    // gathered.
    void Choose(GatheredBatch& batch, std::size_t r) {
        batch.number = batchesChosen_++;
        batch.firstRoom = r;
        batch.roomCount = std::min(GatheredBatch::kMostRooms, world_.rooms.size() - r);
        batch.meshes.clear();
        std::size_t faces = 0;
        const auto want = [&](std::uint32_t mesh) {
            const std::size_t more = world_.meshes[mesh].faces.size();
            if (meshOf_[mesh] != kUnmade || claimedBy_[mesh] != kUnclaimed || more > kFacesGatheredAtOnce - faces)
                return;
            faces += more;
            claimedBy_[mesh] = batch.number;
            slotOfMesh_[mesh] = static_cast<std::uint32_t>(batch.meshes.size());
            batch.meshes.push_back(mesh);
        };
        for (std::size_t room = r; room < r + batch.roomCount; ++room) {
            for (const std::size_t s : staticsByRoom_.Of(room)) want(world_.statics[s].mesh);
            for (const std::size_t i : itemsByRoom_.Of(room)) {
                const world::ItemPlacement& item = world_.items[i];
                if (item.pose == world::kMarker) continue;
                const world::MoveablePose& pose = world_.poses[static_cast<std::size_t>(item.pose)];
                if (TakeParts(pose, partsChosen_))
                    for (const world::PosedMesh& posed : pose.meshes) want(posed.mesh);
            }
        }
        // Fresh each time: what a batch's meshes held is not kept.
        batch.meshCorners.clear();
        batch.meshCorners.resize(batch.meshes.size());
    }

    static constexpr int kUnmade = -2;
    static constexpr std::size_t kUnclaimed = std::numeric_limits<std::size_t>::max();

    const world::World& world_;
    const world::ObjectTypeNames& names_;
    JsonArray& nodes_;
    GltfBuffer buffer_;
    GltfMaterials materials_;
    GltfMeshMaker meshes_;
    std::vector<int> meshOf_;
    MeshCorners corners_;  // a mesh asked for outside the batches
    PlacementsByRoom staticsByRoom_, itemsByRoom_;
    ProblemList& problems_;
    std::size_t partsLeft_ = kMostPartNodes;
    // The batch whose meshes are being made, and the one gathered after
    // it; each mesh chosen for a batch is in its slot there.
    static constexpr std::size_t kFacesGatheredAtOnce = std::size_t{1} << 16;
    std::array<GatheredBatch, 2> batches_;
    GatheredBatch* current_ = nullptr;
    GatheredBatch* ahead_ = nullptr;
    std::size_t batchesChosen_ = 0;
    std::size_t partsChosen_ = kMostPartNodes;  // partsLeft_ as it will be after the batches chosen
    std::vector<std::size_t> claimedBy_;        // by mesh: the batch that chose it, or kUnclaimed
    std::vector<std::uint32_t> slotOfMesh_;     // by mesh, where claimed
    std::vector<CornerTables> tables_;          // one for each core
    // Last: stops before what it gathers into goes.
    BatchGathering gathering_;
};

void AddScene(tinygltf::Model& model, const std::string& name, int root) {
    tinygltf::Scene scene;
    scene.name = name;
    scene.nodes.push_back(root);
    model.scenes.push_back(std::move(scene));
}

// The part's world; a moveable stands in its resting keyframe, as the
// level's items stand, and its animations are exported beside it.
world::World DecodeExported(const trLevel& level, const world::LevelPart& part, ProblemList& problems) {
    if (part.kind == world::LevelPart::Kind::Moveable)
        return world::DecodePart(level, world::LevelPart::RestingMoveable(part.index), problems);
    return world::DecodePart(level, part, problems);
}

}  // namespace

bool BuildGltfModel(const trLevel& level, const world::LevelPart& part, const std::string& imageStem,
                    BinarySpool& spool, BuiltModel* built, ProblemList& problems, std::string* error,
                    ExportStages* stages, const world::World* decoded, const world::ObjectTypeNames* names) {
    ExportStages quiet;
    if (stages == nullptr) stages = &quiet;
    stages->Enter("decoding the level");
    std::optional<world::World> own;
    const world::World& world = decoded != nullptr ? *decoded : own.emplace(DecodeExported(level, part, problems));
    const world::PageSet pages = world::ChoosePages(level, world.pageCount, false);
    PagePngs pngs(pages);
    *built = BuiltModel{};
    tinygltf::Model* model = &built->model;
    model->asset.version = "2.0";
    model->asset.generator = "tr4scope";
    const world::ObjectTypeNames builtIn =
        names != nullptr ? world::ObjectTypeNames() : world::ObjectTypeNames::BuiltIn();
    ModelBuilder builder(world, pngs, imageStem, *built, spool, problems, names != nullptr ? *names : builtIn);
    // Encoded beside the making of the meshes.
    pngs.Start(builder.UsedPages());

    stages->Enter("making the meshes");
    switch (part.kind) {
        case world::LevelPart::Kind::Level:
        case world::LevelPart::Kind::Rooms: {
            std::vector<int> shown, alternates;
            for (std::size_t r = 0; r < world.rooms.size(); ++r) {
                stages->Step(static_cast<double>(r) / static_cast<double>(world.rooms.size()));
                const int room = builder.RoomNode(r);
                (world.rooms[r].isAlternate ? alternates : shown).push_back(room);
            }
            AddScene(*model, "level", builder.AddNode("level", shown));
            if (!alternates.empty())
                AddScene(*model, "alternate rooms", builder.AddNode("alternate rooms", alternates));
            break;
        }
        case world::LevelPart::Kind::Moveable: {
            std::string name = "moveable " + std::to_string(part.index);
            NodeJson extras{{"moveable", part.index}};
            if (part.index < HeldCount(level.moveables, level.numMoveables)) {
                const std::uint32_t type = level.moveables[part.index].objectId;
                extras["objectId"] = type;
                extras["typeName"] = TypeName(builder.Names(), type);
                name = Named(name, builder.Names(), type);
            }
            world::ItemPlacement alone;
            if (!world.items.empty()) alone = world.items.front();
            if (alone.pose != world::kMarker) {
                const std::size_t parts = world.poses[static_cast<std::size_t>(alone.pose)].parts.size();
                if (parts > kMostPartNodes) {
                    *error = name + " has " + std::to_string(parts) + " meshes, more than an export holds (" +
                             std::to_string(kMostPartNodes) + "): nothing of it would be exported";
                    return false;
                }
            }
            std::vector<int> partNodes;
            AddScene(*model, name, builder.ItemNode(alone, name, extras, &partNodes));
            if (!partNodes.empty()) {
                // Problems were listed with the world's decode.
                world::WorldProblems unlisted(ProblemList::Discarded());
                const world::MoveableAnimations animations =
                    world::DecodeAnimations(level, world::AnimationRanges(level), part.index, unlisted);
                stages->Enter("making the animations");
                AddGltfAnimations(built->arrays, builder.Buffer(), animations, partNodes,
                                  level.moveables[part.index].objectId, problems, stages);
            }
            break;
        }
        case world::LevelPart::Kind::Static: {
            const std::string name = "static mesh " + std::to_string(part.index);
            const NodeJson marks{{"staticMesh", part.index}};
            const int mesh = world.statics.empty() ? -1 : builder.MeshOf(world.statics.front().mesh);
            AddScene(*model, name, builder.StaticMeshNode(name, mesh, marks));
            break;
        }
    }
    model->defaultScene = 0;
    if (!model->materials.empty()) model->extensionsUsed.push_back(kUnlitExtension);
    stages->Enter("encoding the pages");
    return builder.EncodePages(error);
}

}  // namespace gltf_export
