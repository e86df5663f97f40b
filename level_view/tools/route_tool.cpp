/*
 * Edits an ordered route of waypoints over the level shown. Panel buttons and menu entries call
 * methods that change the route through editor_, which holds the route, one resolution per
 * waypoint and the undo history. Each change ends in Refresh, which rebuilds the panel rows,
 * figures, room map marks, overlay and status. Waypoints are resolved against level_, built in
 * LevelShown from the shown level's records and hidden data. current_ is the selected waypoint
 * index, kept below the route's size. New, open and level changes first pass through LetChangesGo.
 */
#include "route_tool.h"

#include <FL/Fl_Menu_Item.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "document/sha256.h"
#include "level_view/level_gl_view.h"
#include "level_view/tools/measure_tool.h"
#include "level_view/tools/room_map_tool.h"
#include "route/level_waypoints.h"
#include "route/route_file.h"
#include "route/route_length.h"
#include "ui/open_dialog.h"
#include "ui/save_dialog.h"

namespace level_view {

namespace {

constexpr int kPanelWidth = 330;
// This is the greatest screen distance in pixels, from the click to a waypoint's projected place,
// at which WaypointAt still picks that waypoint.
constexpr float kPickPixels = 10.0f;
constexpr const char* kRouteFilter = "Routes (*.tr4route)|*.tr4route|All files|*";

enum Entry { kNew, kOpen, kSave, kSaveAs, kUndo, kRedo, kShow };

std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A box reaching 1024 units each way around the point, used to frame the view on a waypoint.
world::Bounds Around(const world::Vec3& point) {
    world::Bounds box;
    box.Add(point - world::Vec3{1024, 1024, 1024});
    box.Add(point + world::Vec3{1024, 1024, 1024});
    return box;
}

// The waypoint the selection names in the level shown; nothing (with why)
// when it names none a route can hold.
std::optional<route::Waypoint> SelectedWaypoint(LevelSession& session, std::string* why) {
    const records::LevelRecords& records = session.Document().Records();
    const world::World& world = session.World();
    // An item or static hit whose index is past the world's lists yields no waypoint. It falls
    // through to the generic message at the end.
    if (const world::RayHit* hit = HitOf(session.selection)) {
        switch (hit->kind) {
            case world::HitKind::Item:
                if (hit->index < world.items.size()) return route::ItemWaypoint(records, world.items[hit->index].item);
                break;
            case world::HitKind::Static:
                if (hit->index < world.statics.size())
                    return route::StaticWaypoint(records, world.statics[hit->index].room,
                                                 world.statics[hit->index].indexInRoom);
                break;
            case world::HitKind::Room: {
                // A surface hit becomes a point waypoint at the hit point rounded to whole units.
                // For example, x 1023.6 is stored as 1024.
                const route::Position at{static_cast<std::int32_t>(std::lround(hit->point.x)),
                                         static_cast<std::int32_t>(std::lround(hit->point.y)),
                                         static_cast<std::int32_t>(std::lround(hit->point.z))};
                return route::PointWaypoint(records, hit->room, at);
            }
        }
    } else if (const SquarePlace* square = std::get_if<SquarePlace>(&session.selection)) {
        const world::HiddenData& hidden = session.Hidden();
        const world::Square* held = route::SquareOf(hidden, square->room, square->x, square->z);
        // A square holding a trigger becomes a trigger waypoint, and any other square becomes a
        // plain square waypoint.
        if (held != nullptr && route::HoldsTrigger(hidden, *held))
            return route::TriggerWaypoint(records, hidden, square->room, square->x, square->z);
        return route::SquareWaypoint(records, hidden, square->room, square->x, square->z);
    } else if (std::holds_alternative<MarkerRef>(session.selection)) {
        *why = "A marker cannot be added to a route: select an item, static mesh, square or surface.";
        return std::nullopt;
    }
    *why = "Select an item, static mesh, square or surface to add it to the route.";
    return std::nullopt;
}

}  // namespace

RouteTool::RouteTool(ToolHost& host) : LevelTool(host) {
    panel_ = new RoutePanel(0, 0, kPanelWidth, 600);
    panel_->hide();
    panel_->onPick = [this](std::size_t row) { SetCurrent(row); };
    panel_->onAdd = [this] { AddSelection(); };
    panel_->onRemove = [this] { RemoveCurrent(); };
    panel_->onUp = [this] { MoveCurrent(-1); };
    panel_->onDown = [this] { MoveCurrent(1); };
    panel_->onDone = [this] { ToggleDone(); };
    panel_->onGo = [this] { GoToCurrent(); };
    panel_->onDrag = [this](std::size_t from, std::size_t to) { MoveWaypoint(from, to); };
    panel_->onTitle = [this](const std::string& title) { SetTitle(title); };
    panel_->onNote = [this](const std::string& note) { SetNote(note); };
    // fl_choice returns the button's index. With a cancel, 0 is Cancel, 1 Save and 2 Discard.
    // Without one, 0 is Discard and 1 Save.
    askUnsaved = [](bool mayCancel) {
        const char* text = "The route has changes that are not saved. Save them?";
        const int chosen = mayCancel ? fl_choice("%s", "Cancel", "Save", "Discard", text)
                                     : fl_choice("%s", "Discard", "Save", nullptr, text);
        if (chosen == 1) return Unsaved::Save;
        return mayCancel && chosen == 0 ? Unsaved::Cancel : Unsaved::Discard;
    };
    // The tool starts on an empty route, so Figures and Stops work before any level is shown.
    editor_.Reset({}, {});
    panel_->SetFigures(Figures());
}

std::vector<MenuEntry> RouteTool::MenuEntries() const {
    return {
        {"File/New route", 0, 0, kNew, "", ""},
        {"File/Open route...", 0, 0, kOpen, "", ""},
        {"File/Save route", 0, 0, kSave, "", ""},
        {"File/Save route as...", 0, FL_MENU_DIVIDER, kSaveAs, "", ""},
        {"Edit/Undo route change", FL_CTRL + 'z', 0, kUndo, "undo the last change to the route", ""},
        {"Edit/Redo route change", FL_CTRL + FL_SHIFT + 'z', 0, kRedo, "redo the change undone last", ""},
        {"View/Route", 'u', FL_MENU_TOGGLE, kShow,
         "the route: waypoints in order, to add the selection to, reorder, note, mark done and go to", ""},
    };
}

void RouteTool::Run(int id, bool on) {
    switch (id) {
        case kNew:
            NewRoute();
            break;
        case kOpen: {
            ui::OpenDialog dialog;
            dialog.Title = "Open route";
            dialog.Filter = kRouteFilter;
            if (dialog.Execute()) OpenRoute(dialog.FileName());
            break;
        }
        case kSave:
            // A route never saved asks for a path first.
            if (path_.empty())
                SaveAs();
            else
                SaveRoute(path_);
            break;
        case kSaveAs:
            SaveAs();
            break;
        case kUndo:
            Undo();
            break;
        case kRedo:
            Redo();
            break;
        case kShow:
            ShowRoute(on);
            break;
        default:
            break;
    }
}

void RouteTool::ShowRoute(bool shown) {
    wanted_ = shown;
    host_.CheckMenuEntry("View/Route", shown);
    // In object mode the panel stays hidden even when wanted. ModeChanged applies wanted_ again.
    if (shown && !host_.ObjectMode())
        panel_->show();
    else
        panel_->hide();
    host_.PanelsChanged();
}

std::vector<Panel> RouteTool::Panels() {
    return {{panel_, Dock::Left, kPanelWidth}};
}

std::vector<RouteStop> RouteTool::Stops() const {
    const route::Route& route = editor_.Current();
    const std::vector<route::Resolved>& resolved = editor_.Resolutions();
    std::vector<RouteStop> stops;
    stops.reserve(route.waypoints.size());
    // Resolutions are read by the same index as waypoints, so editor_ must keep both lists the
    // same length.
    for (std::size_t n = 0; n < route.waypoints.size(); ++n)
        stops.push_back({resolved[n].position, route.waypoints[n].done, route.waypoints[n].colour,
                         resolved[n].status == route::WaypointStatus::Missing});
    return stops;
}

void RouteTool::AddOverlay(std::vector<OutlineGroup>& groups) const {
    // Nothing is drawn in object mode or for an empty route. AddStatus follows the same rule.
    if (host_.ObjectMode() || editor_.Size() == 0) return;
    for (OutlineGroup& group : RouteLines(Stops(), current_)) groups.push_back(std::move(group));
}

void RouteTool::AddStatus(std::vector<std::string>& parts) const {
    if (host_.ObjectMode() || editor_.Size() == 0) return;
    std::size_t done = 0;
    for (const route::Waypoint& waypoint : editor_.Current().waypoints) done += waypoint.done ? 1 : 0;
    // The status reads, for example, "route 2/5 done (unsaved)".
    parts.push_back("route " + std::to_string(done) + "/" + std::to_string(editor_.Size()) + " done" +
                    (editor_.Unsaved() ? " (unsaved)" : ""));
}

std::optional<std::size_t> RouteTool::WaypointAt(int x, int y) const {
    const LevelGlView& view = host_.View();
    const int width = view.w(), height = view.h();
    // Each stop is projected with the view's own matrix at its current size, so picks match what
    // is drawn.
    const world_render::Matrix4 m = world_render::ViewProjection(view.Camera(), width, height);
    std::optional<std::size_t> nearest;
    float best = kPickPixels * kPickPixels;
    const std::vector<RouteStop> stops = Stops();
    for (std::size_t n = 0; n < stops.size(); ++n) {
        const world::Vec3 p = RaisedPlace(stops[n].position);
        // The matrix is read column-major. cw is the clip w, and cx, cy are device coordinates
        // after the divide. A w of zero or less, or NaN, is skipped.
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (!(cw > 0)) continue;  // behind the eye
        const float cx = (m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / cw;
        const float cy = (m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / cw;
        // Device coordinates become window pixels, with y flipped so row 0 is the top. For
        // example, cx 0 on an 800-pixel-wide view lands at x 400.
        const float dx = (cx * 0.5f + 0.5f) * static_cast<float>(width) - static_cast<float>(x);
        const float dy = (0.5f - cy * 0.5f) * static_cast<float>(height) - static_cast<float>(y);
        // The comparison is strict and starts at the pick radius squared. So the nearest stop
        // within 10 pixels wins, and ties keep the earlier waypoint.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = n;
        }
    }
    return nearest;
}

bool RouteTool::Click(int x, int y) {
    // Waypoints are picked while the panel shows, and never while measuring.
    if (!RouteShown() || host_.ObjectMode()) return false;
    // A click is left to the measure tool whenever it is measuring.
    if (const MeasureTool* measure = host_.Find<MeasureTool>(); measure != nullptr && measure->Measuring())
        return false;
    const std::optional<std::size_t> picked = WaypointAt(x, y);
    if (!picked) return false;
    SetCurrent(picked);
    return true;
}

void RouteTool::SetCurrent(std::optional<std::size_t> current) {
    // An index past the route clears the current waypoint rather than pointing past the end.
    current_ = current && *current < editor_.Size() ? current : std::nullopt;
    Refresh();
}

bool RouteTool::AddSelection() {
    if (!level_) {
        host_.ShowNotice("No level is shown to add to the route from.");
        return false;
    }
    std::string why;
    std::optional<route::Waypoint> waypoint = SelectedWaypoint(host_.Session(), &why);
    if (!waypoint) {
        // An empty reason comes only from a selection kind that SelectedWaypoint leaves
        // unexplained.
        host_.ShowNotice(why.empty() ? "The selection names nothing the level holds." : why);
        return false;
    }
    // The new waypoint goes after the current one, or at the end when none is current. For
    // example, with current 2 it goes in at 3, and 3 becomes current.
    const std::size_t at = current_ ? *current_ + 1 : editor_.Size();
    // The waypoint is resolved in this level before insertion, so its resolution enters editor_
    // together with it.
    route::Resolved resolved = level_->Resolve(*waypoint);
    editor_.Insert(at, std::move(*waypoint), std::move(resolved));
    current_ = at;
    Refresh();
    return true;
}

bool RouteTool::RemoveCurrent() {
    if (!current_) return false;
    editor_.Remove(*current_);
    // After a removal the same index stays current, pulled back to the last waypoint when the end
    // was removed. For example, removing index 4 of 5 makes 3 current.
    current_ = editor_.Size() == 0 ? std::nullopt : std::optional<std::size_t>(std::min(*current_, editor_.Size() - 1));
    Refresh();
    return true;
}

bool RouteTool::MoveCurrent(int by) {
    if (!current_) return false;
    // Moving the first waypoint up or the last one down is refused and adds no change.
    if ((by < 0 && *current_ == 0) || (by > 0 && *current_ + 1 >= editor_.Size())) return false;
    return MoveWaypoint(*current_, by < 0 ? *current_ - 1 : *current_ + 1);
}

bool RouteTool::MoveWaypoint(std::size_t from, std::size_t to) {
    // Out-of-range or same-place moves add no undo step.
    if (from >= editor_.Size() || to >= editor_.Size() || from == to) return false;
    editor_.Move(from, to);
    current_ = to;
    Refresh();
    return true;
}

bool RouteTool::SetTitle(const std::string& title) {
    // An unchanged title adds no undo step. SetNote does the same for notes.
    if (!current_ || editor_.Current().waypoints[*current_].title == title) return false;
    route::Waypoint changed = editor_.Current().waypoints[*current_];
    changed.title = title;
    editor_.Change(*current_, std::move(changed));
    Refresh();
    return true;
}

bool RouteTool::SetNote(const std::string& note) {
    if (!current_ || editor_.Current().waypoints[*current_].note == note) return false;
    route::Waypoint changed = editor_.Current().waypoints[*current_];
    changed.note = note;
    editor_.Change(*current_, std::move(changed));
    Refresh();
    return true;
}

bool RouteTool::ToggleDone() {
    if (!current_) return false;
    // The whole waypoint is copied, altered and handed back through Change, as title and note
    // edits are.
    route::Waypoint changed = editor_.Current().waypoints[*current_];
    changed.done = !changed.done;
    editor_.Change(*current_, std::move(changed));
    Refresh();
    return true;
}

bool RouteTool::Undo() {
    if (!editor_.CanUndo()) {
        host_.ShowNotice("Nothing of the route to undo.");
        return false;
    }
    const std::optional<std::size_t> touched = editor_.Undo();
    // The index touched by the undone change becomes current. Without one, the current index is
    // kept unless the route is now empty. It is then clamped to the last waypoint.
    current_ = touched ? touched : (editor_.Size() == 0 ? std::nullopt : current_);
    if (current_ && *current_ >= editor_.Size()) current_ = editor_.Size() - 1;
    Refresh();
    return true;
}

bool RouteTool::Redo() {
    if (!editor_.CanRedo()) {
        host_.ShowNotice("Nothing of the route to redo.");
        return false;
    }
    const std::optional<std::size_t> touched = editor_.Redo();
    // This follows the same rule as Undo for the index the redone change touched.
    current_ = touched ? touched : (editor_.Size() == 0 ? std::nullopt : current_);
    if (current_ && *current_ >= editor_.Size()) current_ = editor_.Size() - 1;
    Refresh();
    return true;
}

void RouteTool::GoToCurrent() {
    if (!current_) return;
    // The view is framed on the resolved place, so a waypoint found moved is shown where it now
    // stands.
    host_.View().FrameBounds(Around(RaisedPlace(editor_.Resolutions()[*current_].position)));
}

bool RouteTool::LetChangesGo(bool mayCancel) {
    if (!editor_.Unsaved()) return true;
    switch (askUnsaved(mayCancel)) {
        case Unsaved::Save:
            // When no cancel is possible, a failed save still lets the changes go.
            return (path_.empty() ? SaveAs() : SaveRoute(path_)) || !mayCancel;
        case Unsaved::Discard:
            return true;
        case Unsaved::Cancel:
            break;
    }
    // Cancel keeps the changes and makes the caller stop.
    return false;
}

void RouteTool::StartOver(route::Route route, std::string path) {
    std::vector<route::Resolved> resolved;
    if (level_) {
        // With a level, waypoints are resolved against it, and the route's level is matched
        // against the shown level's digest.
        resolved = route::ResolveRoute(route, *level_);
        match_ = route::MatchLevel(route, levelName_.sha256);
    } else {
        // With no level, each waypoint gets a resolution holding its stored room, place and a
        // reason, so there is still one resolution per waypoint.
        for (const route::Waypoint& waypoint : route.waypoints) {
            route::Resolved missing;
            missing.room = waypoint.room;
            missing.position = waypoint.position;
            missing.why = "no level is shown";
            resolved.push_back(missing);
        }
        match_ = route::LevelMatch::Unknown;
    }
    // Reset replaces the route and its resolutions, and Refresh below then redraws everything from
    // them.
    editor_.Reset(std::move(route), std::move(resolved));
    path_ = std::move(path);
    // A fresh or opened route makes its first waypoint current.
    current_ = editor_.Size() > 0 ? std::optional<std::size_t>(0) : std::nullopt;
    Refresh();
}

bool RouteTool::NewRoute() {
    if (!LetChangesGo(true)) return false;
    StartOver({}, "");
    return true;
}

bool RouteTool::OpenRoute(const std::string& path) {
    if (!LetChangesGo(true)) return false;
    base::Result<route::Route> read = route::LoadRouteFile(path);
    if (!read) {
        host_.ShowNotice("Cannot open the route " + std::filesystem::path(path).filename().string() + ": " +
                         read.error());
        return false;
    }
    // StartOver has just resolved the waypoints, so the counts below describe this level.
    StartOver(std::move(*read), path);
    std::size_t moved = 0, missing = 0;
    for (const route::Resolved& resolved : editor_.Resolutions()) {
        moved += resolved.status == route::WaypointStatus::Moved ? 1 : 0;
        missing += resolved.status == route::WaypointStatus::Missing ? 1 : 0;
    }
    std::string said = "Route " + std::filesystem::path(path).filename().string() + ": " +
                       Plural(editor_.Size(), "waypoint", "waypoints");
    if (match_ == route::LevelMatch::Other) said += ", made on another version of the level";
    // This adds, for example, "; 2 moved, 1 missing".
    if (moved + missing > 0) said += "; " + std::to_string(moved) + " moved, " + std::to_string(missing) + " missing";
    host_.ShowNotice(said);
    ShowRoute(true);
    return true;
}

bool RouteTool::SaveRoute(const std::string& path) {
    // Saved naming the level shown, each waypoint where it stands now.
    route::Route saved = editor_.Current();
    if (level_) {
        saved.level = levelName_;
        for (std::size_t n = 0; n < saved.waypoints.size(); ++n)
            saved.waypoints[n] = route::AsItStandsNow(saved.waypoints[n], editor_.Resolutions()[n]);
    }
    std::string error;
    if (!route::SaveRouteFile(path, saved, &error)) {
        host_.ShowNotice("Cannot save the route: " + error);
        return false;
    }
    // The path is kept only after a successful write, so a failed Save As leaves the old path in
    // place.
    path_ = path;
    editor_.MarkSaved();
    host_.ShowNotice("Route saved as " + path);
    Refresh();
    return true;
}

bool RouteTool::SaveAs() {
    ui::SaveDialog dialog;
    dialog.Title = "Save route";
    dialog.Filter = kRouteFilter;
    // The suggested name is the level file's stem plus the route extension, or "route" when no
    // level is shown. A path already saved to is offered as it is.
    const std::string stem = host_.Session().HasLevel() ? std::filesystem::path(host_.Session().Path()).stem().string()
                                                        : std::string("route");
    dialog.StartName = path_.empty() ? stem + route::kRouteExtension : path_;
    if (!dialog.Execute()) return false;
    std::string path = dialog.FileName();
    // A name typed without an extension gets the route extension.
    if (std::filesystem::path(path).extension().empty()) path += route::kRouteExtension;
    return SaveRoute(path);
}

void RouteTool::LevelShown() {
    // The prompt offers no cancel here, and the old route is replaced below whatever is chosen.
    LetChangesGo(false);
    level_.reset();
    levelName_ = {};
    if (host_.Session().HasLevel()) {
        LevelSession& session = host_.Session();
        level_ = std::make_unique<route::RouteLevel>(session.Document().Records(), session.Hidden());
        levelName_.name = session.FileName();
        // A document with no digest leaves sha256 empty in the level name.
        if (const std::optional<document::Sha256Digest> digest = session.Document().Digest())
            levelName_.sha256 = document::DigestText(*digest);
    }
    // Each level starts with an empty, unnamed route.
    StartOver({}, "");
}

void RouteTool::ModeChanged() {
    // Entering object mode hides the panel, and leaving it shows the panel again if it was wanted.
    ShowRoute(wanted_);
}

void RouteTool::WindowHidden() {
    LetChangesGo(false);
    // The route is marked saved after the prompt, so a later LetChangesGo does not ask again.
    editor_.MarkSaved();
}

bool RouteTool::LetLevelGo() {
    // Asked while the level can still be kept; once let go, not asked again
    // as the next level is shown.
    if (!LetChangesGo(true)) return false;
    // Once the user has chosen, the route counts as saved, so LevelShown does not ask a second
    // time as the next level is shown.
    editor_.MarkSaved();
    return true;
}

std::string RouteTool::Figures() const {
    if (editor_.Size() == 0) return "No waypoints: select something and press Add.";
    const std::vector<RouteStop> stops = Stops();
    std::vector<route::Position> places;
    places.reserve(stops.size());
    std::size_t done = 0;
    for (const RouteStop& stop : stops) {
        places.push_back(stop.position);
        done += stop.done ? 1 : 0;
    }
    // Lengths are measured over the resolved places in route order.
    const route::RouteLengths lengths = route::MeasureRoute(places);
    std::string text = "Length " + route::LengthText(lengths.total) + "\n" + std::to_string(done) + " of " +
                       Plural(editor_.Size(), "waypoint", "waypoints") + " done";
    if (current_) {
        const std::size_t n = *current_;
        // legs[n] is the leg into the current waypoint, labelled with 1-based numbers. For
        // example, current index 2 shows as "Leg 2-3". The first waypoint has no leg.
        if (n > 0)
            text +=
                "\nLeg " + std::to_string(n) + "-" + std::to_string(n + 1) + ": " + route::LengthText(lengths.legs[n]);
        const std::string& why = editor_.Resolutions()[n].why;
        // The current waypoint's resolution reason follows when it has one, numbered from 1.
        if (!why.empty()) text += "\n" + std::to_string(n + 1) + ": " + why;
    }
    if (match_ == route::LevelMatch::Other) text += "\nMade on another version of the level.";
    return text;
}

void RouteTool::Refresh() {
    const route::Route& route = editor_.Current();
    const std::vector<route::Resolved>& resolved = editor_.Resolutions();
    std::vector<RoutePanel::Row> rows;
    rows.reserve(route.waypoints.size());
    for (std::size_t n = 0; n < route.waypoints.size(); ++n) {
        const route::Waypoint& waypoint = route.waypoints[n];
        rows.push_back({route::KindName(waypoint.kind), route::WaypointLabel(waypoint),
                        route::StatusName(resolved[n].status), resolved[n].room, waypoint.done});
    }
    // Rows and current_ are passed together, so the panel's highlight follows every change of
    // current_.
    panel_->SetRows(rows, current_);
    if (current_)
        panel_->SetEditing(std::make_pair(route.waypoints[*current_].title, route.waypoints[*current_].note));
    else
        panel_->SetEditing(std::nullopt);
    panel_->SetFigures(Figures());
    // The room map gets the route's marks only when that tool exists. Each mark carries its
    // resolved room and its x, z.
    if (RoomMapTool* map = host_.Find<RoomMapTool>()) {
        std::vector<MapWaypoint> marks;
        marks.reserve(route.waypoints.size());
        for (std::size_t n = 0; n < route.waypoints.size(); ++n)
            marks.push_back({resolved[n].room, resolved[n].position.x, resolved[n].position.z, route.waypoints[n].done,
                             route.waypoints[n].colour, resolved[n].status == route::WaypointStatus::Missing});
        map->Map().SetRoute(std::move(marks), current_);
    }
    // Every refresh redraws the overlay and the status, whatever changed.
    host_.OverlayChanged();
    host_.StatusChanged();
}

}  // namespace level_view
