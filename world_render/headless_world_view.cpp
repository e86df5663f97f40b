/*
 * Joins an offscreen context, a renderer and a surface, and makes the context current before the
 * renderer or surface runs GL calls, since their names belong to it. Create builds the context
 * before the renderer. context_ is declared first, so it is destroyed after the renderer and
 * surface.
 */
#include "headless_world_view.h"

#include "camera_moves.h"

namespace world_render {

std::unique_ptr<HeadlessWorldView> HeadlessWorldView::Create(std::string* error) {
    std::unique_ptr<HeadlessWorldView> view(new HeadlessWorldView);
    view->context_ = OffscreenContext::Create(error);
    if (!view->context_) return nullptr;
    view->renderer_ = WorldRenderer::Create(error);
    if (!view->renderer_) return nullptr;
    return view;
}

HeadlessWorldView::~HeadlessWorldView() {
    // The GL objects go while their context is current.
    if (context_ && context_->MakeCurrent()) {
        renderer_.reset();
        surface_ = RenderSurface();
    } else {
        // With no current context the names are dropped without deleting, as gl_name.h asks. This
        // branch also runs when Create fails and context_ is null.
        if (renderer_) renderer_->Forget();
        surface_.Forget();
    }
}

void HeadlessWorldView::Upload(const world::World& world, const world::PageSet& pages, ProblemList& problems,
                               std::size_t placedTriangleBudget, std::uint32_t chunkFaces) {
    context_->MakeCurrent();
    renderer_->Upload(world, pages, problems, placedTriangleBudget, chunkFaces);
}

bool HeadlessWorldView::Draw(const ViewCamera& camera, int width, int height, const ViewState& state,
                             std::string* error, double workLimit) {
    if (!context_->MakeCurrent()) {
        *error = "the offscreen OpenGL context cannot be made current";
        return false;
    }
    // Bind must succeed at this size before the renderer draws into the surface.
    if (width <= 0 || height <= 0 || !surface_.Bind(width, height)) {
        *error = "no framebuffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels can be made";
        return false;
    }
    // workLimit bounds the frame's work, so the frame may be drawn only in part.
    lastCounts_ = renderer_->Draw(camera, width, height, state, workLimit);
    // Done when it returns: a driver that queues frames otherwise holds
    // every buffer and page array a later upload replaces until it runs.
    glFinish();
    return true;
}

WorldPicture HeadlessWorldView::Picture() {
    context_->MakeCurrent();
    return WorldPicture{surface_.Width(), surface_.Height(), surface_.ReadColour()};
}

std::optional<float> HeadlessWorldView::DepthAt(int x, int y) {
    context_->MakeCurrent();
    return surface_.ReadDepth(x, y);
}

}  // namespace world_render
