#include "world_renderer.h"

#include <algorithm>
#include <string>

#include "gl_requirements.h"
#include "page_array.h"

std::unique_ptr<WorldRenderer> WorldRenderer::Create(std::string* error) {
    if (!MeetsGlRequirements(error)) return nullptr;
    std::unique_ptr<WorldRenderer> renderer(new WorldRenderer);
    renderer->shader_ = WorldShader::Create(error);
    if (!renderer->shader_) return nullptr;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &renderer->maxLayers_);
    renderer->roomArray_ = MakeGlName(GlKind::VertexArray);
    renderer->meshArray_ = MakeGlName(GlKind::VertexArray);
    renderer->vertexBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->instanceBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->indirectBuffer_ = MakeGlName(GlKind::Buffer);

    // Rooms: corners alone. Meshes: the same corners, and an instance each.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer_.get());
    glBindVertexArray(renderer->roomArray_.get());
    SetCornerAttributes();
    glBindVertexArray(renderer->meshArray_.get());
    SetCornerAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, renderer->instanceBuffer_.get());
    SetInstanceAttributes();
    glBindVertexArray(0);
    return renderer;
}

void WorldRenderer::Upload(const World& world, const PageSet& pages, ProblemList* problems,
                           std::size_t placedTriangleBudget) {
    // Alpha-tested faces that show nothing through are drawn as opaque ones.
    layout_ = PlanWorld(world, problems, placedTriangleBudget, &pages);
    const auto bytes = static_cast<GLsizeiptr>(layout_.corners * sizeof(WorldVertex));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    // The storage only grows: a level no larger than the one before is
    // written over it, without new memory for GL to fetch.
    if (bytes > vertexBytes_) {
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
        vertexBytes_ = bytes;
    }
    if (bytes > 0) {
        // Written where GL keeps them: no copy of the whole level on the way.
        void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (mapped != nullptr) {
            WriteCorners(world, layout_, static_cast<WorldVertex*>(mapped));
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            std::vector<WorldVertex> corners(layout_.corners);
            WriteCorners(world, layout_, corners.data());
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, corners.data());
        }
    }

    pages_ = MakePageArray(pages, maxLayers_, &layerCount_);
    if (layerCount_ < static_cast<int>(pages.pageCount) && problems != nullptr) {
        problems->Add(
            "The level has more texture pages than the graphics driver takes in one array: the faces on the pages "
            "past the limit are drawn without texture",
            [&] { return std::to_string(pages.pageCount) + " pages, " + std::to_string(maxLayers_) + " held"; });
    }
}

std::size_t WorldRenderer::Triangles() const {
    std::size_t corners = 0;
    for (const auto& pass : layout_.roomRanges) {
        for (const RoomRange& range : pass) corners += range.corners.count;
    }
    return corners / 3 + layout_.placedTriangles;
}

bool WorldRenderer::GroupShown(const DrawGroup& group, const ViewToggles& toggles) const {
    switch (group.kind) {
        case PartKind::Room:
            if (!toggles.rooms) return false;
            break;
        case PartKind::StaticMesh:
            if (!toggles.staticMeshes) return false;
            break;
        case PartKind::Item:
            if (!toggles.items) return false;
            break;
    }
    if (group.room >= layout_.rooms.size()) return true;
    const RoomStates& states = layout_.rooms[group.room];
    return toggles.alternateRooms ? states.alternate : states.normal;
}

std::size_t WorldRenderer::PrepareInstances(const Matrix4& viewProjection, const ViewToggles& toggles) {
    // Placed meshes come ordered by mesh: those shown form one run a mesh.
    struct Run {
        std::uint32_t mesh, first, count;
    };
    std::vector<Run> runs;
    instances_.clear();
    for (const PlacedMesh& placed : layout_.placed) {
        if (!GroupShown(layout_.groups[placed.group], toggles) || !BoxMayBeVisible(viewProjection, placed.bounds))
            continue;
        if (runs.empty() || runs.back().mesh != placed.mesh)
            runs.push_back(Run{placed.mesh, static_cast<std::uint32_t>(instances_.size()), 0});
        instances_.push_back(placed.instance);
        ++runs.back().count;
    }
    std::size_t triangles = 0;
    commands_.clear();
    for (int p = 0; p < kPassCount; ++p) {
        passFirstCommand_[p] = commands_.size();
        for (const Run& run : runs) {
            const CornerRange& corners = layout_.meshRanges[run.mesh][p];
            if (corners.count == 0) continue;
            commands_.push_back(IndirectCommand{corners.count, run.count, corners.first, run.first});
            triangles += static_cast<std::size_t>(corners.count / 3) * run.count;
        }
        passCommands_[p] = commands_.size() - passFirstCommand_[p];
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceRecord)),
                 instances_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, indirectBuffer_.get());
    glBufferData(GL_DRAW_INDIRECT_BUFFER, static_cast<GLsizeiptr>(commands_.size() * sizeof(IndirectCommand)),
                 commands_.data(), GL_STREAM_DRAW);
    return triangles;
}

FrameCounts WorldRenderer::Draw(const ViewCamera& camera, int width, int height, const ViewToggles& toggles) {
    FrameCounts counts;
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glDepthMask(GL_TRUE);
    glClearColor(background_.r, background_.g, background_.b, background_.a);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    // Stored corners run clockwise seen from the front.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, toggles.wireframe ? GL_LINE : GL_FILL);

    const Matrix4 viewProjection = ViewProjection(camera, width, height);
    shader_->Use();
    shader_->SetViewProjection(viewProjection);
    shader_->SetTextured(toggles.textures);
    shader_->SetLayerCount(layerCount_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pages_.get());
    SetNoInstance();

    roomVisible_.assign(layout_.groups.size(), false);
    for (std::size_t g = 0; g < layout_.groups.size(); ++g) {
        const DrawGroup& group = layout_.groups[g];
        roomVisible_[g] =
            group.kind == PartKind::Room && GroupShown(group, toggles) && BoxMayBeVisible(viewProjection, group.bounds);
    }
    counts.triangles += PrepareInstances(viewProjection, toggles);

    for (int p = 0; p < kPassCount; ++p) {
        firsts_.clear();
        counts_.clear();
        for (const RoomRange& range : layout_.roomRanges[p]) {
            if (!roomVisible_[range.group]) continue;
            const auto first = static_cast<GLint>(range.corners.first);
            // Rooms that meet in the buffer are drawn as one range.
            if (!firsts_.empty() && firsts_.back() + counts_.back() == first) {
                counts_.back() += static_cast<GLsizei>(range.corners.count);
            } else {
                firsts_.push_back(first);
                counts_.push_back(static_cast<GLsizei>(range.corners.count));
            }
            counts.triangles += range.corners.count / 3;
        }
        if (firsts_.empty() && passCommands_[p] == 0) continue;

        const auto pass = static_cast<FacePass>(p);
        if (TwoSided(pass)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        shader_->SetAlphaTest(pass == FacePass::AlphaTest || pass == FacePass::AlphaTestTwoSided);
        if (pass == FacePass::Additive || pass == FacePass::AdditiveTwoSided) {
            // Added to what lies behind, which it must not hide.
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
        }
        if (!firsts_.empty()) {
            glBindVertexArray(roomArray_.get());
            glMultiDrawArrays(GL_TRIANGLES, firsts_.data(), counts_.data(), static_cast<GLsizei>(firsts_.size()));
            ++counts.draws;
        }
        if (passCommands_[p] > 0) {
            glBindVertexArray(meshArray_.get());
            glMultiDrawArraysIndirect(GL_TRIANGLES,
                                      reinterpret_cast<const void*>(passFirstCommand_[p] * sizeof(IndirectCommand)),
                                      static_cast<GLsizei>(passCommands_[p]), 0);
            ++counts.draws;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindVertexArray(0);
    return counts;
}

std::optional<std::uint32_t> WorldRenderer::RoomAt(const Vec3& point, bool alternateState) const {
    constexpr float kSlack = 1.0f;  // a point on a wall lies on the box's face
    std::optional<std::uint32_t> found;
    float smallest = 0.0f;
    for (const DrawGroup& group : layout_.groups) {
        if (group.kind != PartKind::Room || group.room >= layout_.rooms.size() || group.bounds.empty()) continue;
        const RoomStates& states = layout_.rooms[group.room];
        if (!(alternateState ? states.alternate : states.normal)) continue;
        const Bounds& b = group.bounds;
        if (point.x < b.min.x - kSlack || point.x > b.max.x + kSlack || point.y < b.min.y - kSlack ||
            point.y > b.max.y + kSlack || point.z < b.min.z - kSlack || point.z > b.max.z + kSlack)
            continue;
        const float volume = (b.max.x - b.min.x + 1) * (b.max.y - b.min.y + 1) * (b.max.z - b.min.z + 1);
        if (!found || volume < smallest) {
            found = group.room;
            smallest = volume;
        }
    }
    return found;
}

void WorldRenderer::Forget() {
    shader_->Forget();
    for (GlName* name : {&roomArray_, &meshArray_, &vertexBuffer_, &instanceBuffer_, &indirectBuffer_, &pages_})
        name->Forget();
    vertexBytes_ = 0;
}
