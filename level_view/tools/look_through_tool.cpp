/*
 * Puts the view at the shot of a camera or a flyby camera and keeps the user's own camera to give
 * back later. LookThrough checks the marker against the level's hidden data and builds the shot
 * and its description. Show saves the user's camera only on its first call, so a run of shots, as
 * the flyby player sends, returns to the camera the user had before all of them. GiveBack restores
 * that camera; Forget only drops it and clears the status text. CameraTaken gives the camera back
 * on any move outside object mode.
 */
#include "look_through_tool.h"

#include <FL/Enumerations.H>

#include "level_view/camera_links.h"
#include "level_view/level_gl_view.h"
#include "world/camera_aim.h"
#include "world/flyby_path.h"
#include "world_render/shot_camera.h"

namespace level_view {

namespace {

// Words for the status line: a camera aimed with AimSource::LookAtItem at item 12 reads "at item
// 12".
std::string AimText(const world::CameraAim& aim) {
    switch (aim.source) {
        case world::AimSource::LookAtItem:
            return "at item " + std::to_string(aim.item);
        case world::AimSource::TriggerSquare:
            return "at the square of its trigger";
        case world::AimSource::RoomMiddle:
            return "at the middle of its room";
        case world::AimSource::Ahead:
            // Ahead leaves the switch and falls to the return after it, which also covers any
            // value outside the cases.
            break;
    }
    return "ahead";
}

}  // namespace

std::vector<MenuEntry> LookThroughTool::MenuEntries() const {
    return {{"View/Look through", 'c', 0, 0, "look through the selected camera or flyby camera", ""}};
}

std::vector<KeyHelp> LookThroughTool::Keys() const {
    return {{KeyHelp::Section::Keys, "Esc", "looking through a camera: your camera back"}};
}

void LookThroughTool::Run(int, bool) {
    const MarkerRef* marker = std::get_if<MarkerRef>(&host_.Session().selection);
    if (marker == nullptr || !LookThrough(*marker))
        host_.ShowNotice("Look through: select a camera or a flyby camera first (View > Markers, or the lists).");
}

bool LookThroughTool::Key(int key, bool) {
    if (key != FL_Escape || !Looking() || host_.ObjectMode()) return false;
    GiveBack();
    return true;
}

bool LookThroughTool::FollowLink(const std::string& link) {
    const std::optional<MarkerRef> marker = LookThroughTarget(link);
    return marker && LookThrough(*marker);
}

bool LookThroughTool::LookThrough(const MarkerRef& marker) {
    LevelSession& session = host_.Session();
    if (!session.HasLevel() || host_.ObjectMode()) return false;
    const world::HiddenData& hidden = session.Hidden();
    if (marker.kind == MarkerKind::Camera) {
        // Sinks are refused, as are indexes past the end of the list.
        if (marker.index >= hidden.cameras.size() || hidden.cameras[marker.index].sink) return false;
        const world::CameraAim aim = world::AimOfCamera(session.World(), hidden, marker.index);
        Show(aim.shot, "camera " + std::to_string(marker.index) + ", looking " + AimText(aim));
        return true;
    }
    if (marker.kind != MarkerKind::Flyby || marker.index >= hidden.flybys.size()) return false;
    const world::FlybySequence& sequence = hidden.flybys[marker.index];
    if (marker.camera >= sequence.cameras.size()) return false;
    const world::FlybyCamera& camera = sequence.cameras[marker.camera];
    Show(world::FlybyCameraShot(camera),
         "flyby camera " + std::to_string(camera.index) + " (sequence " + std::to_string(sequence.sequence) + ")");
    return true;
}

void LookThroughTool::Show(const world::CameraShot& shot, const std::string& what) {
    LevelGlView& view = host_.View();
    // Saved only when nothing is saved yet, so that later shots never overwrite the user's camera.
    if (!userCamera_) userCamera_ = view.Camera();
    view.SetCamera(world_render::ShotCamera(shot));
    // The status line is refreshed only when the words change, not on every shot.
    if (what != what_) {
        what_ = what;
        host_.StatusChanged();
    }
}

void LookThroughTool::CameraTaken() {
    // Object mode's camera is its own.
    if (!host_.ObjectMode()) GiveBack();
}

void LookThroughTool::GiveBack() {
    if (!userCamera_) return;
    // Copied before Forget resets the optional that holds it.
    const world_render::ViewCamera camera = *userCamera_;
    Forget();
    host_.View().SetCamera(camera);
}

void LookThroughTool::Forget() {
    // With nothing saved and no text, there is no status change to report.
    if (!userCamera_ && what_.empty()) return;
    userCamera_.reset();
    what_.clear();
    host_.StatusChanged();
}

void LookThroughTool::AddStatus(std::vector<std::string>& parts) const {
    // Left out of the status line during object mode, although the saved camera is kept.
    if (Looking() && !host_.ObjectMode()) parts.push_back("looking through " + what_ + " (Esc: your camera)");
}

}  // namespace level_view
