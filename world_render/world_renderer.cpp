/*
 * Uploads a level's planned layout into GL buffers and draws it a frame at a time, in slices whose
 * work is bounded. Upload plans the world, writes vertices and face records straight into mapped
 * buffers (or into a copy when mapping fails), cuts each room into chunks as soon as it is
 * written, sizes the rectangle index pattern, and fills the page array and room visibility.
 * BeginFrame picks the rooms drawn and seen, orders them by distance, chooses chunks, instances
 * and sprites, and hands the resulting segments to frame_. DrawSlice then takes a slice from
 * frame_, PlanSlice turns it into multi-draw arguments and indirect commands, and the draws run
 * pass by pass. Upload must come before BeginFrame, and BeginFrame before DrawSlice; PlaceItem
 * moves posed items between frames.
 */
#include "world_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gl_requirements.h"
#include "page_array.h"

namespace world_render {

namespace {

// Whether storage of `held` units is remade for `needed`: when it is too
// small, or when less than half of it would be used, so that a smaller
// level gives back what a big one took while a level of about the same
// size is written over the storage there is, without new memory for GL
// to fetch.
bool Remake(std::size_t needed, std::size_t held) {
    // Example with 100 held: 120 needed remakes (too small), 40 remakes (40 < 50), 60 keeps the
    // 100. With 0 held and 0 needed nothing is remade.
    return needed > held || needed < held / 2;
}

// Makes `bytes` of storage for the buffer bound to `target` and maps it
// for writing; null when the driver does not map it.
void* MapForWriting(GLenum target, GLsizeiptr bytes, GLsizeiptr* storage) {
    // Remade storage is given no data; `*storage` then records its size in bytes. Kept storage is
    // at least `bytes` long and is written over from offset 0.
    if (Remake(static_cast<std::size_t>(bytes), static_cast<std::size_t>(*storage))) {
        glBufferData(target, bytes, nullptr, GL_STATIC_DRAW);
        *storage = bytes;
    }
    // Zero bytes maps nothing, so RecordTarget falls back to its one-record copy and Finish sends
    // nothing.
    if (bytes == 0) return nullptr;
    // The invalidate bit tells GL the old contents need not be kept, so the map does not have to
    // wait for or fetch them.
    return glMapBufferRange(target, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
}

// Where the records of one buffer are written: straight into the mapped
// buffer, or into a copy handed over after.
template <class Record>
class RecordTarget {
public:
    // The buffer must already be bound to `target`, because MapForWriting acts on whatever is
    // bound there.
    RecordTarget(GLenum target, std::size_t count, GLsizeiptr* storage)
        : target_(target), bytes_(static_cast<GLsizeiptr>(count * sizeof(Record))) {
        mapped_ = static_cast<Record*>(MapForWriting(target, bytes_, storage));
        // At least one record, so get() returns a usable pointer even when the level has no
        // vertices or faces.
        if (mapped_ == nullptr) copy_.resize(std::max<std::size_t>(count, 1));
    }
    Record* get() { return mapped_ != nullptr ? mapped_ : copy_.data(); }
    // Call with the buffer still bound to its target.
    void Finish() {
        // The mapped path needs only an unmap; the copy path uploads the copy into storage that
        // MapForWriting sized to hold at least `bytes_`.
        if (mapped_ != nullptr) {
            glUnmapBuffer(target_);
        } else if (bytes_ > 0) {
            glBufferSubData(target_, 0, bytes_, copy_.data());
        }
    }

private:
    GLenum target_;
    GLsizeiptr bytes_;
    // Null means the records live in copy_ and are sent at Finish.
    Record* mapped_ = nullptr;
    std::vector<Record> copy_;
};

}  // namespace

// Each step that fails returns null and leaves `error` to the step that failed: the GL
// requirements first, then the world shader, then the sprite drawer.
std::unique_ptr<WorldRenderer> WorldRenderer::Create(std::string* error) {
    if (!MeetsGlRequirements(error)) return nullptr;
    std::unique_ptr<WorldRenderer> renderer(new WorldRenderer);
    renderer->shader_ = WorldShader::Create(error);
    if (!renderer->shader_) return nullptr;
    renderer->spriteDrawer_ = SpriteDrawer::Create(error);
    if (!renderer->spriteDrawer_) return nullptr;
    // The animated words buffer is written at once, from the still empty layout, so a buffer
    // exists before any level is uploaded.
    renderer->animatedWords_ = MakeGlName(GlKind::Buffer);
    renderer->WriteAnimatedWords();
    // maxLayers_ later caps the page layers that Upload asks PlanWorld for.
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &renderer->maxLayers_);
    GLint blockBytes = 0;
    glGetIntegerv(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &blockBytes);
    // When the driver reports no size, bufferLimit_ keeps its earlier value; either way it becomes
    // PlanWorld's `bufferBytes`.
    if (blockBytes > 0) renderer->bufferLimit_ = static_cast<std::size_t>(blockBytes);
    renderer->roomArray_ = MakeGlName(GlKind::VertexArray);
    renderer->meshArray_ = MakeGlName(GlKind::VertexArray);
    renderer->vertexBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->faceBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->instanceBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->indirectBuffer_ = MakeGlName(GlKind::Buffer);

    // The rectangle pattern is the index buffer that HoldRectangles grows to fit the longest
    // rectangle run.
    renderer->rectanglePattern_ = MakeGlName(GlKind::Buffer);

    // Corners come from the buffers the shader reads; rooms take no array
    // but the rectangle pattern, meshes an instance each too.
    glBindVertexArray(renderer->roomArray_.get());
    // The element array binding is vertex array state, so each array binds the pattern itself;
    // both then share the one buffer name.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->rectanglePattern_.get());
    glBindVertexArray(renderer->meshArray_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->rectanglePattern_.get());
    // SetInstanceAttributes reads from the buffer bound to GL_ARRAY_BUFFER while meshArray_ is
    // bound, so the mesh array takes its per-instance attributes from instanceBuffer_.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->instanceBuffer_.get());
    SetInstanceAttributes();
    // Unbinding keeps later buffer binds from changing either array.
    glBindVertexArray(0);
    return renderer;
}

void WorldRenderer::Upload(const world::World& world, const world::PageSet& pages, ProblemList& problems,
                           std::size_t placedTriangleBudget, std::uint32_t chunkFaces) {
    // What the level before took goes first: two levels are never held at
    // once. The faces' spheres are written over where there is storage for
    // about as many, as the buffers are: no memory to clear and fetch anew.
    std::vector<FaceSphere> spheres = std::move(spheres_);
    // The old layout is dropped before planning, so its memory is free before the new one is
    // built.
    layout_ = WorldLayout{};
    ForgetFrameScratch();
    // Layers asked for are the lesser of kMostPageLayers and the driver's limit, and at least 1: a
    // driver limit of 2048 gives 512, and a limit of 0 gives 1.
    layout_ = PlanWorld(world, problems, placedTriangleBudget, bufferLimit_,
                        std::min<std::size_t>(kMostPageLayers, static_cast<std::size_t>(std::max(maxLayers_, 1))));
    // These byte counts are what BindWorldBuffers exposes to the shader; the storage behind them
    // may be larger, up to twice as large under Remake.
    vertexBytes_ = layout_.vertices * sizeof(WorldVertex);
    faceBytes_ = layout_.faces * sizeof(FaceRecord);
    // Both buffers stay bound until Finish, because mapping, unmapping and the copy upload all act
    // on the bound target.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, faceBuffer_.get());
    // Written where GL keeps them: no copy of the whole level on the way.
    RecordTarget<WorldVertex> vertices(GL_ARRAY_BUFFER, layout_.vertices, &vertexStorage_);
    RecordTarget<FaceRecord> faces(GL_SHADER_STORAGE_BUFFER, layout_.faces, &faceStorage_);
    // A level much smaller than the one before gives the memory back.
    if (Remake(layout_.faces, spheres.capacity())) {
        spheres = std::vector<FaceSphere>(layout_.faces);
    } else {
        spheres.resize(layout_.faces);
    }
    spheres_ = std::move(spheres);
    // Each room's chunks cut as soon as it is written, its spheres in the cache.
    chunks_ = ReserveChunks(world, chunkFaces);
    // WriteWorld calls the callback on several threads at once, once for each room after that
    // room's spheres and runs are written; ChunkRoom then cuts that room's chunks while its
    // spheres are still in the cache.
    WriteWorld(world, layout_, vertices.get(), faces.get(), &pages, spheres_.data(),
               [&](std::size_t room) { ChunkRoom(layout_, spheres_.data(), spheres_.size(), room, chunks_); });
    // The vertex and face data are handed to GL only after every room and mesh has been written.
    vertices.Finish();
    faces.Finish();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);

    // The pattern must cover the longest rectangle run of any room or mesh in any pass, since
    // every rectangle draw indexes from the pattern's start. Example: a longest run of 1000
    // rectangles needs 6000 indices.
    std::size_t longest = 0;
    for (const auto* owners : {&layout_.roomRuns, &layout_.meshRuns}) {
        for (const PassRuns& runs : *owners) {
            for (const auto& pass : runs)
                longest = std::max<std::size_t>(longest, pass[static_cast<int>(FaceShape::Rectangle)].count);
        }
    }
    HoldRectangles(longest);
    // The animation restarts at step 0, and the words are rewritten for the new layout's animated
    // groups.
    animationStep_ = 0;
    WriteAnimatedWords();

    // The page array holds layout_.layerPages, one layer each; layerCount_ is what the shader is
    // later told.
    FillPageArray(pages, layout_.layerPages, &pages_, &layerCount_);
    visibility_ = RoomVisibility(world, problems);
    // This needs the finished layout's groups, placements and sprites.
    MarkPlacementsStaying();
}

// Groups come three to a room, faces first, so `group - group % 3` is the room's own face group:
// group 7 gives 6, room 2's faces. Each placement and sprite is marked by whether its box stays
// inside that room's box, which PlacementSeen uses later.
void WorldRenderer::MarkPlacementsStaying() {
    const auto roomBox = [&](std::uint32_t group) -> const world::Bounds& {
        return layout_.groups[group - group % 3].bounds;
    };
    placedStays_.resize(layout_.placed.size());
    for (std::size_t p = 0; p < layout_.placed.size(); ++p)
        placedStays_[p] = StaysInRoom(layout_.placed[p].bounds, roomBox(layout_.placed[p].group));
    spriteStays_.resize(layout_.sprites.size());
    for (std::size_t s = 0; s < layout_.sprites.size(); ++s) {
        spriteStays_[s] = StaysInRoom(SphereBox(layout_.sprites[s].sphere), roomBox(layout_.sprites[s].group));
    }
}

void WorldRenderer::SetAnimationStep(std::uint64_t step) {
    // An unchanged step, or a level with no animated textures, uploads nothing.
    if (step == animationStep_) return;
    animationStep_ = step;
    if (HasAnimatedTextures()) WriteAnimatedWords();
}

void WorldRenderer::WriteAnimatedWords() {
    const std::vector<std::uint32_t> words = AnimatedWordsAt(layout_.animated, animationStep_);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, animatedWords_.get());
    // The buffer is respecified on each call, sized to this step's words.
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(words.size() * sizeof(std::uint32_t)), words.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

std::vector<FaceSphere> WorldRenderer::ChooseSprites() {
    // frameSprites_ is cleared even when sprites are off, so the previous frame's sprites are
    // never drawn. The spheres returned run parallel to frameSprites_, one for each.
    frameSprites_.clear();
    std::vector<FaceSphere> spheres;
    if (!frameToggles_.sprites) return spheres;
    for (std::size_t s = 0; s < layout_.sprites.size(); ++s) {
        const PlacedSprite& sprite = layout_.sprites[s];
        const DrawGroup& group = layout_.groups[sprite.group];
        // A sprite is dropped when its group is hidden or its room is not seen, in the same way as
        // a placement.
        if (!GroupShown(group) || !PlacementSeen(group.room, spriteStays_[s])) continue;
        const world::Bounds box = SphereBox(sprite.sphere);
        // The sphere's box must pass both the frustum test and the test against the windows that
        // rooms were seen through.
        if (!BoxMayBeVisible(frameViewProjection_, box) || !WindowsMayShow(box)) continue;
        frameSprites_.push_back(sprite.record);
        spheres.push_back(sprite.sphere);
    }
    return spheres;
}

void WorldRenderer::PlaceItem(std::size_t item, const std::vector<world::Affine>& partMatrices) {
    // itemPlacedFirst holds one entry more than there are items, so any item without a following
    // entry has no placements and is ignored.
    if (item + 1 >= layout_.itemPlacedFirst.size()) return;
    for (std::uint32_t k = layout_.itemPlacedFirst[item]; k < layout_.itemPlacedFirst[item + 1]; ++k) {
        PlacedMesh& placed = layout_.placed[layout_.itemPlaced[k]];
        // A part with no matrix given keeps its previous placement.
        if (placed.owner.part >= partMatrices.size()) continue;
        const world::Affine& matrix = partMatrices[placed.owner.part];
        const std::uint8_t* tint = placed.instance.tint;
        // The tint is kept only as bytes in the record, so it is turned back into 0 to 1 to
        // rebuild the instance: 255 becomes 1.0.
        placed.instance = Instance(matrix, world::Rgb{tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f});
        placed.bounds = PlacedBounds(layout_.meshBounds[placed.mesh], matrix);
        // Culling goes by the group's box, which grows to hold the part.
        layout_.groups[placed.group].bounds.Add(placed.bounds);
        // This re-marks whether the moved part still stays inside its room's face box.
        placedStays_[layout_.itemPlaced[k]] =
            StaysInRoom(placed.bounds, layout_.groups[placed.group - placed.group % 3].bounds);
    }
}

// Empties every per-frame vector and resets frame_, so nothing left from the previous layout's
// indices is used with the next one.
void WorldRenderer::ForgetFrameScratch() {
    roomVisible_ = {};
    roomDrawn_ = {};
    roomSeen_ = {};
    placedStays_ = {};
    spriteStays_ = {};
    firsts_ = {};
    counts_ = {};
    firstRooms_ = {};
    roomScissors_ = {};
    roomOrder_ = {};
    indexOffsets_ = {};
    instances_ = {};
    instanceRuns_ = {};
    indexedCommands_ = {};
    arraysCommands_ = {};
    sliceDraws_ = {};
    spheres_ = {};
    chunks_ = {};
    chunkDrawn_ = {};
    frameSprites_ = {};
    frame_ = BoundedFrame{};
}

void WorldRenderer::HoldRectangles(std::size_t faces) {
    // The pattern is kept when it holds between half and all of the rectangles asked for.
    // Rectangle k uses corners k*4 to k*4+3 in kRectangleIndices' order, so rectangle 2 indexes
    // corners 8 to 11.
    if (!Remake(faces, patternRectangles_)) return;
    std::vector<GLuint> indices(faces * 6);
    for (std::size_t k = 0; k < faces; ++k) {
        for (std::size_t i = 0; i < 6; ++i) indices[k * 6 + i] = static_cast<GLuint>(k * 4 + kRectangleIndices[i]);
    }
    // Its binding belongs to the vertex arrays: bound through one of them.
    glBindVertexArray(roomArray_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    patternRectangles_ = faces;
}

std::size_t WorldRenderer::StorageBytes() const {
    // Counts the storage held, not the bytes used, and only the vertex, face and pattern buffers.
    return static_cast<std::size_t>(vertexStorage_) + static_cast<std::size_t>(faceStorage_) +
           patternRectangles_ * 6 * sizeof(GLuint);
}

std::size_t WorldRenderer::Triangles() const {
    // Placed triangles count every placement as shown, not only those drawn this frame.
    return layout_.roomTriangles + layout_.placedTriangles;
}

// A group is shown when its kind's toggle is on and its room is drawn in the current frame's
// state. Before the first BeginFrame, roomDrawn_ is empty, so no group is shown.
bool WorldRenderer::GroupShown(const DrawGroup& group) const {
    switch (group.kind) {
        case PartKind::Room:
            if (!frameToggles_.rooms) return false;
            break;
        case PartKind::StaticMesh:
            if (!frameToggles_.staticMeshes) return false;
            break;
        case PartKind::Item:
            if (!frameToggles_.items) return false;
            break;
    }
    return group.room < roomDrawn_.size() && roomDrawn_[group.room];
}

world::Bounds WorldRenderer::FocusBounds(const ViewState& state) const {
    // With no focus the whole level is framed; otherwise the box joins all three groups of each
    // focused room, so its static meshes and items count too.
    if (state.focus.empty()) return layout_.bounds;
    world::Bounds box;
    for (const DrawGroup& group : layout_.groups) {
        if (group.room < state.focus.size() && state.focus[group.room]) box.Add(group.bounds);
    }
    return box;
}

void WorldRenderer::PrepareInstances(const Matrix4& viewProjection) {
    // Placed meshes come ordered by mesh: those shown form one run a mesh.
    instanceRuns_.clear();
    instances_.clear();
    for (std::size_t p = 0; p < layout_.placed.size(); ++p) {
        const PlacedMesh& placed = layout_.placed[p];
        const DrawGroup& group = layout_.groups[placed.group];
        if (!GroupShown(group) || !PlacementSeen(group.room, placedStays_[p]) ||
            !BoxMayBeVisible(viewProjection, placed.bounds) || !WindowsMayShow(placed.bounds))
            continue;
        if (instanceRuns_.empty() || instanceRuns_.back().mesh != placed.mesh)
            instanceRuns_.push_back(InstanceRun{placed.mesh, static_cast<std::uint32_t>(instances_.size()), 0});
        instances_.push_back(placed.instance);
        ++instanceRuns_.back().count;
    }
    // The instance buffer is respecified every frame with only the shown instances; instances_ is
    // also kept on the CPU for TakeSlice.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceRecord)),
                 instances_.data(), GL_STREAM_DRAW);
}

std::vector<FrameSegment> WorldRenderer::FrameSegments() const {
    // Segments run by pass, then by shape, then rooms nearest first, then instance runs. The
    // sprite segment goes just before the additive pass, and every later segment is counted after
    // it.
    std::vector<FrameSegment> segments;
    for (int p = 0; p < kPassCount; ++p) {
        // Sprites write depth: after the faces that do, before those added
        // to what lies behind them.
        if (static_cast<FacePass>(p) == FacePass::Additive && !frameSprites_.empty()) {
            FrameSegment sprites;
            sprites.faceCount = static_cast<std::uint32_t>(frameSprites_.size());
            sprites.sprites = true;
            segments.push_back(sprites);
        }
        for (int s = 0; s < kShapeCount; ++s) {
            for (const RoomDistance& shown : roomOrder_) {
                // Each run of neighbouring chunks drawn is one segment.
                const FaceRun& chunks = chunks_.runs[shown.room][p][s];
                // A room segment has `placed` false and carries its room, which DrawRooms uses to
                // pick its scissor.
                FrameSegment segment{
                    static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(s), false, 0, 0, 0, 1, false, shown.room};
                for (std::uint32_t c = chunks.first; c < chunks.first + chunks.count; ++c) {
                    const FaceChunk& chunk = chunks_.chunks[c];
                    if (chunkDrawn_[c] == 0) {
                        if (segment.faceCount > 0) segments.push_back(segment);
                        segment.faceCount = 0;
                        continue;
                    }
                    if (segment.faceCount == 0) segment.faceFirst = chunk.first;
                    segment.faceCount += chunk.count;
                }
                if (segment.faceCount > 0) segments.push_back(segment);
            }
            for (const InstanceRun& run : instanceRuns_) {
                const FaceRun& faces = layout_.meshRuns[run.mesh][p][s];
                // Empty runs are dropped here, so every instance segment has a nonzero face count,
                // which AddInstanceCommands divides by.
                if (faces.count == 0) continue;
                segments.push_back(FrameSegment{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(s), true,
                                                faces.first, faces.count, run.first, run.count});
            }
        }
    }
    return segments;
}

void WorldRenderer::AddInstanceCommands(const FrameSegment& segment, std::uint64_t begin, std::uint64_t end) {
    // `begin` and `end` count faces across the run's instances, each instance taking `perInstance`
    // faces in turn.
    const bool rectangles = static_cast<FaceShape>(segment.shape) == FaceShape::Rectangle;
    const std::uint64_t perInstance = segment.faceCount;
    // Faces `first` on of `instances` instances from `instance`, `faces` each.
    const auto add = [&](std::uint64_t instance, std::uint64_t instances, std::uint64_t first, std::uint64_t faces) {
        if (instances == 0 || faces == 0) return;
        const auto face = static_cast<GLuint>(segment.faceFirst + first);
        const auto base = static_cast<GLuint>(segment.instanceFirst + instance);
        // For rectangles, the command's index count is six per face; the base vertex is the first
        // face's first corner, and the index start is 0 because the pattern begins at rectangle 0.
        // For triangles, the first vertex is three per face in.
        if (rectangles) {
            indexedCommands_.push_back(IndexedCommand{static_cast<GLuint>(faces * 6), static_cast<GLuint>(instances), 0,
                                                      static_cast<GLint>(face * 4), base});
        } else {
            arraysCommands_.push_back(
                ArraysCommand{static_cast<GLuint>(faces * 3), static_cast<GLuint>(instances), face * 3, base});
        }
    };
    // The rest of a first instance begun in part, the whole instances, and
    // the start of a last one.
    std::uint64_t at = begin;
    // Example with 10 faces per instance, begin 25 and end 63: instance 2's faces 5 to 9, then
    // instances 3 to 5 whole (three), then instance 6's first 3 faces, which makes three commands.
    if (at % perInstance != 0) {
        const std::uint64_t stop = std::min(end, (at / perInstance + 1) * perInstance);
        add(at / perInstance, 1, at % perInstance, stop - at);
        at = stop;
    }
    const std::uint64_t whole = (end - at) / perInstance;
    add(at / perInstance, whole, 0, perInstance);
    at += whole * perInstance;
    if (at < end) add(at / perInstance, 1, 0, end - at);
}

void WorldRenderer::PlanSlice(const std::vector<SegmentPart>& parts, FrameCounts* counts) {
    // Consecutive face parts of one pass and shape share a SliceDraw: its room entries fill
    // firsts_, counts_ and firstRooms_ in parallel, and its placed entries add indirect commands.
    // A sprite part closes the group, so the faces after it begin a new draw.
    firsts_.clear();
    counts_.clear();
    firstRooms_.clear();
    indexedCommands_.clear();
    arraysCommands_.clear();
    sliceDraws_.clear();
    const std::vector<FrameSegment>& segments = frame_.Segments();
    for (const SegmentPart& part : parts) {
        const FrameSegment& segment = segments[part.segment];
        if (segment.sprites) {
            SliceDraw draw;
            draw.sprites = true;
            draw.spriteFirst = static_cast<std::size_t>(part.begin);
            draw.spriteCount = static_cast<std::size_t>(part.end - part.begin);
            sliceDraws_.push_back(draw);
            // Each sprite counts as two triangles, just as a rectangle does.
            counts->triangles += draw.spriteCount * 2;
            continue;
        }
        const auto shape = static_cast<FaceShape>(segment.shape);
        const bool rectangles = shape == FaceShape::Rectangle;
        if (sliceDraws_.empty() || sliceDraws_.back().sprites || sliceDraws_.back().pass != segment.pass ||
            sliceDraws_.back().shape != segment.shape) {
            SliceDraw draw;
            draw.pass = segment.pass;
            draw.shape = segment.shape;
            draw.roomFirst = firsts_.size();
            draw.commandFirst = rectangles ? indexedCommands_.size() : arraysCommands_.size();
            sliceDraws_.push_back(draw);
        }
        SliceDraw& draw = sliceDraws_.back();
        const std::uint64_t faces = part.end - part.begin;
        counts->triangles += faces * (rectangles ? 2 : 1);
        if (!segment.placed) {
            // Rectangles: the first corner, from which the pattern's
            // indices count; triangles: the first of the corners drawn.
            firsts_.push_back(static_cast<GLint>((segment.faceFirst + part.begin) * CornersOf(shape)));
            counts_.push_back(static_cast<GLsizei>(faces * (rectangles ? 6 : 3)));
            firstRooms_.push_back(segment.room);
            ++draw.roomCount;
            continue;
        }
        AddInstanceCommands(segment, part.begin, part.end);
        // The count covers every command added since the draw's first, all of one kind because a
        // draw keeps a single shape.
        draw.commandCount = (rectangles ? indexedCommands_.size() : arraysCommands_.size()) - draw.commandFirst;
    }
    const std::size_t indexedBytes = indexedCommands_.size() * sizeof(IndexedCommand);
    const std::size_t arraysBytes = arraysCommands_.size() * sizeof(ArraysCommand);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, indirectBuffer_.get());
    // The indirect buffer is respecified each slice: indexed commands first, then the arrays
    // commands right after them, which DrawSlice's offsets rely on.
    glBufferData(GL_DRAW_INDIRECT_BUFFER, static_cast<GLsizeiptr>(indexedBytes + arraysBytes), nullptr, GL_STREAM_DRAW);
    if (indexedBytes > 0)
        glBufferSubData(GL_DRAW_INDIRECT_BUFFER, 0, static_cast<GLsizeiptr>(indexedBytes), indexedCommands_.data());
    if (arraysBytes > 0) {
        glBufferSubData(GL_DRAW_INDIRECT_BUFFER, static_cast<GLintptr>(indexedBytes),
                        static_cast<GLsizeiptr>(arraysBytes), arraysCommands_.data());
    }
}

FrameCounts WorldRenderer::Draw(const ViewCamera& camera, int width, int height, const ViewState& state,
                                double workLimit) {
    // Draws the whole frame as one slice of `workLimit`.
    BeginFrame(camera, width, height, state, workLimit);
    return DrawSlice(workLimit);
}

void WorldRenderer::BeginFrame(const ViewCamera& camera, int width, int height, const ViewState& state,
                               double workLimit) {
    // Sizes are at least 1, so the viewport and the scissor arithmetic never see zero.
    frameWidth_ = std::max(width, 1);
    frameHeight_ = std::max(height, 1);
    frameToggles_ = state.toggles;
    roomDrawn_.resize(layout_.rooms.size());
    for (std::size_t r = 0; r < layout_.rooms.size(); ++r)
        roomDrawn_[r] = RoomDrawn(state, r, layout_.rooms[r].normal, layout_.rooms[r].alternate);
    // Walls hide what lies behind them only when they are drawn whole.
    frameWalked_ = false;
    // Rooms are walked through their openings only when that toggle is on, rooms are drawn and
    // wireframe is off; a failed walk leaves frameWalked_ false, so no scissors are set below.
    if (state.toggles.throughOpenings && state.toggles.rooms && !state.toggles.wireframe) {
        frameWalked_ = visibility_.Walk(camera, frameWidth_, frameHeight_, roomDrawn_, &roomSeen_);
    } else {
        roomSeen_ = roomDrawn_;
    }
    glViewport(0, 0, frameWidth_, frameHeight_);
    glDepthMask(GL_TRUE);
    glClearColor(background_.r, background_.g, background_.b, background_.a);
    // Depth is cleared to 0 because DrawSlice uses zero-to-one depth with GL_GREATER, where nearer
    // is larger.
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    frameViewProjection_ = ViewProjection(camera, width, height);
    frameRight_ = Right(camera);
    // Sprites face the camera, using its right and down directions.
    frameDown_ = Up(camera) * -1.0f;
    roomVisible_.assign(layout_.groups.size(), false);
    roomScissors_.assign(layout_.rooms.size(), Scissor{});
    roomsDrawn_ = roomsShown_ = 0;
    // roomsShown_ counts the rooms drawn in this state; roomsDrawn_ counts only those also seen
    // and within the frustum. roomVisible_ is indexed by group, and only face groups are set.
    for (std::size_t g = 0; g < layout_.groups.size(); ++g) {
        const DrawGroup& group = layout_.groups[g];
        if (group.kind != PartKind::Room || !roomDrawn_[group.room]) continue;
        ++roomsShown_;
        if (!roomSeen_[group.room] || !BoxMayBeVisible(frameViewProjection_, group.bounds)) continue;
        ++roomsDrawn_;
        roomVisible_[g] = GroupShown(group);
        // Without a walk, each room keeps the default Scissor{}, which is the whole picture.
        if (roomVisible_[g] && frameWalked_ && group.room < roomScissors_.size())
            roomScissors_[group.room] = ScissorOf(group.bounds);
    }
    // The order is needed: OrderRooms reads roomVisible_, ChooseChunks reads roomOrder_ and the
    // scissors, and FrameSegments reads chunkDrawn_, instanceRuns_ and frameSprites_.
    OrderRooms(Eye(camera));
    ChooseChunks();
    PrepareInstances(frameViewProjection_);
    std::vector<FaceSphere> spriteSpheres = ChooseSprites();
    frame_.Begin(frameViewProjection_, FrameSegments(), workLimit, std::move(spriteSpheres),
                 static_cast<double>(frameWidth_) * frameHeight_);
}

FrameCounts WorldRenderer::DrawSlice(double sliceWork) {
    FrameCounts counts;
    counts.roomsDrawn = roomsDrawn_;
    counts.roomsShown = roomsShown_;
    // Only the parts frame_ hands out for `sliceWork` are planned; the GL state below is set in
    // full for each slice.
    PlanSlice(frame_.TakeSlice(sliceWork, spheres_, instances_), &counts);
    glViewport(0, 0, frameWidth_, frameHeight_);
    // Zero-to-one clip depth together with GL_GREATER and a clear to 0 gives reversed depth.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    // Stored corners run clockwise seen from the front.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, frameToggles_.wireframe ? GL_LINE : GL_FILL);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pages_.get());
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER,
                    frameToggles_.smoothMagnification ? GL_LINEAR : GL_NEAREST);
    shader_->Use();
    shader_->SetViewProjection(frameViewProjection_);
    shader_->SetTextured(frameToggles_.textures);
    shader_->SetLayerCount(layerCount_);
    BindWorldBuffers(vertexBuffer_.get(), vertexBytes_, faceBuffer_.get(), faceBytes_, animatedWords_.get());
    // Room draws take no instance attributes, so fixed ones are set in their place.
    SetNoInstance();

    for (const SliceDraw& draw : sliceDraws_) {
        if (draw.sprites) {
            // The sprite drawer uses its own program and vertex arrays.
            spriteDrawer_->Draw(frameSprites_.data() + draw.spriteFirst, draw.spriteCount, frameViewProjection_,
                                frameRight_, frameDown_, frameToggles_.textures, layerCount_);
            ++counts.draws;
            // The faces after them are drawn by the world's program again,
            // with the attributes the sprites' arrays left undefined set.
            shader_->Use();
            SetNoInstance();
            continue;
        }
        const auto pass = static_cast<FacePass>(draw.pass);
        const auto shape = static_cast<FaceShape>(draw.shape);
        const bool rectangles = shape == FaceShape::Rectangle;
        // Two-sided passes turn culling off; the others cull back faces.
        if (TwoSided(pass)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        shader_->SetAlphaTest(pass == FacePass::AlphaTest || pass == FacePass::AlphaTestTwoSided);
        if (pass == FacePass::Additive || pass == FacePass::AdditiveTwoSided) {
            // Added to what lies behind, which it must not hide.
            glEnable(GL_BLEND);
            // Additive faces add their colour and write no depth, so faces behind them still draw.
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        shader_->SetShape(shape);
        // DrawRooms returns how many multi-draws it made, one for each run of rooms sharing a
        // scissor.
        if (draw.roomCount > 0) counts.draws += DrawRooms(draw.roomFirst, draw.roomFirst + draw.roomCount, rectangles);
        if (draw.commandCount > 0) {
            glBindVertexArray(meshArray_.get());
            if (rectangles) {
                // The command offsets point into the indirect buffer: indexed commands from the
                // draw's first, and arrays commands after every indexed command of the slice.
                glMultiDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                                            reinterpret_cast<const void*>(draw.commandFirst * sizeof(IndexedCommand)),
                                            static_cast<GLsizei>(draw.commandCount), 0);
            } else {
                const std::size_t at =
                    indexedCommands_.size() * sizeof(IndexedCommand) + draw.commandFirst * sizeof(ArraysCommand);
                glMultiDrawArraysIndirect(GL_TRIANGLES, reinterpret_cast<const void*>(at),
                                          static_cast<GLsizei>(draw.commandCount), 0);
            }
            ++counts.draws;
        }
    }
    // The state is left with depth writes on, blending off and filled polygons, whatever the last
    // pass set.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindVertexArray(0);
    return counts;
}

void WorldRenderer::OrderRooms(const world::Vec3& eye) {
    roomOrder_.clear();
    // The gap is 0 inside the range and otherwise the distance to the nearer end.
    const auto gap = [](float at, float low, float high) {
        return at < low ? low - at : (at > high ? at - high : 0.0f);
    };
    for (std::size_t r = 0; r < layout_.roomRuns.size(); ++r) {
        // Room r's face group is r*3; only rooms whose face group is visible this frame are
        // ordered.
        if (r * 3 >= roomVisible_.size() || !roomVisible_[r * 3]) continue;
        const world::Bounds& box = layout_.groups[r * 3].bounds;
        const float x = gap(eye.x, box.min.x, box.max.x);
        const float y = gap(eye.y, box.min.y, box.max.y);
        const float z = gap(eye.z, box.min.z, box.max.z);
        // Squared distance from the eye to the box: an eye at x 5 against 0 to 3, inside in y, and
        // z 10 against 12 to 20 gives 4 + 0 + 4 = 8. Rooms around the eye get 0.
        roomOrder_.push_back(RoomDistance{x * x + y * y + z * z, static_cast<std::uint32_t>(r)});
    }
    // Rooms at one distance stay in their order, as the room is the tie's key.
    std::sort(roomOrder_.begin(), roomOrder_.end(), [](const RoomDistance& a, const RoomDistance& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.room < b.room;
    });
}

void WorldRenderer::ChooseChunks() {
    // Chunks of rooms not in roomOrder_ stay 0, so they are never drawn.
    chunkDrawn_.assign(chunks_.chunks.size(), 0);
    for (const RoomDistance& shown : roomOrder_) {
        const Scissor scissor = shown.room < roomScissors_.size() ? roomScissors_[shown.room] : Scissor{};
        for (const auto& pass : chunks_.runs[shown.room]) {
            for (const FaceRun& chunks : pass) {
                for (std::uint32_t c = chunks.first; c < chunks.first + chunks.count; ++c) {
                    const world::Bounds& box = chunks_.chunks[c].box;
                    // A room drawn within the whole picture shows wherever
                    // its chunks are in sight.
                    chunkDrawn_[c] =
                        BoxMayBeVisible(frameViewProjection_, box) && (scissor.whole || visibility_.MayShow(box));
                }
            }
        }
    }
}

WorldRenderer::Scissor WorldRenderer::ScissorOf(const world::Bounds& box) const {
    // Without a showing window the result is not whole and keeps its default box.
    const PictureWindow window = visibility_.ShowingWindow(box);
    Scissor scissor;
    scissor.whole = false;
    if (window.Empty()) return scissor;
    // A pixel's margin more on each side: the window is a rectangle about
    // the pixels' centres that may show.
    const auto pixel = [](float at, int size, bool upper) {
        const float scaled = (at + 1.0f) * 0.5f * static_cast<float>(size);
        const float edge = upper ? std::ceil(scaled) + 1.0f : std::floor(scaled) - 1.0f;
        return static_cast<int>(std::clamp(edge, 0.0f, static_cast<float>(size)));
    };
    scissor.x0 = pixel(window.x0, frameWidth_, false);
    scissor.x1 = pixel(window.x1, frameWidth_, true);
    scissor.y0 = pixel(window.y0, frameHeight_, false);
    scissor.y1 = pixel(window.y1, frameHeight_, true);
    // A scissor that covers the whole picture becomes the whole one, so the scissor test is
    // skipped and ChooseChunks does not ask the visibility.
    if (scissor.x0 == 0 && scissor.y0 == 0 && scissor.x1 == frameWidth_ && scissor.y1 == frameHeight_) return Scissor{};
    return scissor;
}

std::size_t WorldRenderer::DrawRooms(std::size_t first, std::size_t end, bool rectangles) {
    glBindVertexArray(roomArray_.get());
    const auto scissorAt = [&](std::size_t at) {
        const std::uint32_t room = firstRooms_[at];
        return room < roomScissors_.size() ? roomScissors_[room] : Scissor{};
    };
    std::size_t draws = 0;
    // Runs of rooms of one scissor drawn together.
    std::size_t runEnd = first;
    // Rooms come nearest first, so rooms of one scissor are merged only when they lie next to each
    // other in the list; an empty scissor skips its rooms entirely.
    for (std::size_t run = first; run < end; run = runEnd) {
        const Scissor scissor = scissorAt(run);
        runEnd = run + 1;
        while (runEnd < end && scissorAt(runEnd) == scissor) ++runEnd;
        if (scissor.Empty()) continue;
        if (scissor.whole) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
        }
        const auto drawn = static_cast<GLsizei>(runEnd - run);
        if (rectangles) {
            // Every index offset is 0 and firsts_ serve as base vertices: an entry with first
            // corner 420 and 30 indices draws pattern rectangles 0 to 4 shifted onto corners 420
            // to 439.
            indexOffsets_.assign(runEnd - run, nullptr);
            glMultiDrawElementsBaseVertex(GL_TRIANGLES, counts_.data() + run, GL_UNSIGNED_INT, indexOffsets_.data(),
                                          drawn, firsts_.data() + run);
        } else {
            glMultiDrawArrays(GL_TRIANGLES, firsts_.data() + run, counts_.data() + run, drawn);
        }
        ++draws;
    }
    // The scissor test is turned off so that later drawing is not clipped.
    glDisable(GL_SCISSOR_TEST);
    return draws;
}

void WorldRenderer::Forget() {
    // Every GL name is released, but layout_ is kept.
    shader_->Forget();
    spriteDrawer_->Forget();
    animatedWords_.Forget();
    for (GlName* name : {&roomArray_, &meshArray_, &vertexBuffer_, &faceBuffer_, &instanceBuffer_, &indirectBuffer_,
                         &pages_, &rectanglePattern_})
        name->Forget();
    // Zero sizes make the next Upload remake the storage and HoldRectangles rebuild the pattern,
    // since any nonzero need exceeds 0 held.
    patternRectangles_ = 0;
    vertexStorage_ = faceStorage_ = 0;
    vertexBytes_ = faceBytes_ = 0;
}

}  // namespace world_render
