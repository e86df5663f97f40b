#include "load_path_harness.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line/comparison_report.h"
#include "app/command_line/hidden_data_json.h"
#include "app/command_line/json_stream.h"
#include "app/command_line/level_listing_json.h"
#include "checking_device.h"
#include "comparison/compare_levels.h"
#include "comparison/level_text.h"
#include "gltf_export/gltf_file.h"
#include "gltf_export/gltf_model.h"
#include "level/inflate_chunk.h"
#include "level/load_level_bytes.h"
#include "level/load_level_file.h"
#include "level/parse_level_data.h"
#include "level/shared_level.h"
#include "level_view/change_marks.h"
#include "level_view/change_rows.h"
#include "objects/loaded_level.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"
#include "render/frame_work_budget.h"
#include "records/level_records.h"
#include "render/standard_view.h"
#include "name_table_path.h"
#include "recent_levels_path.h"
#include "route_path.h"
#include "sound/decoded_sample.h"
#include "thumbnail/thumbnail_drawing.h"
#include "world/animation_decoder.h"
#include "world/animation_pose.h"
#include "world/camera_aim.h"
#include "world/check_hidden_data.h"
#include "world/flyby_path.h"
#include "world/check_world.h"
#include "world/decode_world.h"
#include "world/hidden_data_decoder.h"
#include "world/object_type_names.h"
#include "world/page_pixels.h"
#include "world/sound_samples.h"
#include "world/world_listing.h"
#include "world_render/headless_world_view.h"
#include "world_render/prepared_level.h"
#include "world_render/room_visibility.h"

namespace load_path {
namespace {

// One memory file for the whole process, rewritten for every run that goes
// through LoadLevelFile, so the reader maps a real file without touching
// the disk.
class MemoryFile {
public:
    MemoryFile() {
        descriptor = memfd_create("tr4scope-load-path", MFD_CLOEXEC);
        if (descriptor < 0) checking_d3d::Fault("memfd_create failed");
        path = "/proc/self/fd/" + std::to_string(descriptor);
    }
    const char* Write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(descriptor, 0) != 0) checking_d3d::Fault("ftruncate of the memory file failed");
        std::size_t written = 0;
        while (written < size) {
            const ssize_t n = pwrite(descriptor, data + written, size - written, static_cast<off_t>(written));
            if (n <= 0) checking_d3d::Fault("write to the memory file failed", written, size);
            written += static_cast<std::size_t>(n);
        }
        return path.c_str();
    }

private:
    int descriptor = -1;
    std::string path;
};

MemoryFile& File() {
    static MemoryFile file;
    return file;
}

std::uint32_t Word(const std::uint8_t* data, std::size_t size, std::size_t at) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && at + i < size; ++i) word |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
    return word;
}

// The whole-buffer inflater must give exactly what zlib gives, chunk by
// chunk: the same result, the same byte count and the same buffer.
void CheckInflationMatchesZlib(const std::uint8_t* data, std::size_t size) {
    // Larger outputs take too long for a fuzzing run.
    constexpr std::size_t kMostCompared = std::size_t{16} << 20;
    std::size_t at = 10;  // the version word and the three page counts
    for (std::size_t chunk = 0; chunk < 4 && at + 8 <= size; ++chunk) {
        const std::uint32_t declared = Word(data, size, at);
        const std::size_t claimed = Word(data, size, at + 4);
        at += 8;
        const std::size_t present = claimed < size - at ? claimed : size - at;
        const std::span<const std::uint8_t> stream(data + at, present);
        at += present;
        const std::size_t capacity = ChunkCapacity(declared, present);
        if (capacity > kMostCompared) continue;

        LevelArray<std::uint8_t> garbage = LevelArray<std::uint8_t>::Uninitialized(capacity);
        std::fill(garbage.begin(), garbage.end(), std::uint8_t{0xA5});  // whatever malloc may give
        const InflatedChunk inflated = InflateChunk(stream, std::move(garbage));
        LevelArray<std::uint8_t> expected(capacity);
        uLongf produced = capacity;
        static const std::uint8_t kNothing = 0;
        const int result = uncompress(expected.data(), &produced, present ? stream.data() : &kNothing, present);
        // libdeflate decodes a few malformed streams that zlib refuses with
        // "invalid literal/length code": such a chunk reads as inflated
        // instead of damaged. Every stream zlib inflates gives its bytes.
        if (result == Z_DATA_ERROR && inflated.zlibResult == Z_OK) continue;
        if (inflated.zlibResult != result) checking_d3d::Fault("inflation result differs from zlib's", chunk, result);
        if (inflated.produced != produced) checking_d3d::Fault("inflated size differs from zlib's", chunk, produced);
        if (inflated.data.size() != capacity || !std::equal(expected.begin(), expected.end(), inflated.data.begin()))
            checking_d3d::Fault("inflated bytes differ from zlib's", chunk, capacity);
    }
}

// Placed triangles one run draws for the level view: a few KB of file can
// place one large mesh thousands of times.
constexpr std::size_t kWorldPlacedTriangles = std::size_t{1} << 16;
constexpr int kFrameWidth = 32, kFrameHeight = 24;
// A level may hold a thousand pages; uploading them all for every run
// would only slow the fuzzer (faces on the pages left out draw untextured).
constexpr std::uint32_t kFramePages = 8;
// Thumbnails are drawn at twice this side and halved.
constexpr int kThumbnailSide = 16;

// The level view's offscreen context, made once for the whole process;
// null when this machine has none, or in a child forked after it was made
// (the driver's threads stayed in the parent): the frame is then left out.
world_render::HeadlessWorldView* WorldView() {
    static const pid_t owner = getpid();
    static const std::unique_ptr<world_render::HeadlessWorldView> view = [] {
        std::string error;
        return world_render::HeadlessWorldView::Create(&error);
    }();
    return getpid() == owner ? view.get() : nullptr;
}

// A bound on the level view's frame of 16 faces that fill the picture or
// 16384 small ones, as for the objects: under the sanitizers every face
// costs many times what it costs in the viewer, and more copies of the
// same faces reach nothing new.
constexpr double kWorldFrameWork = 16384;

// Uploads the world for the level view and draws one small frame of the
// whole level within the bound on a frame's work, with at most a few of
// its pages, into the summary (nothing without an offscreen context).
void DrawWorldFrame(world_render::PreparedLevel& prepared, RunSummary* summary) {
    world_render::HeadlessWorldView* view = WorldView();
    if (view == nullptr) return;
    prepared.pages.pageCount = std::min(prepared.pages.pageCount, kFramePages);
    view->Upload(prepared.world, prepared.pages, prepared.problems, kWorldPlacedTriangles);
    std::string error;
    const world_render::ViewCamera camera = world_render::StartingCamera(
        view->Renderer().WorldBounds(), static_cast<float>(kFrameWidth) / kFrameHeight, 1.0f);
    if (!view->Draw(camera, kFrameWidth, kFrameHeight, world_render::ViewState{}, &error, kWorldFrameWork))
        checking_d3d::Fault(error.c_str());
    const world_render::BoundedFrame& frame = view->Renderer().Frame();
    if (!frame.Finished() || frame.Spent() > frame.Limit() || frame.FacesDrawn() > frame.FacesInSight())
        checking_d3d::Fault("the level view's frame broke its bound", frame.FacesDrawn(), frame.FacesInSight());
    summary->worldTriangles = view->LastCounts().triangles;
    summary->worldDrawnInPart = frame.Exhausted();
    // And from inside the first room, where the walk through the openings
    // chooses the rooms drawn.
    for (const world::WorldRoom& room : prepared.world.rooms) {
        if (room.bounds.empty()) continue;
        const world::Vec3 centre = (room.bounds.min + room.bounds.max) * 0.5f;
        const std::optional<world_render::ViewCamera> inside =
            world_render::CameraLookingAt(centre, centre + world::Vec3{1000, 300, 1000}, 1.0f);
        if (!inside) break;
        if (!view->Draw(*inside, kFrameWidth, kFrameHeight, world_render::ViewState{}, &error, kWorldFrameWork))
            checking_d3d::Fault(error.c_str());
        if (!view->Renderer().Frame().Finished() || view->LastCounts().roomsDrawn > view->LastCounts().roomsShown)
            checking_d3d::Fault("the level view's frame from inside a room broke its bound");
        break;
    }
}

// A real level seldom has more rooms than this: the walks start in the
// first ones.
constexpr std::size_t kWalkedRooms = 16;

// Walks through the openings from inside each of the first rooms, as the
// level view's frames and --pick do; each walk goes into a room at most
// RoomVisibility::kMostVisits times.
std::size_t WalkThroughOpenings(const world::World& world) {
    world_render::RoomVisibility visibility(world, ProblemList::Discarded());
    const std::vector<bool> shown(world.rooms.size(), true);
    std::vector<bool> seen;
    std::size_t visits = 0;
    for (std::size_t r = 0; r < world.rooms.size() && r < kWalkedRooms; ++r) {
        const world::Bounds& box = world.rooms[r].bounds;
        if (box.empty()) continue;
        const world::Vec3 centre = (box.min + box.max) * 0.5f;
        const std::optional<world_render::ViewCamera> camera =
            world_render::CameraLookingAt(centre, centre + world::Vec3{-700, 100, 1000}, 1.2f);
        if (!camera) continue;
        visibility.Walk(*camera, kFrameWidth, kFrameHeight, shown, &seen);
        if (seen.size() != world.rooms.size() ||
            visibility.LastVisits() > world_render::RoomVisibility::kMostVisits * world.rooms.size())
            checking_d3d::Fault("the walk through the openings broke its bound", visibility.LastVisits(),
                                world.rooms.size());
        visits += visibility.LastVisits();
    }
    return visits;
}

// Keyframe turns decoded and mesh matrices posed for one input: a few KB
// of file can give thousands of moveables the same long animations.
constexpr std::size_t kDecodedTurnBudget = std::size_t{1} << 18;
constexpr std::size_t kPosedMatrixBudget = std::size_t{1} << 16;

bool Finite(const world::Affine& m) {
    for (const auto& row : m.m) {
        for (float value : row) {
            if (!std::isfinite(value)) return false;
        }
    }
    return true;
}

// Decodes every moveable's animations and poses each at its first, middle
// and last ticks, until the budgets are spent; returns the matrices posed.
// A pose that is not one finite matrix per mesh is a fault of the pose.
std::size_t PoseEveryAnimation(const trLevel& level) {
    const std::vector<world::AnimationRange> ranges = world::AnimationRanges(level);
    world::WorldProblems quiet(ProblemList::Discarded());
    world::PoseScratch scratch;
    std::vector<world::Affine> pose;
    std::size_t turns = 0, matrices = 0;
    for (std::size_t m = 0; m < ranges.size(); ++m) {
        if (turns >= kDecodedTurnBudget || matrices >= kPosedMatrixBudget) break;
        const world::MoveableAnimations animations = world::DecodeAnimations(level, ranges, m, quiet);
        turns += animations.rotations.size();
        for (std::size_t clip = 0; clip < animations.clips.size() && matrices < kPosedMatrixBudget; ++clip) {
            const float last = static_cast<float>(animations.clips[clip].LastTick());
            for (const float tick : {0.0f, last / 2 + 0.5f, last}) {
                world::PoseAtTick(animations, clip, tick, scratch, pose);
                if (pose.size() != animations.meshCount) checking_d3d::Fault("a pose without a matrix per mesh", m);
                for (const world::Affine& matrix : pose) {
                    if (!Finite(matrix)) checking_d3d::Fault("a posed matrix that is not finite", m, clip);
                }
                matrices += pose.size();
            }
        }
    }
    return matrices;
}

// Pages decoded to pixels for one input, of each depth: a file can claim
// a thousand, all alike past its bytes.
constexpr std::uint32_t kDecodedPages = 8;

// Every page of both depths, up to the bound, as plain pixels: what the
// page browser and the page export show of any file.
std::size_t DecodePages(const trLevel& level, std::uint32_t pageCount) {
    std::size_t decoded = 0;
    for (const bool sixteenBit : {false, true}) {
        const world::PageSet pages = world::ChoosePages(level, pageCount, sixteenBit);
        for (std::uint32_t page = 0; page < std::min(pages.pageCount, kDecodedPages); ++page) {
            if (world::PagePixels(pages, page).size() != std::size_t{world::kPageSide} * world::kPageSide)
                checking_d3d::Fault("a page's pixels are not 256 x 256", page);
            ++decoded;
        }
    }
    return decoded;
}

// A glTF model whose indices lead outside its own arrays would crash or
// mislead whatever reads it: every view lies in its buffer, every accessor
// in its view, every node, mesh, material and index names what exists.
void CheckGltfModel(const tinygltf::Model& model) {
    const auto within = [](int index, std::size_t size) {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    };
    for (const tinygltf::BufferView& view : model.bufferViews) {
        if (!within(view.buffer, model.buffers.size()) ||
            view.byteOffset + view.byteLength > model.buffers[static_cast<std::size_t>(view.buffer)].data.size())
            checking_d3d::Fault("a glTF buffer view outside its buffer", view.byteOffset, view.byteLength);
    }
    for (const tinygltf::Accessor& accessor : model.accessors) {
        if (!within(accessor.bufferView, model.bufferViews.size()))
            checking_d3d::Fault("a glTF accessor without its view", accessor.bufferView);
        const std::size_t bytes =
            accessor.count * static_cast<std::size_t>(
                                 tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType)) *
                                 tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)));
        if (accessor.byteOffset + bytes > model.bufferViews[static_cast<std::size_t>(accessor.bufferView)].byteLength)
            checking_d3d::Fault("a glTF accessor past its view", accessor.count);
    }
    for (const tinygltf::Node& node : model.nodes) {
        if (node.mesh != -1 && !within(node.mesh, model.meshes.size()))
            checking_d3d::Fault("a glTF node's mesh", node.mesh);
        for (const int child : node.children) {
            if (!within(child, model.nodes.size())) checking_d3d::Fault("a glTF node's child", child);
        }
    }
    for (const tinygltf::Mesh& mesh : model.meshes) {
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (primitive.material != -1 && !within(primitive.material, model.materials.size()))
                checking_d3d::Fault("a glTF primitive's material", primitive.material);
            const auto positions = primitive.attributes.find("POSITION");
            if (positions == primitive.attributes.end() || !within(positions->second, model.accessors.size()) ||
                !within(primitive.indices, model.accessors.size()))
                checking_d3d::Fault("a glTF primitive without positions or indices");
            const std::size_t vertices = model.accessors[static_cast<std::size_t>(positions->second)].count;
            const tinygltf::Accessor& indices = model.accessors[static_cast<std::size_t>(primitive.indices)];
            const bool shortIndices = indices.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
            if (!shortIndices && indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                checking_d3d::Fault("glTF indices not of 16 or 32 bits", indices.componentType);
            const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(indices.bufferView)];
            const unsigned char* first =
                model.buffers[static_cast<std::size_t>(view.buffer)].data.data() + view.byteOffset + indices.byteOffset;
            for (std::size_t i = 0; i < indices.count; ++i) {
                std::uint32_t index = 0;
                if (shortIndices) {
                    std::uint16_t shortIndex = 0;
                    std::memcpy(&shortIndex, first + i * sizeof shortIndex, sizeof shortIndex);
                    index = shortIndex;
                } else {
                    std::memcpy(&index, first + i * sizeof index, sizeof index);
                }
                if (index >= vertices) checking_d3d::Fault("a glTF index past its vertices", index, vertices);
            }
        }
    }
}

// The level as a glTF model, built (its buffer through an unnamed
// temporary file, read back whole) and checked: what --export does with
// any file.
std::size_t ExportInMemory(const trLevel& level) {
    gltf_export::BuiltModel built;
    ProblemList problems;
    std::string error;
    gltf_export::BinarySpool spool;
    if (!spool.Open(std::filesystem::temp_directory_path().string(), &error) ||
        !gltf_export::BuildGltfModel(level, world::LevelPart{}, "", spool, &built, problems, &error))
        checking_d3d::Fault(error.c_str());
    tinygltf::Model model;
    if (!gltf_export::ReadModelBack(built, spool, &model, &error)) checking_d3d::Fault(error.c_str());
    CheckGltfModel(model);
    return model.nodes.size();
}

// Reads every typed record of the level, also those no decoder reads, and
// checks that a view of the record (what the panel holds of a document)
// holds the same arrays. Returns the records read.
std::size_t ReadEveryRecord(trLevel& level) {
    const records::LevelRecords read(level);
    std::size_t count = 0;
    std::int64_t sum = 0;
    const auto each = [&](const auto& array, auto&& field) {
        for (const auto record : array) {
            sum += static_cast<std::int64_t>(field(record));
            ++count;
        }
    };
    for (const records::RoomRecords& room : read.rooms) {
        each(room.vertices, [](const records::RoomVertex& v) { return std::int64_t{v.position.x} + v.colour; });
        each(room.rectangles, [](const records::RoomRectangle& f) { return std::int64_t{f.corners[3]} + f.texture; });
        each(room.triangles, [](const records::RoomTriangle& f) { return std::int64_t{f.corners[2]} + f.texture; });
        each(room.sprites, [](const records::RoomSprite& s) { return std::int64_t{s.vertex} + s.texture; });
        each(room.portals, [](const records::RoomPortal& p) { return std::int64_t{p.room} + p.corners[3].z; });
        each(room.sectors, [](const records::RoomSector& s) { return std::int64_t{s.boxWord} + s.ceiling; });
        each(room.lights, [](const records::RoomLight& l) { return std::int64_t{l.intensity} + l.position.z; });
        each(room.statics, [](const records::RoomStatic& s) { return std::int64_t{s.meshId} + s.position.y; });
    }
    each(read.staticMeshes, [](const records::StaticMesh& m) { return std::int64_t{m.flags} + m.collision[5]; });
    each(read.animations, [](const records::Animation& a) { return std::int64_t{a.animCommand} + a.speed; });
    each(read.items, [](const records::Item& i) { return std::int64_t{i.flags} + i.position.z; });
    each(read.cameras, [](const records::Camera& c) { return std::int64_t{c.flags} + c.position.x; });
    each(read.flybyCameras, [](const records::FlybyCamera& c) { return std::int64_t{c.room} + c.target.z; });
    each(read.soundSources, [](const records::SoundSource& s) { return std::int64_t{s.sound} + s.flags; });
    each(read.aiObjects, [](const records::AiObject& a) { return std::int64_t{a.angle} + a.flags; });
    each(read.spriteTextures, [](const records::SpriteTexture& t) { return std::int64_t{t.bottom} + t.page; });
    each(read.spriteSequences,
         [](const records::SpriteSequence& s) { return std::int64_t{s.objectId} + s.firstTexture; });
    each(read.boxes, [](const records::Box& b) { return b.words[3]; });
    each(read.zones, [](const records::Zone& z) { return z.words[9]; });
    for (const std::uint16_t overlap : read.overlaps) sum += overlap;
    count += read.overlaps.size();
    // Used, so that no read is left out.
    asm volatile("" : : "g"(sum) : "memory");

    ShareLevelArrays(level);
    const trLevel view = LevelView(level);
    if (view.items.data() != level.items.data() || view.rooms.size() != level.rooms.size() ||
        view.numItems != level.numItems)
        checking_d3d::Fault("a view of the record holds other arrays");
    return count;
}

// Each list's JSON for one input, written as --list writes it, stops at
// this many bytes, as the command's own bound stops it.
constexpr std::uint64_t kListBytes = 16384;
// Rooms whose squares are listed.
constexpr std::size_t kSquareRooms = 4;

// Writes one list through the command's stream and parses it back: an
// array of the rows written, cut only at the bound. Returns its rows.
std::size_t CheckList(const std::function<command_line::ListedRows(command_line::JsonStream& out)>& write) {
    std::string text;
    command_line::JsonStream out(
        [&](std::string_view bytes) {
            text.append(bytes);
            return true;
        },
        kListBytes);
    const command_line::ListedRows rows = write(out);
    if (!out.Finish()) checking_d3d::Fault("a list's stream failed");
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) checking_d3d::Fault("a list that is no JSON array", text.size());
    if (parsed.size() != rows.written || rows.written > rows.total)
        checking_d3d::Fault("a list's rows are not those counted", parsed.size(), rows.written);
    if (!rows.Whole() && !out.Full()) checking_d3d::Fault("a list cut short below its bound", rows.written);
    return rows.written;
}

// Every kind of --list, whole and kept to room 0, and the squares of the
// first rooms.
std::size_t WriteEveryList(const world::HiddenData& hidden, const world::LevelListing& listing) {
    using command_line::HiddenList;
    std::size_t rows = 0;
    const world::ObjectTypeNames names = world::ObjectTypeNames::BuiltIn();
    const auto hiddenList = [&](HiddenList list, std::optional<std::size_t> room) {
        rows +=
            CheckList([&](command_line::JsonStream& out) { return WriteHiddenList(hidden, list, room, names, out); });
    };
    const auto levelList = [&](HiddenList list, std::optional<std::size_t> room) {
        rows +=
            CheckList([&](command_line::JsonStream& out) { return WriteLevelList(listing, list, room, names, out); });
    };
    for (const HiddenList list : {HiddenList::Triggers, HiddenList::Cameras, HiddenList::Lights, HiddenList::Ai}) {
        hiddenList(list, std::nullopt);
        hiddenList(list, 0);
    }
    hiddenList(HiddenList::Flybys, std::nullopt);
    hiddenList(HiddenList::Sounds, std::nullopt);
    for (std::size_t room = 0; room < std::min(hidden.rooms.size(), kSquareRooms); ++room)
        hiddenList(HiddenList::Squares, room);
    for (const HiddenList list : {HiddenList::Rooms, HiddenList::Items, HiddenList::Statics}) {
        levelList(list, std::nullopt);
        levelList(list, 0);
    }
    return rows;
}

// The level's text, at most (and the line that says it was cut).
constexpr std::uint64_t kTextBytes = 65536;

// Changes a comparison is written out for, as words and JSON: a hostile
// pair can list hundreds of thousands, whose text reaches nothing new.
constexpr std::size_t kWrittenChanges = 4096;

// A comparison that breaks its own promises is a fault: an entry added is
// only in the second level, one removed only in the first, one moved or
// changed in both; the counts hold every change; its JSON parses.
std::size_t CheckComparison(const comparison::LevelComparison& compared) {
    std::size_t counted = 0;
    for (const comparison::KindCounts& counts : compared.counts) counted += counts.Changes();
    if (counted != compared.changes.size() + compared.unlisted)
        checking_d3d::Fault("a comparison's counts are not its changes", counted, compared.changes.size());
    for (const comparison::Change& change : compared.changes) {
        if (change.kind == comparison::ChangeKind::Data) continue;
        const bool inA = change.change != comparison::ChangeType::Added;
        const bool inB = change.change != comparison::ChangeType::Removed;
        if (change.a.Present() != inA || change.b.Present() != inB)
            checking_d3d::Fault("a change names an entry where it is not", static_cast<int>(change.kind));
    }
    if (compared.changes.size() <= kWrittenChanges) {
        const std::string json = command_line::ComparisonJson(compared, "a.tr4", "b.tr4");
        const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded() || parsed["changes"].size() != compared.changes.size())
            checking_d3d::Fault("a comparison's JSON does not hold its changes", json.size());
        static_cast<void>(command_line::ComparisonText(compared, "a.tr4", "b.tr4"));
    }
    return compared.changes.size();
}

// The level view's Changes rows and marks of a comparison, with either
// version shown: every entry it names looked up in that version's world
// and hidden data. Each change is a row; the marks stop at the overlay's
// bound (past it by one mark's lines at most).
void ViewComparison(const comparison::LevelComparison& compared, const records::LevelRecords& a,
                    const records::LevelRecords& b) {
    const world::World worldA = world::DecodeWorld(a), worldB = world::DecodeWorld(b);
    const world::HiddenData hiddenA = world::DecodeHiddenData(a), hiddenB = world::DecodeHiddenData(b);
    const level_view::VersionPlaces first(worldA, hiddenA), second(worldB, hiddenB);
    for (const bool secondShown : {false, true}) {
        const level_view::VersionPlaces& shown = secondShown ? second : first;
        const level_view::VersionPlaces& other = secondShown ? first : second;
        const std::size_t rows = level_view::ChangeEntries(compared, shown, secondShown).size();
        if (rows != compared.changes.size())
            checking_d3d::Fault("the Changes tab does not list every change", rows, compared.changes.size());
        std::size_t lines = 0;
        for (const level_view::ChangeMark& mark : level_view::ChangeMarks(compared, shown, other, secondShown))
            lines += mark.lines.size();
        if (lines > level_view::kMostOverlayLines + 64)
            checking_d3d::Fault("a comparison's marks pass the overlay's bound", lines);
    }
}

// A second level is untrusted input too: the level is compared with itself
// (which must give nothing), with a copy whose level data differs in one
// byte (the input's last byte chooses which), both ways, and with an empty
// level both ways; the first of these as the level view lists and marks it.
std::size_t CompareVersions(trLevel& level, const std::uint8_t* data, std::size_t size) {
    const records::LevelRecords records(level);
    if (!comparison::CompareLevels(records, records).Same())
        checking_d3d::Fault("a level compared with itself differs");
    // The level as text, within a small bound: never more than the bound.
    std::uint64_t textBytes = 0;
    const comparison::TextEnd ended =
        comparison::WriteLevelText(comparison::ComparedLevel(records), kTextBytes, [&](std::string_view piece) {
            textBytes += piece.size();
            return true;
        });
    if (ended == comparison::TextEnd::WriteFailed || (ended == comparison::TextEnd::Whole && textBytes > kTextBytes))
        checking_d3d::Fault("the level's text failed or passed its bound", textBytes);
    trLevel changed{};
    changed.version = level.version;
    changed.numRoomPages = level.numRoomPages;
    changed.numObjectPages = level.numObjectPages;
    changed.numBumpPages = level.numBumpPages;
    changed.tex32Size = level.tex32Size;
    changed.tex16Size = level.tex16Size;
    changed.miscSize = level.miscSize;
    changed.numSamples = level.numSamples;
    const auto share = [](LevelArray<std::uint8_t>& from, LevelArray<std::uint8_t>& to) {
        static_cast<void>(from.Share());
        to = from.SharedView();
    };
    share(level.tex32Data, changed.tex32Data);
    share(level.tex16Data, changed.tex16Data);
    share(level.miscData, changed.miscData);
    share(level.sampleData, changed.sampleData);
    changed.levelDataSize = level.levelDataSize;
    changed.levelData = LevelArray<std::uint8_t>::Uninitialized(level.levelData.size());
    std::copy(level.levelData.begin(), level.levelData.end(), changed.levelData.begin());
    if (!changed.levelData.empty() && size > 0) {
        const std::size_t at = (std::size_t{data[size - 1]} * 2654435761u + size) % changed.levelData.size();
        changed.levelData[at] = static_cast<std::uint8_t>(changed.levelData[at] + 1 + (data[0] >> 1));
    }
    ParseLevelData(&changed);
    const records::LevelRecords changedRecords(changed);
    const comparison::LevelComparison forward = comparison::CompareLevels(records, changedRecords);
    std::size_t changes = CheckComparison(forward);
    ViewComparison(forward, records, changedRecords);
    changes += CheckComparison(comparison::CompareLevels(changedRecords, records));
    trLevel empty{};
    const records::LevelRecords emptyRecords(empty);
    changes += CheckComparison(comparison::CompareLevels(records, emptyRecords));
    changes += CheckComparison(comparison::CompareLevels(emptyRecords, records));
    return changes;
}

// Sound samples decoded for one input, and the values each may decode to:
// a file can hold thousands, and claim hours for each.
constexpr std::size_t kDecodedSamples = 4;
constexpr std::int64_t kSampleValues = std::int64_t{1} << 16;

// Decodes the first samples as the Sounds panel plays them; a decoded
// sample past its bound, or whose values are not its frames' channels,
// is a fault of the decoding.
void DecodeSamples(const trLevel& level, RunSummary* summary) {
    const std::vector<world::SoundSample> samples = world::ListSoundSamples(level);
    for (std::size_t s = 0; s < std::min(samples.size(), kDecodedSamples); ++s) {
        sound::DecodedSample sample;
        std::string error;
        if (!sound::DecodeSample(level.sampleData.data() + samples[s].offset, samples[s].size, &sample, &error,
                                 kSampleValues)) {
            if (error.empty()) checking_d3d::Fault("a sample refused without a reason", s);
            ++summary->samplesRefused;
            continue;
        }
        const auto values = static_cast<std::size_t>(sample.format.frames) *
                            static_cast<std::size_t>(std::max(sample.format.channels, 0));
        if (sample.frames.size() != values || sample.frames.size() > static_cast<std::size_t>(kSampleValues))
            checking_d3d::Fault("a decoded sample's values", sample.frames.size(), values);
        ++summary->samplesDecoded;
    }
}

bool Finite(const world::CameraShot& shot) {
    for (const float value :
         {shot.eye.x, shot.eye.y, shot.eye.z, shot.target.x, shot.target.y, shot.target.z, shot.fovY, shot.roll})
        if (!std::isfinite(value)) return false;
    return shot.fovY > 0;
}

// Where the first cameras look, and shots along every flyby path: each a
// finite one, each path of finite length.
std::size_t LookThroughCameras(const world::World& world, const world::HiddenData& hidden) {
    constexpr std::size_t kCameras = 64, kShotsAPath = 64;
    std::size_t shots = 0;
    for (std::size_t c = 0; c < hidden.cameras.size() && c < kCameras; ++c, ++shots)
        if (!Finite(world::AimOfCamera(world, hidden, c).shot)) checking_d3d::Fault("a camera looks nowhere");
    for (const world::FlybySequence& sequence : hidden.flybys) {
        const world::FlybyPath path(sequence);
        if (!std::isfinite(path.Duration()) || path.Duration() < 0) checking_d3d::Fault("a flyby path never ends");
        for (std::size_t k = 0; k <= kShotsAPath; ++k, ++shots) {
            const double at = path.Duration() * static_cast<double>(k) / kShotsAPath;
            if (!Finite(path.ShotAt(at)) || path.PlaceAt(at).camera >= path.CameraCount())
                checking_d3d::Fault("a flyby path leads nowhere");
        }
    }
    return shots;
}

}  // namespace

RunSummary RunLoadPath(const std::uint8_t* data, std::size_t size) {
    CheckInflationMatchesZlib(data, size);
    RunSummary summary;
    if (const std::optional<std::size_t> waypoints = RunRoutePath(data, size)) {
        summary.route = true;
        summary.routeWaypoints = *waypoints;
    }
    if (const std::optional<std::size_t> names = RunNameTablePath(data, size)) summary.typeNames = *names;
    summary.recentLevels = RunRecentLevelsPath(data, size);
    checking_d3d::ResetStatistics();
    {
        // The checking device stands in for the OpenGL one.
        dxMain main(Direct3DSettings{.refuseA8R8G8B8 = size > 0 && (data[0] & 1) != 0},
                    checking_d3d::CreateCheckingDirect3D);
        std::unique_ptr<dxDevice8> device;
        if (FAILED(main.InitDirect3D()) || FAILED(main.MakeDevice(nullptr, true, &device)))
            checking_d3d::Fault("the checking device could not be made");

        LoadedLevel loaded;  // goes before the device its scene was built on
        try {
            ProblemList problems;
            // Inputs of odd size go through a mapped file, the others from
            // their bytes.
            summary.opened = size % 2 != 0 ? LoadLevelFile(File().Write(data, size), &loaded.level, problems) == 1
                                           : static_cast<bool>(LoadLevelBytes({data, size}, &loaded.level, problems));
        } catch (const std::bad_alloc&) {
            // Thrown only once the file is open; the command stops there.
            summary.opened = true;
            summary.outOfMemory = true;
        }
        if (!summary.outOfMemory) {
            try {
                loaded.Build(&main, device.get());
                world_render::PreparedLevel prepared =
                    world_render::PrepareLevel(loaded.level, world::LevelPart{}, size > 0 && (data[0] & 1) != 0);
                // A world that breaks a guarantee is a fault of the decode.
                if (const std::optional<std::string> broken = world::CheckWorld(prepared.world))
                    checking_d3d::Fault(broken->c_str());
                summary.rooms = static_cast<int>(prepared.world.rooms.size());
                DrawWorldFrame(prepared, &summary);
                summary.roomsWalked = WalkThroughOpenings(prepared.world);
                summary.posedMatrices = PoseEveryAnimation(loaded.level);
                summary.soundSamples = world::ListSoundSamples(loaded.level).size();
                summary.pagesDecoded = DecodePages(loaded.level, prepared.world.pageCount);
                summary.gltfNodes = ExportInMemory(loaded.level);
                // Every square of every room, with its floor data.
                const world::HiddenData hidden = world::DecodeHiddenData(loaded.level);
                if (const std::optional<std::string> broken = world::CheckHiddenData(hidden))
                    checking_d3d::Fault(broken->c_str());
                for (const world::RoomSquares& room : hidden.rooms) summary.squares += room.squares.size();
                summary.cameraShots = LookThroughCameras(prepared.world, hidden);
                // The lists of rooms, items and statics: a placement a row
                // names is one the world holds.
                const world::LevelListing listing = world::ListLevel(loaded.level, prepared.world);
                for (const world::ItemRow& row : listing.items) {
                    if (row.placement >= static_cast<std::int64_t>(prepared.world.items.size()))
                        checking_d3d::Fault("an item row names a placement the world does not hold");
                }
                for (const world::StaticRow& row : listing.statics) {
                    if (row.placement >= static_cast<std::int64_t>(prepared.world.statics.size()) ||
                        row.mesh >= static_cast<std::int64_t>(prepared.world.meshes.size()))
                        checking_d3d::Fault("a static row names a placement or mesh the world does not hold");
                }
                summary.listedRows = listing.rooms.size() + listing.items.size() + listing.statics.size();
                summary.typedRecords = ReadEveryRecord(loaded.level);
                summary.jsonRows = WriteEveryList(hidden, listing);
                DecodeSamples(loaded.level, &summary);
                summary.comparedChanges = CompareVersions(loaded.level, data, size);
            } catch (const std::bad_alloc&) {
                summary.outOfMemory = true;
            }
        }
        const LevelScene& scene = loaded.scene;
        summary.meshes = scene.meshes ? scene.meshes->GetCount() : 0;
        summary.moveables = static_cast<int>(scene.moveables.size());
        summary.staticMeshes = static_cast<int>(scene.staticMeshes.size());
        // Every object is drawn once, in the viewer's view, all of them
        // within the bound the viewer puts on one frame's work: a file of a
        // few KB can name thousands of objects over one mesh of thousands
        // of faces, and drawing them all would take minutes without reaching
        // new code. A 32nd of the viewer's bound (16384 small polygons, or
        // 16 that fill the screen): under the fuzzer's sanitizers and
        // coverage every polygon costs many times what it costs in the
        // viewer, and more copies of the same polygons reach nothing new.
        standard_view::SetUp(device.get(), standard_view::kDesignedAspect);
        FrameWorkBudget budget(FrameWorkBudget::kFrameLimit / 32);
        BoundedDrawing bounded(device.get(), &budget);
        for (auto& moveable : scene.moveables) {
            if (budget.Exhausted()) break;
            moveable->Draw(device.get(), 3, -2, 1, 2, 6);
        }
        for (auto& staticMesh : scene.staticMeshes) {
            if (budget.Exhausted()) break;
            staticMesh->Draw(device.get(), -3, 2, 2, 1, 6);
        }
        summary.textures = checking_d3d::GetStatistics().textures;
        summary.draws = checking_d3d::GetStatistics().draws;
    }
    if (checking_d3d::LiveObjects() != 0)
        checking_d3d::Fault("device objects left unreleased", checking_d3d::LiveObjects());
    // What a file manager runs on every file it shows: the thumbnailer.
    if (summary.opened && !summary.outOfMemory) {
        if (world_render::HeadlessWorldView* view = WorldView()) {
            thumbnail::Thumbnail thumbnail;
            std::vector<std::string> problems;
            std::string error;
            try {
                summary.thumbnailDrawn = thumbnail::DrawThumbnail(File().Write(data, size), kThumbnailSide, &thumbnail,
                                                                  &problems, &error, view);
            } catch (const std::bad_alloc&) {
                summary.outOfMemory = true;
            }
        }
    }
    return summary;
}

}  // namespace load_path
