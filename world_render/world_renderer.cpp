#include "world_renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gl_requirements.h"

std::unique_ptr<WorldRenderer> WorldRenderer::Create(std::string* error) {
    if (!MeetsGlRequirements(error)) return nullptr;
    std::unique_ptr<WorldRenderer> renderer(new WorldRenderer);
    renderer->shader_ = WorldShader::Create(error);
    if (!renderer->shader_) return nullptr;
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &renderer->maxLayers_);
    renderer->vertexArray_ = MakeGlName(GlKind::VertexArray);
    renderer->vertexBuffer_ = MakeGlName(GlKind::Buffer);
    renderer->pages_ = MakeGlName(GlKind::Texture);

    glBindVertexArray(renderer->vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, renderer->vertexBuffer_.get());
    constexpr GLsizei stride = sizeof(WorldVertex);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, x)));
    glEnableVertexAttribArray(kTexelAttribute);
    glVertexAttribIPointer(kTexelAttribute, 2, GL_UNSIGNED_BYTE, stride,
                           reinterpret_cast<const void*>(offsetof(WorldVertex, u)));
    glEnableVertexAttribArray(kLayerAttribute);
    glVertexAttribIPointer(kLayerAttribute, 1, GL_UNSIGNED_SHORT, stride,
                           reinterpret_cast<const void*>(offsetof(WorldVertex, layer)));
    glEnableVertexAttribArray(kLightAttribute);
    glVertexAttribPointer(kLightAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(WorldVertex, r)));
    glBindVertexArray(0);
    return renderer;
}

void WorldRenderer::Upload(const WorldGeometry& geometry, const PageSet& pages, ModelProblems* problems) {
    // Corners: one buffer, the passes one after another.
    std::size_t corners = 0;
    for (int p = 0; p < kPassCount; ++p) {
        passStart_[p] = corners;
        corners += geometry.passes[p].size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners * sizeof(WorldVertex)), nullptr, GL_STATIC_DRAW);
    for (int p = 0; p < kPassCount; ++p) {
        const auto& pass = geometry.passes[p];
        if (pass.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(passStart_[p] * sizeof(WorldVertex)),
                        static_cast<GLsizeiptr>(pass.size() * sizeof(WorldVertex)), pass.data());
    }
    ranges_ = geometry.ranges;
    groups_ = geometry.groups;
    rooms_ = geometry.rooms;
    bounds_ = geometry.bounds;

    // Pages: one array layer each, as many as GL allows.
    layerCount_ = static_cast<int>(std::min<std::uint32_t>(pages.pageCount, static_cast<std::uint32_t>(maxLayers_)));
    if (layerCount_ < static_cast<int>(pages.pageCount) && problems != nullptr) {
        problems->Add(
            "The level has more texture pages than the graphics driver takes in one array: the faces on "
            "the pages past the limit are drawn without texture",
            [&] { return std::to_string(pages.pageCount) + " pages, " + std::to_string(maxLayers_) + " held"; });
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, pages_.get());
    const GLenum type = pages.sixteenBit ? GL_UNSIGNED_SHORT_1_5_5_5_REV : GL_UNSIGNED_BYTE;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 256, 256, std::max(layerCount_, 1), 0, GL_BGRA, type, nullptr);
    const std::size_t pageBytes = pages.PageBytes();
    const std::size_t whole = pages.pixels ? pages.bytes / pageBytes : 0;
    const auto wholeLayers = static_cast<int>(std::min<std::size_t>(whole, static_cast<std::size_t>(layerCount_)));
    if (wholeLayers > 0)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 256, 256, wholeLayers, GL_BGRA, type, pages.pixels);
    // A page the data does not hold in full: what there is, then black.
    std::vector<std::uint8_t> partial;
    for (int layer = wholeLayers; layer < layerCount_; ++layer) {
        partial.assign(pageBytes, 0);
        const std::size_t start = static_cast<std::size_t>(layer) * pageBytes;
        if (pages.pixels && start < pages.bytes)
            std::memcpy(partial.data(), pages.pixels + start, std::min(pageBytes, pages.bytes - start));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 256, 256, 1, GL_BGRA, type, partial.data());
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
    if (group.room >= rooms_.size()) return true;
    const RoomStates& states = rooms_[group.room];
    return toggles.alternateRooms ? states.alternate : states.normal;
}

FrameCounts WorldRenderer::Draw(const ViewCamera& camera, int width, int height, const ViewToggles& toggles) {
    FrameCounts counts;
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    glDepthMask(GL_TRUE);
    glClearColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f);
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Matrix4 viewProjection = ViewProjection(camera, width, height);
    groupVisible_.assign(groups_.size(), false);
    for (std::size_t g = 0; g < groups_.size(); ++g)
        groupVisible_[g] = GroupShown(groups_[g], toggles) && BoxMayBeVisible(viewProjection, groups_[g].bounds);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    // Stored corners run clockwise seen from the front.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, toggles.wireframe ? GL_LINE : GL_FILL);
    shader_->Use();
    shader_->SetViewProjection(viewProjection);
    shader_->SetTextured(toggles.textures);
    shader_->SetLayerCount(layerCount_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pages_.get());
    glBindVertexArray(vertexArray_.get());

    for (int p = 0; p < kPassCount; ++p) {
        firsts_.clear();
        counts_.clear();
        for (const GroupRange& range : ranges_[p]) {
            if (!groupVisible_[range.group]) continue;
            const auto first = static_cast<GLint>(passStart_[p] + range.first);
            // Ranges that meet are drawn as one.
            if (!firsts_.empty() && firsts_.back() + counts_.back() == first) {
                counts_.back() += static_cast<GLsizei>(range.count);
            } else {
                firsts_.push_back(first);
                counts_.push_back(static_cast<GLsizei>(range.count));
            }
            counts.triangles += range.count / 3;
        }
        if (firsts_.empty()) continue;
        const auto pass = static_cast<FacePass>(p);
        if (TwoSided(pass)) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        shader_->SetAlphaTest(pass == FacePass::AlphaTest || pass == FacePass::AlphaTestTwoSided);
        const bool additive = pass == FacePass::Additive || pass == FacePass::AdditiveTwoSided;
        if (additive) {
            // Added to what lies behind, which it must not hide.
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            glDepthMask(GL_FALSE);
        }
        glMultiDrawArrays(GL_TRIANGLES, firsts_.data(), counts_.data(), static_cast<GLsizei>(firsts_.size()));
        ++counts.draws;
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
    for (const DrawGroup& group : groups_) {
        if (group.kind != PartKind::Room || group.room >= rooms_.size() || group.bounds.empty()) continue;
        const RoomStates& states = rooms_[group.room];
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
    vertexArray_.Forget();
    vertexBuffer_.Forget();
    pages_.Forget();
}
