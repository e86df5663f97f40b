#include "thumbnail_drawing.h"

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "base/angles.h"
#include "halved_picture.h"
#include "level/read_level_file.h"
#include "thumbnail_world.h"
#include "world_render/headless_world_view.h"
#include "world_render/prepared_level.h"
#include "world_render/view_camera.h"
#include "world_render/world_layout.h"

namespace thumbnail {

namespace {

// Sides up to this are drawn at twice the size and halved.
constexpr int kLargestOversampled = 512;

// Gives the memory freed so far back to the system: the record and the
// world are freed in many small blocks, which the allocator would
// otherwise keep while GL takes the triangles and draws them.
void ReturnFreedMemory() {
    malloc_trim(0);
}

enum class Drawn { Shows, ShowsNothing, Failed };

// The camera looking at the same point along the opposite direction, from
// as far: turned half a circle and its pitch mirrored.
world_render::ViewCamera OtherSide(world_render::ViewCamera camera) {
    camera.yaw += base::kPi;
    camera.pitch = -camera.pitch;
    return camera;
}

// Draws `part` of the level, letting the record go once the world is
// decoded and the pages copied.
Drawn DrawPart(std::unique_ptr<trLevel> level, const world::LevelPart& part, ProblemList readProblems, int side,
               Thumbnail* out, std::vector<std::string>* problems, std::string* error,
               world_render::HeadlessWorldView* given) {
    world_render::PreparedLevel prepared = world_render::PrepareLevel(*level, part, false, std::move(readProblems));
    // The pages the faces name (as many as the view holds) are copied so
    // that the record (many times their size) is gone before GL takes the
    // triangles.
    std::vector<std::uint32_t> named = world_render::NamedPages(prepared.world);
    named.resize(std::min(named.size(), world_render::kMostPageLayers));
    std::vector<std::uint8_t> pagePixels;
    prepared.pages = world::CopyPages(prepared.pages, named, &pagePixels);
    level.reset();
    ReturnFreedMemory();

    std::unique_ptr<world_render::HeadlessWorldView> made;
    if (given == nullptr) made = world_render::HeadlessWorldView::Create(error);
    world_render::HeadlessWorldView* view = given != nullptr ? given : made.get();
    if (view == nullptr) {
        *problems = prepared.problems.Lines();
        return Drawn::Failed;
    }
    view->Upload(prepared.world, prepared.pages, prepared.problems);
    *problems = prepared.problems.Lines();
    prepared = world_render::PreparedLevel{};
    pagePixels = std::vector<std::uint8_t>();
    ReturnFreedMemory();

    view->Renderer().SetBackground(world_render::kTransparentBackground);
    const bool oversampled = side <= kLargestOversampled;
    const int drawnSide = oversampled ? side * 2 : side;
    const world_render::ViewCamera camera = world_render::StartingCamera(view->Renderer().WorldBounds(), 1.0f);
    // Faces are drawn from their front only: when every face turns its back
    // on the starting camera (a lone one-sided face), the camera looking
    // back at the same point from the other side sees them.
    for (const world_render::ViewCamera& tried : {camera, OtherSide(camera)}) {
        if (!view->Draw(tried, drawnSide, drawnSide, world_render::ViewState{}, error)) return Drawn::Failed;
        if (view->Renderer().Frame().Exhausted()) problems->push_back(view->Renderer().Frame().DrawnInPart());
        const world_render::WorldPicture picture = view->Picture();
        out->side = side;
        out->pixels = oversampled ? HalvedPicture(picture.pixels, picture.width, picture.height) : picture.pixels;
        if (ShowsAnything(out->pixels)) return Drawn::Shows;
    }
    return Drawn::ShowsNothing;
}

}  // namespace

bool DrawThumbnail(const std::string& path, int side, Thumbnail* out, std::vector<std::string>* problems,
                   std::string* error, world_render::HeadlessWorldView* view) {
    auto level = std::make_unique<trLevel>();
    ProblemList found;
    if (!ReadLevelFile(path, level.get(), found, error)) return false;
    if (const std::optional<world::LevelPart> rooms = RoomsPart(*level)) {
        const Drawn drawn = DrawPart(std::move(level), *rooms, found, side, out, problems, error, view);
        if (drawn != Drawn::ShowsNothing) return drawn == Drawn::Shows;
        // No room face shows: the file is read again for its moveables,
        // which is rare enough not to keep the record for.
        level = std::make_unique<trLevel>();
        found.Clear();
        if (!ReadLevelFile(path, level.get(), found, error)) return false;
    }
    const std::optional<world::LevelPart> moveable = MoveablePart(*level);
    if (!moveable) {
        *problems = found.Lines();
        *error = "\"" + path + "\" has no room and no moveable with a face: there is nothing to draw";
        return false;
    }
    const Drawn drawn = DrawPart(std::move(level), *moveable, found, side, out, problems, error, view);
    if (drawn != Drawn::ShowsNothing) return drawn == Drawn::Shows;
    *error = "nothing of \"" + path + "\" shows in the picture";
    return false;
}

}  // namespace thumbnail
