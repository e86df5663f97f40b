#include "level_gl_view.h"

#include <FL/Fl.H>
#include <malloc.h>

#include <algorithm>
#include <utility>

#include "camera_glide.h"
#include "highlight_overlay.h"
#include "selection.h"
#include "world/world_query.h"
#include "world_render/camera_moves.h"
#include "world_render/gl_requirements.h"
#include "world_render/pixel_pick.h"
#include "world_render/prepared_level.h"

namespace level_view {

namespace {

// A slice of a frame takes about this long, so that input waits well under
// a tenth of a second for an answer; a slice takes at most half as much
// work again as the one before, so that a burst of speed is not trusted.
constexpr double kSliceSeconds = 0.03;
constexpr double kMostSliceGrowth = 1.5;
// The least a slice takes, and the first before any slice was timed: 64
// faces that fill the picture, a few hundredths of a second, so that a
// level of a few thousand faces (the sample takes under 10,000 from
// anywhere) is drawn in one slice however busy the machine.
constexpr double kLeastSliceWork = 65536;

}  // namespace

LevelGlView::LevelGlView(int x, int y, int width, int height)
    : Fl_Gl_Window(x, y, width, height), sliceWork_(kLeastSliceWork) {
    // Frames are drawn into the renderer's own framebuffer, with its own
    // depth buffer, and copied here.
    mode(FL_RGB | FL_DOUBLE);
    end();
}

LevelGlView::~LevelGlView() {
    StopGliding();
    Fl::remove_timeout(ContinueFrame, this);
    Fl::remove_timeout(BecameIdle, this);
    StopFlying();
    ReleaseGl();
}

bool LevelGlView::Prepare(std::string* error) {
    if (!shown()) {
        *error = "the window is not shown";
        return false;
    }
    make_current();
    if (context() == nullptr) {
        *error = "no OpenGL context for the window";
        return false;
    }
    if (context() != madeIn_) {
        // A new context (the window was mapped again): the old names went with the old one.
        if (renderer_) renderer_->Forget();
        renderer_.reset();
        surface_.Forget();
        hasLevel_ = false;
        frameStale_ = true;
        madeIn_ = context();
    }
    if (!renderer_) renderer_ = world_render::WorldRenderer::Create(error);
    return renderer_ != nullptr;
}

bool LevelGlView::ShowLevel(const world::World& world, const world::PageSet& pages, ProblemList* problems,
                            std::string* error) {
    world_ = &world;
    pages_ = pages;
    // A new world: nothing is focused, switched or posed in it yet.
    state_ = world_render::ViewState{state_.toggles};
    targets_.reset();
    ForgetPointer();
    StopGliding();
    failure_.clear();
    if (!Prepare(error)) {
        failure_ = *error;
        hasLevel_ = false;
        Changed();
        return false;
    }
    renderer_->Upload(*world_, pages, problems);
    // The level shown before was freed in many blocks, which the allocator
    // would keep: a smaller level gives back what a big one took.
    malloc_trim(0);
    hasLevel_ = true;
    camera_ = world_render::StartingCamera(renderer_->WorldBounds(), Aspect());
    Changed();
    return true;
}

void LevelGlView::PlaceItem(std::size_t item, const std::vector<world::Affine>& partMatrices) {
    std::string error;
    if (!hasLevel_ || item >= world_->items.size() || !Prepare(&error)) return;
    if (state_.itemParts.size() <= item) state_.itemParts.resize(world_->items.size());
    state_.itemParts[item] = partMatrices;
    renderer_->PlaceItem(item, partMatrices);
    StateChanged();
}

void LevelGlView::SetTextureStep(std::uint64_t step) {
    std::string error;
    if (!HasAnimatedTextures() || !Prepare(&error)) return;
    renderer_->SetAnimationStep(step);
    Changed();
}

void LevelGlView::ReleaseGl() {
    // The level is gone until the next ShowLevel: its world goes with it.
    world_ = &kNoWorld;
    pages_ = world::PageSet{};
    state_ = world_render::ViewState{state_.toggles};
    targets_.reset();
    ForgetPointer();
    hovered_.reset();
    hoveredLines_.clear();
    overlay_.clear();
    selected_.reset();
    if (renderer_ == nullptr && madeIn_ == nullptr) return;
    if (shown() && context() != nullptr && context() == madeIn_) {
        make_current();
        renderer_.reset();
        surface_ = world_render::RenderSurface();
    } else {
        if (renderer_) renderer_->Forget();
        renderer_.reset();
        surface_.Forget();
    }
    Fl::remove_timeout(ContinueFrame, this);
    madeIn_ = nullptr;
    hasLevel_ = false;
    frameStale_ = true;
    // What the level took, given back to the system.
    malloc_trim(0);
}

void LevelGlView::hide() {
    StopFlying();
    StopGliding();
    ReleaseGl();
    Fl_Gl_Window::hide();
}

void LevelGlView::SetToggles(const world_render::ViewToggles& toggles) {
    state_.toggles = toggles;
    StateChanged();
}

void LevelGlView::SetFocus(std::vector<bool> rooms) {
    state_.focus = std::move(rooms);
    StateChanged();
}

void LevelGlView::SetSwitchedRooms(std::vector<bool> rooms) {
    state_.switched = std::move(rooms);
    StateChanged();
}

bool LevelGlView::RoomDrawn(std::size_t room) const {
    return room < world_->rooms.size() &&
           world_render::RoomDrawn(state_, room, world::RoomShown(world_->rooms[room], false),
                                   world::RoomShown(world_->rooms[room], true));
}

world::Bounds LevelGlView::FlownBounds() const {
    if (state_.focus.empty()) return world_->bounds;
    world::Bounds box;
    for (std::size_t r = 0; r < world_->rooms.size() && r < state_.focus.size(); ++r)
        if (state_.focus[r]) box.Add(world_->rooms[r].bounds);
    return box;
}

std::optional<std::uint32_t> LevelGlView::RoomHolding(const world::Vec3& point) const {
    std::vector<bool> drawn(world_->rooms.size());
    for (std::size_t r = 0; r < drawn.size(); ++r) drawn[r] = RoomDrawn(r);
    return world::RoomAt(*world_, point, drawn);
}

void LevelGlView::StateChanged() {
    targets_.reset();
    Changed();
}

const world::RayTargets& LevelGlView::Targets() const {
    if (!targets_) {
        targets_ = renderer_ ? world_render::PickTargets(*world_, renderer_->Layout(), state_) : world::RayTargets{};
    }
    return *targets_;
}

void LevelGlView::SetCamera(const world_render::ViewCamera& camera) {
    StopGliding();
    camera_ = camera;
    Changed();
}

void LevelGlView::FrameLevel() {
    CameraTaken();
    StopGliding();
    world_render::FrameBox(camera_, renderer_ ? renderer_->FocusBounds(state_) : world::Bounds{}, Aspect());
    Changed();
}

float LevelGlView::Aspect() const {
    return static_cast<float>(std::max(w(), 1)) / static_cast<float>(std::max(h(), 1));
}

void LevelGlView::CameraTaken() {
    if (onCameraTaken) onCameraTaken();
}

void LevelGlView::Changed() {
    frameStale_ = true;
    redraw();
    if (onStatusChange) onStatusChange();
}

void LevelGlView::ContinueFrame(void* data) {
    static_cast<LevelGlView*>(data)->redraw();
}

bool LevelGlView::Idle() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrameEnded_).count() >= kIdleSeconds;
}

void LevelGlView::BecameIdle(void* data) {
    auto* view = static_cast<LevelGlView*>(data);
    // FLTK counts a timeout from the last wait, not from when it was
    // added: after a long frame it comes early, and is set again for the
    // time that is left.
    const double since =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - view->lastFrameEnded_).count();
    if (since < kIdleSeconds) {
        Fl::add_timeout(kIdleSeconds - since + 0.01, BecameIdle, view);
        return;
    }
    if (view->onStatusChange) view->onStatusChange();
}

void LevelGlView::DrawNextSlice() {
    const auto start = std::chrono::steady_clock::now();
    if (frameStale_ || frameWidth_ != w() || frameHeight_ != h()) {
        frameStale_ = false;
        frameWidth_ = w();
        frameHeight_ = h();
        frameSeconds_ = 0;
        renderer_->BeginFrame(camera_, w(), h(), state_);
    }
    const double spentBefore = renderer_->Frame().Spent();
    renderer_->DrawSlice(sliceWork_);
    // The slice's whole cost, the driver's share included.
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frameSeconds_ += seconds;
    const double spent = renderer_->Frame().Spent() - spentBefore;
    if (seconds > 0 && spent > 0)
        sliceWork_ = std::clamp(std::min(spent * kSliceSeconds / seconds, sliceWork_ * kMostSliceGrowth),
                                kLeastSliceWork, world_render::kFrameWorkLimit);
}

void LevelGlView::draw() {
    std::string error;
    if (hasLevel_ && Prepare(&error) && surface_.Bind(w(), h())) {
        // An expose with the frame finished only shows it again.
        const bool drawing = frameStale_ || frameWidth_ != w() || frameHeight_ != h() || !renderer_->Frame().Finished();
        if (drawing) DrawNextSlice();
        surface_.CopyToDefault();
        DrawOutlinesOver();
        if (drawing && renderer_->Frame().Finished()) {
            FrameEnded();
        } else if (drawing) {
            // The next slice after the input waiting now is answered.
            Fl::remove_timeout(ContinueFrame, this);
            Fl::add_timeout(0.0, ContinueFrame, this);
        }
        if (onStatusChange) onStatusChange();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w(), h());
    glClearColor(world_render::kBackgroundGrey, world_render::kBackgroundGrey, world_render::kBackgroundGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::optional<world::Vec3> LevelGlView::SurfaceAt(int x, int y) {
    std::string error;
    if (!hasLevel_ || !Prepare(&error) || surface_.Width() != w() || surface_.Height() != h()) return std::nullopt;
    const std::optional<float> depth = surface_.ReadDepth(x, y);
    if (!depth) return std::nullopt;
    return world_render::PointAtDepth(camera_, w(), h(), static_cast<float>(x), static_cast<float>(y), *depth);
}

std::optional<world::RayHit> LevelGlView::PickAt(int x, int y) const {
    if (!hasLevel_ || x < 0 || y < 0 || x >= w() || y >= h()) return std::nullopt;
    return world_render::PickPixel(*world_, &pages_, Targets(), camera_, w(), h(), x, y);
}

namespace {

bool SameThing(const std::optional<world::RayHit>& a, const std::optional<world::RayHit>& b) {
    return a.has_value() == b.has_value() && (!a || SameHit(*a, *b));
}

}  // namespace

void LevelGlView::UpdateUnderPointer(int x, int y) {
    std::optional<std::uint32_t> room;
    const std::optional<world::Vec3> point = SurfaceAt(x, y);
    if (point) room = RoomHolding(*point);
    // What is under the pointer is asked only while no drag moves the camera.
    std::optional<world::RayHit> hovered = drag_ == Drag::Still ? PickAt(x, y) : std::nullopt;
    const bool hoverChanged = !SameThing(hovered, hovered_);
    hovered_ = hovered;
    if (hoverChanged) {
        hoveredLines_ = hovered_ ? HighlightLines(*world_, *hovered_, OutlineOf::HitFace) : std::vector<LineSegment>{};
        // Only the outlines change: the finished frame is copied again.
        redraw();
    }
    const bool pointChanged = point.has_value() != pointUnderPointer_.has_value() ||
                              (point && (point->x != pointUnderPointer_->x || point->y != pointUnderPointer_->y ||
                                         point->z != pointUnderPointer_->z));
    pointUnderPointer_ = point;
    if ((room != roomUnderPointer_ || pointChanged || hoverChanged) && onStatusChange) {
        roomUnderPointer_ = room;
        onStatusChange();
    }
    roomUnderPointer_ = room;
}

void LevelGlView::ForgetPointer() {
    const bool had = roomUnderPointer_ || pointUnderPointer_ || hovered_;
    roomUnderPointer_.reset();
    pointUnderPointer_.reset();
    hovered_.reset();
    hoveredLines_.clear();
    if (had) {
        redraw();
        if (onStatusChange) onStatusChange();
    }
}

void LevelGlView::ShowHover(bool shown) {
    hoverShown_ = shown;
    redraw();
}

void LevelGlView::FrameBounds(const world::Bounds& box) {
    if (box.empty()) return;
    CameraTaken();
    world_render::ViewCamera framed = camera_;
    world_render::FrameBox(framed, box, Aspect());
    GlideTo(framed);
}

void LevelGlView::GlideTo(const world_render::ViewCamera& camera) {
    CameraTaken();
    glideFrom_ = camera_;
    glideTo_ = camera;
    glideStart_ = std::chrono::steady_clock::now();
    if (!gliding_) Fl::add_timeout(1.0 / 60.0, GlideTick, this);
    gliding_ = true;
}

void LevelGlView::StopGliding() {
    gliding_ = false;
    Fl::remove_timeout(GlideTick, this);
}

void LevelGlView::GlideTick(void* data) {
    auto* view = static_cast<LevelGlView*>(data);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - view->glideStart_).count();
    const float t = static_cast<float>(std::min(seconds / kGlideSeconds, 1.0));
    view->camera_ = GlideCamera(view->glideFrom_, view->glideTo_, t);
    view->Changed();
    if (t < 1) {
        Fl::repeat_timeout(1.0 / 60.0, GlideTick, data);
    } else {
        view->gliding_ = false;
    }
}

void LevelGlView::SetOverlay(std::vector<OutlineGroup> groups, const std::optional<world::RayHit>& selected) {
    overlay_ = std::move(groups);
    selected_ = selected;
    redraw();
}

void LevelGlView::DrawOutlinesOver() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const OutlineGroup& group : overlay_) DrawOutlines(camera_, w(), h(), group.lines, group.style);
    // What is selected keeps its own outline under the pointer.
    if (hoverShown_ && !SameThing(hovered_, selected_)) DrawOutlines(camera_, w(), h(), hoveredLines_, kHoveredStyle);
}

void LevelGlView::FrameEnded() {
    lastFrameSeconds_ = frameSeconds_;
    lastFrameEnded_ = std::chrono::steady_clock::now();
    // The status line says so once no frame follows this one.
    Fl::remove_timeout(BecameIdle, this);
    Fl::add_timeout(kIdleSeconds + 0.05, BecameIdle, this);
    drawnInPart_ = renderer_->Frame().Exhausted() ? renderer_->Frame().DrawnInPart() : std::string();
}

std::vector<std::uint32_t> LevelGlView::ShownPixels() {
    std::vector<std::uint32_t> pixels = FramePixels();
    if (pixels.empty()) return pixels;
    // Drawn over again and read before any swap: what a swap leaves
    // behind is not the picture.
    surface_.CopyToDefault();
    DrawOutlinesOver();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w(), h(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    world_render::FlipRows(pixels, w(), h());
    return pixels;
}

std::vector<std::uint32_t> LevelGlView::FramePixels() {
    std::string error;
    if (!hasLevel_ || !Prepare(&error)) return {};
    // A frame still being drawn in slices is finished first (its work is
    // bounded), so that what is read is a whole picture.
    if (surface_.Bind(w(), h()) &&
        (frameStale_ || frameWidth_ != w() || frameHeight_ != h() || !renderer_->Frame().Finished())) {
        do {
            DrawNextSlice();
        } while (!renderer_->Frame().Finished());
        FrameEnded();
        Fl::remove_timeout(ContinueFrame, this);
        redraw();
        if (onStatusChange) onStatusChange();
    }
    return surface_.ReadColour();
}

}  // namespace level_view
