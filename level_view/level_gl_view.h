// The 3D area of the level view window: an FLTK GL window (GLX) of its own
// in which the level view's renderer draws into a framebuffer that is then
// copied to the window. It owns the camera and the toggles and turns mouse
// and keys into camera moves (view_input.cpp). It redraws only when
// something changed, and runs a timer only while a fly key is held, so an
// idle view costs no processor time. A frame heavier than a slice of a few
// hundredths of a second is drawn in slices, so that input is answered
// between them, into a framebuffer of its own: the window shows the last
// finished frame until the next is whole, never a part of one. While the
// camera moves or things animate, frames too heavy for a thirtieth of a
// second are drawn with fewer pixels and scaled to the window, and drawn
// again at full size once all rests (frame_pacing.h). A camera move drops
// only a frame begun at rest; an animation step drops none: it is shown
// by the next frame.
#pragma once

#include <FL/Fl_Gl_Window.H>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "frame_pacing.h"
#include "highlight_lines.h"
#include "highlight_overlay.h"
#include "outline_drawer.h"
#include "world/world_query.h"
#include "world_render/render_surface.h"
#include "world_render/view_camera.h"
#include "world_render/view_state.h"
#include "world/world.h"
#include "world_render/world_renderer.h"

namespace level_view {

class LevelGlView : public Fl_Gl_Window {
public:
    LevelGlView(int x, int y, int width, int height);
    ~LevelGlView() override;

    // Replaces what is drawn with the world, which the view borrows for the
    // questions asked of what is under the pointer (the world and the pages
    // must stay until the next ShowLevel or ReleaseGl), and frames the
    // whole level with the starting turn. Needs the window shown (its GL
    // context is made here); false with the reason in `error` when the
    // context falls short.
    bool ShowLevel(const world::World& world, const world::PageSet& pages, ProblemList& problems, std::string* error);
    // Frees the GL objects while the context is still there, and lets the
    // world go; the level is gone until the next ShowLevel.
    void ReleaseGl();

    // The world shown (empty before a level).
    const world::World& ShownWorld() const { return *world_; }
    // Places item `item` of the world shown by a world matrix per part of
    // its moveable, for the frames after and the pick (the view state's
    // itemParts, WorldRenderer::PlaceItem).
    void PlaceItem(std::size_t item, const std::vector<world::Affine>& partMatrices);

    // Shows every animated texture `step` places on in its group (0: as
    // stored), from the next frame begun; a new level starts at 0.
    void SetTextureStep(std::uint64_t step);
    // Whether the level shown has animated textures to step through.
    bool HasAnimatedTextures() const { return hasLevel_ && renderer_ && renderer_->HasAnimatedTextures(); }

    // What is shown of the world: drawn by the renderer, read by the pick.
    const world_render::ViewState& State() const { return state_; }
    const world_render::ViewToggles& Toggles() const { return state_.toggles; }
    void SetToggles(const world_render::ViewToggles& toggles);
    // The rooms in focus (empty: every room), and the rooms shown as the
    // alternate state shows them (see world_render::ViewState).
    void SetFocus(std::vector<bool> rooms);
    void SetSwitchedRooms(std::vector<bool> rooms);
    // Whether room `room` is drawn as the view state says (whatever the
    // switch of rooms' own faces).
    bool RoomDrawn(std::size_t room) const;
    // The room drawn whose box holds `point` (world::RoomAt).
    std::optional<std::uint32_t> RoomHolding(const world::Vec3& point) const;
    // The rooms the last frame begun draws, of those the view state shows.
    std::size_t RoomsDrawn() const { return renderer_ ? renderer_->RoomsDrawn() : 0; }
    std::size_t RoomsShown() const { return renderer_ ? renderer_->RoomsShown() : 0; }
    const world_render::ViewCamera& Camera() const { return camera_; }
    float Aspect() const;  // of the view, width / height
    void SetCamera(const world_render::ViewCamera& camera);
    // The whole level in view (the rooms in focus while focused), keeping
    // the turn.
    void FrameLevel();

    // What the status line shows of the view: the last frame's drawing
    // time, the frames shown a second, the detail of the frame shown, and
    // the room under the pointer.
    double LastFrameSeconds() const { return lastFrameSeconds_; }
    // Frames shown a second over about the last second (nothing before the
    // first frame after a rest).
    std::optional<double> FramesPerSecond() const { return rate_.PerSecond(); }
    // Whether no frame is being drawn or wanted, and none has ended for
    // kIdleSeconds: there is no rate to show, only the last frame's time.
    bool Idle() const;
    static constexpr double kIdleSeconds = 0.5;
    // The detail of the frame in the window (full before any).
    FrameDetail ShownDetail() const { return shown_.detail; }
    // The frames finished and shown since the view was made.
    std::uint64_t FramesFinished() const { return framesFinished_; }
    // Why the last frame finished shows only part of the level (the bound
    // on a frame's work, bounded_frame.h); empty when it shows it whole.
    const std::string& DrawnInPart() const { return drawnInPart_; }
    // Why nothing is drawn (no GL context good enough); empty when drawing.
    const std::string& Failure() const { return failure_; }
    std::optional<std::uint32_t> RoomUnderPointer() const { return roomUnderPointer_; }
    // The surface point under the pointer, in file units; nothing off the level.
    const std::optional<world::Vec3>& PointUnderPointer() const { return pointUnderPointer_; }

    // What the pointer is over (outlined in white while hover outlines are
    // shown).
    const std::optional<world::RayHit>& Hovered() const { return hovered_; }
    void ShowHover(bool shown);
    // What the pointer at view pixel (x, y) is over; nothing off the level.
    std::optional<world::RayHit> PickAt(int x, int y) const;
    // The surface point under pixel (x, y) of the last frame, if any.
    std::optional<world::Vec3> SurfaceAt(int x, int y);
    // Moves the camera smoothly to frame the box, keeping the turn.
    void FrameBounds(const world::Bounds& box);
    // Moves the camera smoothly to `camera` (camera_glide.h); any other
    // camera move stops the glide where it stands.
    void GlideTo(const world_render::ViewCamera& camera);
    bool Gliding() const { return gliding_; }

    // The lines drawn over the picture (the tools' and the selection's),
    // in order, with the hover outline over them but over what is
    // `selected`.
    void SetOverlay(std::vector<OutlineGroup> groups, const std::optional<world::RayHit>& selected = std::nullopt);

    // A click (a left press released where it was) at view pixel (x, y).
    std::function<void(int x, int y)> onClick;
    // Called first with each key pressed; true when it took the key.
    std::function<bool(int key)> onKey;
    // Called after anything the status line shows has changed.
    std::function<void()> onStatusChange;
    // Called as the user starts to move the camera (a drag, the wheel, a
    // double-click, flying, framing, a glide), before the move: the camera
    // may be replaced there (SetCamera) and the move applies to it.
    std::function<void()> onCameraTaken;

    // The last frame as 0xAARRGGBB pixels, top row first (empty before one);
    // a frame being drawn in slices is finished first.
    std::vector<std::uint32_t> FramePixels();
    // What the window shows: the last frame with the outlines and markers
    // drawn over it, in the same form.
    std::vector<std::uint32_t> ShownPixels();

    void hide() override;

protected:
    void draw() override;
    int handle(int event) override;

private:
    // Makes the context current and the renderer ready; false when it cannot be.
    bool Prepare(std::string* error);
    void Changed();      // the picture must be drawn again
    void CameraTaken();  // the user moves the camera (onCameraTaken)
    // Something animated (an item's pose, a texture's step): shown by the
    // next frame, which the frame being drawn does not give way to.
    void Animated();
    // Draws the next slice of the frame being drawn, or begins the frame
    // wanted (at full size when `full`, else at the detail the pacing
    // chooses); a frame finished becomes the one shown.
    void DrawNextSlice(bool full = false);
    // A frame is being drawn or one is wanted.
    bool WorkPending() const { return drawing_.active || frameWanted_; }
    // The frame being drawn is given up (its time so far told to the pacing).
    void DropFrame();
    // Keeps the frame just finished as the one shown, and what the status
    // line shows of it.
    void FrameEnded(double now);
    // Copies the frame shown to the window, scaled to it; grey before any.
    void ShowFrame();
    void ScheduleSlice();
    static void ContinueFrame(void* data);
    static void BecameIdle(void* data);
    static void CameToRest(void* data);
    void UpdateUnderPointer(int x, int y);
    void ForgetPointer();
    // The outlines over the picture just copied to the window.
    void DrawOutlinesOver();

    int HandlePush();
    int HandleDrag();
    int HandleWheel();
    int HandleKey(bool down);
    void StopFlying();
    // What flying is measured against: the level, or the rooms in focus.
    world::Bounds FlownBounds() const;
    static void FlyTick(void* data);
    static void GlideTick(void* data);
    void StopGliding();

    std::unique_ptr<world_render::WorldRenderer> renderer_;
    // A frame: where it is drawn, at what detail, for what window and
    // camera. The one being drawn and the one the window shows.
    struct PacedFrame {
        world_render::RenderSurface surface;
        bool active = false;  // being drawn, or shown
        FrameDetail detail = FrameDetail::Full;
        bool begunAtRest = false;
        world_render::ViewCamera camera;
        int windowWidth = 0, windowHeight = 0;
        double seconds = 0;  // drawing time so far
    };
    PacedFrame drawing_, shown_;
    GLContext madeIn_ = nullptr;  // the context the GL objects belong to
    bool hasLevel_ = false;
    // The world shown, borrowed from who showed it (nothing: an empty one).
    static inline const world::World kNoWorld{};
    const world::World* world_ = &kNoWorld;
    // The pages the world was shown with, borrowed: the pick sees through
    // their clear texels. They stay while the level shown does.
    world::PageSet pages_;
    std::string failure_;  // why nothing can be drawn
    world_render::ViewCamera camera_;
    world_render::ViewState state_;
    // What a ray may meet as the picture shows it, made again when the
    // level, the view state or the rooms the frame sees change.
    const world::RayTargets& Targets() const;
    mutable std::optional<world::RayTargets> targets_;
    mutable std::vector<bool> targetsSeen_;
    void StateChanged();
    double lastFrameSeconds_ = 0;
    std::chrono::steady_clock::time_point lastFrameEnded_;
    // Seconds on the steady clock, as the pacing takes them.
    static double Now();
    FramePacing pacing_;
    FrameRate rate_;
    std::uint64_t framesFinished_ = 0;
    // The camera as last seen by Changed(), to tell its moves.
    world_render::ViewCamera cameraSeen_;
    // The texture step the next frame shows.
    std::uint64_t textureStep_ = 0;
    std::optional<std::uint32_t> roomUnderPointer_;
    std::optional<world::Vec3> pointUnderPointer_;
    std::optional<world::RayHit> hovered_;
    std::vector<LineSegment> hoveredLines_;
    bool hoverShown_ = true;
    std::vector<OutlineGroup> overlay_;
    // The overlay's lines in a buffer, written again when they change.
    std::unique_ptr<OutlineDrawer> overlayDrawer_;
    bool overlayStale_ = true;
    std::optional<world::RayHit> selected_;
    // A newer picture is wanted; the frame being drawn is to be dropped
    // (what it shows was changed by the user); a frame finished outside
    // draw() waits to be shown. And the work a slice takes, kept near
    // kSliceSeconds by the slices drawn so far.
    bool frameWanted_ = true;
    bool dropFrame_ = false;
    bool freshFrame_ = false;
    double sliceWork_;
    std::string drawnInPart_;

    // The drag in progress.
    enum class Drag { Still, Orbit, Pan };
    Drag drag_ = Drag::Still;
    int lastX_ = 0, lastY_ = 0;
    // A left press that has not moved far is a click when released.
    int pressX_ = 0, pressY_ = 0;
    bool clickPending_ = false;
    // Fly keys held, and when the last step was taken.
    std::set<int> flyKeys_;
    bool gliding_ = false;
    world_render::ViewCamera glideFrom_, glideTo_;
    std::chrono::steady_clock::time_point glideStart_;
    std::chrono::steady_clock::time_point lastFlyStep_;
};

}  // namespace level_view
