#include "thumbnail_drawing.h"

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "halved_picture.h"
#include "level/load_level_file.h"
#include "thumbnail_world.h"
#include "world_render/headless_world_view.h"
#include "world_render/page_set.h"

namespace {

// Sides up to this are drawn at twice the size and halved.
constexpr int kLargestOversampled = 512;

// Gives the memory freed so far back to the system: the record and the
// world are freed in many small blocks, which the allocator would
// otherwise keep while GL takes the triangles and draws them.
void ReturnFreedMemory() {
    malloc_trim(0);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

}  // namespace

bool DrawThumbnail(const std::string& path, int side, Thumbnail* out, std::vector<std::string>* problems,
                   std::string* error) {
    auto level = std::make_unique<trLevel>();
    ProblemList found;
    if (LoadLevelFile(path.c_str(), level.get(), &found) == 0) {
        // The reader says why, naming the file; without a reason, say so here.
        *error = found.empty() ? "Cannot open \"" + path + "\"." : Joined(found.Lines());
        return false;
    }
    std::optional<World> world = ThumbnailWorld(*level, &found);
    if (!world) {
        *problems = found.Lines();
        *error = "\"" + path + "\" has no room and no moveable with a face: there is nothing to draw";
        return false;
    }

    // The pages are copied so that the record (many times their size) is
    // gone before GL takes the triangles.
    const PageSet chosen = ChoosePages(*level, world->pageCount, false);
    const std::size_t pageBytes =
        chosen.pixels == nullptr ? 0 : std::min(chosen.bytes, chosen.PageBytes() * chosen.pageCount);
    std::vector<std::uint8_t> pagePixels(chosen.pixels, chosen.pixels + pageBytes);
    PageSet pages = chosen;
    pages.pixels = pagePixels.data();
    pages.bytes = pagePixels.size();
    level.reset();
    ReturnFreedMemory();

    std::unique_ptr<HeadlessWorldView> view = HeadlessWorldView::Create(error);
    if (!view) {
        *problems = found.Lines();
        return false;
    }
    view->Upload(*world, pages, &found);
    *problems = found.Lines();
    world.reset();
    pagePixels = std::vector<std::uint8_t>();
    ReturnFreedMemory();

    view->Renderer().SetBackground(kTransparentBackground);
    const bool oversampled = side <= kLargestOversampled;
    const int drawnSide = oversampled ? side * 2 : side;
    const ViewCamera camera =
        StartingCamera(view->Renderer().WorldBounds(), 1.0f, kDefaultFovDegrees * 3.14159265f / 180.0f);
    if (!view->Draw(camera, drawnSide, drawnSide, ViewToggles{}, error)) return false;
    const WorldPicture picture = view->Picture();
    out->side = side;
    out->pixels = oversampled ? HalvedPicture(picture.pixels, picture.width, picture.height) : picture.pixels;
    if (!ShowsAnything(out->pixels)) {
        *error = "nothing of \"" + path + "\" shows in the picture";
        return false;
    }
    return true;
}
