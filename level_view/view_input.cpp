// The level view's mouse and keys: left-drag orbits about the focus,
// middle-drag or Shift + left-drag pans, the wheel zooms toward the
// pointer, a double-click puts the focus on the surface under the pointer,
// W/A/S/D/Q/E fly while held (Shift faster). A click and the other keys go
// to the window (onClick, onKey), whose tools take them.
#include <FL/Fl.H>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "fly_speed.h"
#include "level_gl_view.h"
#include "world_render/camera_moves.h"

namespace level_view {

namespace {

constexpr float kTurnPerPixel = 0.008f;     // radians
constexpr float kZoomPerWheelStep = 1.25f;  // distance factor, out
constexpr float kFastFlyFactor = 4.0f;      // with Shift
constexpr double kFlyStep = 1.0 / 60.0;     // seconds between fly steps
constexpr int kClickSlack = 3;              // pixels a press may move and still be a click

bool IsFlyKey(int key) {
    switch (key) {
        case 'w':
        case 'a':
        case 's':
        case 'd':
        case 'q':
        case 'e':
            return true;
        default:
            return false;
    }
}

}  // namespace

int LevelGlView::handle(int event) {
    switch (event) {
        case FL_FOCUS:
            return 1;
        case FL_ENTER:
            // The first move over the view arrives as an enter.
            UpdateUnderPointer(Fl::event_x(), Fl::event_y());
            return 1;
        case FL_UNFOCUS:
            StopFlying();
            return 1;
        case FL_LEAVE:
            ForgetPointer();
            return 1;
        case FL_PUSH:
            return HandlePush();
        case FL_DRAG:
            return HandleDrag();
        case FL_RELEASE:
            drag_ = Drag::Still;
            if (clickPending_ && Fl::event_button() == FL_LEFT_MOUSE) {
                clickPending_ = false;
                if (onClick) onClick(pressX_, pressY_);
            }
            return 1;
        case FL_MOVE:
            UpdateUnderPointer(Fl::event_x(), Fl::event_y());
            return 1;
        case FL_MOUSEWHEEL:
            return HandleWheel();
        case FL_KEYDOWN:
            return HandleKey(true);
        case FL_KEYUP:
            return HandleKey(false);
        default:
            return Fl_Gl_Window::handle(event);
    }
}

int LevelGlView::HandlePush() {
    if (Fl::focus() != this) Fl::focus(this);
    // The user takes the camera: a glide stops where it stands.
    StopGliding();
    lastX_ = Fl::event_x();
    lastY_ = Fl::event_y();
    const int button = Fl::event_button();
    clickPending_ = false;
    if (button == FL_LEFT_MOUSE && Fl::event_clicks() > 0) {
        // A double-click: the focus on what lies under the pointer.
        Fl::event_clicks(0);
        drag_ = Drag::Still;
        if (const auto point = SurfaceAt(lastX_, lastY_)) {
            CameraTaken();
            world_render::FocusOn(camera_, *point);
            Changed();
        }
        return 1;
    }
    if (button == FL_MIDDLE_MOUSE || (button == FL_LEFT_MOUSE && Fl::event_shift())) {
        drag_ = Drag::Pan;
    } else if (button == FL_LEFT_MOUSE) {
        drag_ = Drag::Orbit;
        clickPending_ = true;
        pressX_ = lastX_;
        pressY_ = lastY_;
    } else {
        drag_ = Drag::Still;
    }
    return 1;
}

int LevelGlView::HandleDrag() {
    const int x = Fl::event_x(), y = Fl::event_y();
    const int dx = x - lastX_, dy = y - lastY_;
    lastX_ = x;
    lastY_ = y;
    if (dx == 0 && dy == 0) return 1;
    if (std::abs(x - pressX_) > kClickSlack || std::abs(y - pressY_) > kClickSlack) clickPending_ = false;
    if (drag_ != Drag::Still) CameraTaken();
    if (drag_ == Drag::Orbit) {
        world_render::Orbit(camera_, static_cast<float>(dx) * kTurnPerPixel, static_cast<float>(dy) * kTurnPerPixel);
        Changed();
    } else if (drag_ == Drag::Pan) {
        world_render::Pan(camera_, static_cast<float>(dx), static_cast<float>(dy), h());
        Changed();
    }
    return 1;
}

int LevelGlView::HandleWheel() {
    const int steps = Fl::event_dy();
    if (steps == 0) return 1;
    StopGliding();
    CameraTaken();
    const int x = Fl::event_x(), y = Fl::event_y();
    world::Vec3 point;
    if (const auto surface = SurfaceAt(x, y)) {
        point = *surface;
    } else {
        // Nothing under the pointer: the point on its ray as far as the focus.
        const world::Vec3 eye = world_render::Eye(camera_),
                          ray = world_render::PixelRay(camera_, w(), h(), static_cast<float>(x), static_cast<float>(y));
        point = world::Vec3{eye.x + ray.x * camera_.distance, eye.y + ray.y * camera_.distance,
                            eye.z + ray.z * camera_.distance};
    }
    world_render::ZoomAbout(camera_, point, std::pow(kZoomPerWheelStep, static_cast<float>(steps)));
    Changed();
    return 1;
}

int LevelGlView::HandleKey(bool down) {
    const int key = Fl::event_key();
    const int letter = key < 128 ? std::tolower(key) : key;
    if (IsFlyKey(letter) && !Fl::event_ctrl() && !Fl::event_alt()) {
        if (!down) {
            flyKeys_.erase(letter);
            return 1;
        }
        StopGliding();
        CameraTaken();
        if (flyKeys_.empty()) {
            lastFlyStep_ = std::chrono::steady_clock::now();
            Fl::add_timeout(kFlyStep, FlyTick, this);
        }
        flyKeys_.insert(letter);
        return 1;
    }
    if (!down) return 0;
    if (onKey && !Fl::event_ctrl() && !Fl::event_alt() && onKey(key)) return 1;
    // Everything else (F, H, the toggles) is the window menu's shortcut.
    return 0;
}

void LevelGlView::StopFlying() {
    flyKeys_.clear();
    Fl::remove_timeout(FlyTick, this);
}

void LevelGlView::FlyTick(void* data) {
    auto* view = static_cast<LevelGlView*>(data);
    if (view->flyKeys_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    // A slow frame must not make a long jump.
    const float seconds = std::min(std::chrono::duration<float>(now - view->lastFlyStep_).count(), 0.25f);
    view->lastFlyStep_ = now;
    const float step = seconds * FlySpeed(view->FlownBounds(), view->camera_.distance) *
                       ((Fl::event_state() & FL_SHIFT) ? kFastFlyFactor : 1.0f);
    const auto held = [&](int key) { return view->flyKeys_.count(key) != 0 ? 1.0f : 0.0f; };
    world_render::Fly(view->camera_, step * (held('w') - held('s')), step * (held('d') - held('a')),
                      step * (held('e') - held('q')));
    view->Changed();
    Fl::repeat_timeout(kFlyStep, FlyTick, data);
}

}  // namespace level_view
