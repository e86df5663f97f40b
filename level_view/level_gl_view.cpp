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

bool SameCamera(const world_render::ViewCamera& a, const world_render::ViewCamera& b) {
    return a.focus.x == b.focus.x && a.focus.y == b.focus.y && a.focus.z == b.focus.z && a.yaw == b.yaw &&
           a.pitch == b.pitch && a.distance == b.distance && a.fovY == b.fovY && a.roll == b.roll;
}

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
    Fl::remove_timeout(CameToRest, this);
    StopFlying();
    ReleaseGl();
}

double LevelGlView::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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
        drawing_ = PacedFrame{};
        shown_ = PacedFrame{};
        if (overlayDrawer_) overlayDrawer_->Forget();
        overlayDrawer_.reset();
        overlayStale_ = true;
        hasLevel_ = false;
        frameWanted_ = true;
        madeIn_ = context();
    }
    if (!renderer_) renderer_ = world_render::WorldRenderer::Create(error);
    if (renderer_ && !overlayDrawer_) {
        overlayDrawer_ = OutlineDrawer::Create(error);
        overlayStale_ = true;
    }
    return renderer_ != nullptr && overlayDrawer_ != nullptr;
}

bool LevelGlView::ShowLevel(const world::World& world, const world::PageSet& pages, ProblemList& problems,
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
    textureStep_ = 0;
    // Nothing of the level shown before stays in the window, nor its times.
    drawing_.active = shown_.active = false;
    pacing_.Forget();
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
    // Drawn from the next frame begun: the frame being drawn chose its
    // items' places when it began.
    renderer_->PlaceItem(item, partMatrices);
    targets_.reset();
    Animated();
}

void LevelGlView::SetTextureStep(std::uint64_t step) {
    if (!HasAnimatedTextures() || step == textureStep_) return;
    // Set on the renderer as the next frame begins: the frame being drawn
    // keeps the step it began with.
    textureStep_ = step;
    Animated();
}

void LevelGlView::Animated() {
    pacing_.Moved(Now());
    frameWanted_ = true;
    if (drawing_.active) {
        ScheduleSlice();
    } else {
        redraw();
    }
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
        overlayDrawer_.reset();
        drawing_.surface = world_render::RenderSurface();
        shown_.surface = world_render::RenderSurface();
    } else {
        if (renderer_) renderer_->Forget();
        renderer_.reset();
        if (overlayDrawer_) overlayDrawer_->Forget();
        overlayDrawer_.reset();
        drawing_.surface.Forget();
        shown_.surface.Forget();
    }
    drawing_ = PacedFrame{};
    shown_ = PacedFrame{};
    overlayStale_ = true;
    Fl::remove_timeout(ContinueFrame, this);
    Fl::remove_timeout(CameToRest, this);
    madeIn_ = nullptr;
    hasLevel_ = false;
    frameWanted_ = true;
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
    // What the frame being drawn shows is no longer asked for.
    dropFrame_ = true;
    Changed();
}

const world::RayTargets& LevelGlView::Targets() const {
    // The pick meets the rooms the picture shows: those the frame saw
    // through the openings.
    if (renderer_ && targets_ && targetsSeen_ != renderer_->RoomsSeen()) targets_.reset();
    if (!targets_) {
        if (renderer_) {
            targetsSeen_ = renderer_->RoomsSeen();
            targets_ = world_render::PickTargets(*world_, renderer_->Layout(), state_,
                                                 targetsSeen_.empty() ? nullptr : &targetsSeen_);
        } else {
            targets_ = world::RayTargets{};
        }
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
    if (!SameCamera(camera_, cameraSeen_)) {
        cameraSeen_ = camera_;
        pacing_.Moved(Now());
        if (drawing_.active && FramePacing::DropOnCameraMove(drawing_.begunAtRest)) dropFrame_ = true;
    }
    frameWanted_ = true;
    // A frame being drawn goes on between the input; the window is
    // redrawn when it is finished.
    if (drawing_.active) {
        ScheduleSlice();
    } else {
        redraw();
    }
    if (onStatusChange) onStatusChange();
}

void LevelGlView::ScheduleSlice() {
    Fl::remove_timeout(ContinueFrame, this);
    Fl::add_timeout(0.0, ContinueFrame, this);
}

void LevelGlView::ContinueFrame(void* data) {
    auto* view = static_cast<LevelGlView*>(data);
    std::string error;
    if (!view->hasLevel_ || !view->WorkPending() || !view->Prepare(&error)) return;
    // Drawn without touching the window, which shows the last frame
    // finished until this one is.
    view->DrawNextSlice();
    if (view->freshFrame_) {
        view->redraw();
    } else if (view->WorkPending()) {
        view->ScheduleSlice();
    }
    if (view->onStatusChange) view->onStatusChange();
}

void LevelGlView::CameToRest(void* data) {
    auto* view = static_cast<LevelGlView*>(data);
    if (!view->hasLevel_ || !view->shown_.active || view->shown_.detail == FrameDetail::Full || view->WorkPending())
        return;
    const double now = Now();
    if (!view->pacing_.Resting(now)) {
        Fl::add_timeout(std::max(view->pacing_.RestsAt() - now, 0.0) + 0.01, CameToRest, view);
        return;
    }
    // The picture rests: drawn again at full size.
    view->frameWanted_ = true;
    view->redraw();
    if (view->onStatusChange) view->onStatusChange();
}

bool LevelGlView::Idle() const {
    return !WorkPending() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrameEnded_).count() >= kIdleSeconds;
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
    // A frame still being drawn says so when it ends.
    if (view->WorkPending()) return;
    if (view->onStatusChange) view->onStatusChange();
}

void LevelGlView::DropFrame() {
    // A frame given up after the budget took longer than the budget.
    if (drawing_.seconds > FramePacing::kFrameBudget) pacing_.FrameTimed(drawing_.detail, drawing_.seconds);
    drawing_.active = false;
    // Another takes its place, whatever dropped it: a frame dropped for a
    // new size before any was shown is asked for by nothing else.
    frameWanted_ = true;
}

void LevelGlView::DrawNextSlice(bool full) {
    const auto start = std::chrono::steady_clock::now();
    const double now = Now();
    if (drawing_.active && (dropFrame_ || drawing_.windowWidth != w() || drawing_.windowHeight != h())) DropFrame();
    dropFrame_ = false;
    if (!drawing_.active) {
        if (!frameWanted_) return;
        // The first frame after a rest: the rate is counted from here.
        if (std::chrono::duration<double>(start - lastFrameEnded_).count() >= kIdleSeconds) rate_.Start(now);
        frameWanted_ = false;
        drawing_.detail = full ? FrameDetail::Full : pacing_.NextDetail(now);
        drawing_.begunAtRest = pacing_.Resting(now);
        drawing_.camera = camera_;
        drawing_.windowWidth = w();
        drawing_.windowHeight = h();
        drawing_.seconds = 0;
        const PictureSize size = DetailSize(w(), h(), drawing_.detail);
        if (!drawing_.surface.Bind(size.width, size.height)) return;
        drawing_.active = true;
        renderer_->SetAnimationStep(textureStep_);
        renderer_->BeginFrame(camera_, size.width, size.height, state_);
    } else if (!drawing_.surface.Bind(drawing_.surface.Width(), drawing_.surface.Height())) {
        drawing_.active = false;
        return;
    }
    const double spentBefore = renderer_->Frame().Spent();
    renderer_->DrawSlice(sliceWork_);
    // The slice's whole cost, the driver's share included.
    glFinish();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    drawing_.seconds += seconds;
    const double spent = renderer_->Frame().Spent() - spentBefore;
    if (seconds > 0 && spent > 0)
        sliceWork_ = std::clamp(std::min(spent * kSliceSeconds / seconds, sliceWork_ * kMostSliceGrowth),
                                kLeastSliceWork, world_render::kFrameWorkLimit);
    if (renderer_->Frame().Finished()) FrameEnded(Now());
}

void LevelGlView::ShowFrame() {
    if (shown_.active) {
        shown_.surface.ScaleToDefault(w(), h());
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w(), h());
    glClearColor(world_render::kBackgroundGrey, world_render::kBackgroundGrey, world_render::kBackgroundGrey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void LevelGlView::draw() {
    std::string error;
    if (hasLevel_ && Prepare(&error)) {
        // A new size: the frame shown is stretched to it until one of its size is drawn.
        const bool drawingThisSize = drawing_.active && drawing_.windowWidth == w() && drawing_.windowHeight == h();
        if (shown_.active && (shown_.windowWidth != w() || shown_.windowHeight != h()) && !drawingThisSize)
            frameWanted_ = true;
        // A frame finished outside draw() is shown before the next is begun.
        if (!freshFrame_ && WorkPending()) DrawNextSlice();
        freshFrame_ = false;
        ShowFrame();
        DrawOutlinesOver();
        if (WorkPending()) ScheduleSlice();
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
    if (!hasLevel_ || !shown_.active || shown_.windowWidth != w() || shown_.windowHeight != h() || !Prepare(&error))
        return std::nullopt;
    // The frame shown may have fewer pixels than the window.
    const int width = shown_.surface.Width(), height = shown_.surface.Height();
    const int frameX = static_cast<int>(static_cast<long long>(x) * width / std::max(w(), 1));
    const int frameY = static_cast<int>(static_cast<long long>(y) * height / std::max(h(), 1));
    const std::optional<float> depth = shown_.surface.ReadDepth(frameX, frameY);
    if (!depth) return std::nullopt;
    return world_render::PointAtDepth(shown_.camera, width, height, static_cast<float>(frameX),
                                      static_cast<float>(frameY), *depth);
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
    overlayStale_ = true;
    selected_ = selected;
    redraw();
}

void LevelGlView::DrawOutlinesOver() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Over the picture shown, from the camera it was drawn from.
    const world_render::ViewCamera& camera = shown_.active ? shown_.camera : camera_;
    // Written once for all the frames that show them.
    if (overlayStale_) overlayDrawer_->SetLines(overlay_);
    overlayStale_ = false;
    overlayDrawer_->Draw(camera, w(), h());
    // What is selected keeps its own outline under the pointer.
    if (hoverShown_ && !SameThing(hovered_, selected_)) DrawOutlines(camera, w(), h(), hoveredLines_, kHoveredStyle);
}

void LevelGlView::FrameEnded(double now) {
    pacing_.FrameTimed(drawing_.detail, drawing_.seconds);
    lastFrameSeconds_ = drawing_.seconds;
    std::swap(drawing_, shown_);
    drawing_.active = false;
    freshFrame_ = true;
    ++framesFinished_;
    rate_.FrameShown(now);
    lastFrameEnded_ = std::chrono::steady_clock::now();
    // A picture of fewer pixels is drawn again at full size once all rests.
    Fl::remove_timeout(CameToRest, this);
    if (shown_.detail != FrameDetail::Full)
        Fl::add_timeout(std::max(pacing_.RestsAt() - now, 0.0) + 0.01, CameToRest, this);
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
    ShowFrame();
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
    // A whole picture of what is shown now, at full size: a frame still
    // being drawn is finished first when it is one (its work is bounded),
    // else one is drawn now.
    const bool current = shown_.active && !WorkPending() && shown_.detail == FrameDetail::Full &&
                         shown_.windowWidth == w() && shown_.windowHeight == h();
    if (!current) {
        if (drawing_.active && (frameWanted_ || drawing_.detail != FrameDetail::Full)) DropFrame();
        if (!drawing_.active) frameWanted_ = true;
        do {
            DrawNextSlice(true);
        } while (drawing_.active);
        if (!shown_.active || shown_.detail != FrameDetail::Full) return {};
        Fl::remove_timeout(ContinueFrame, this);
        redraw();
        if (onStatusChange) onStatusChange();
    }
    return shown_.surface.ReadColour();
}

}  // namespace level_view
