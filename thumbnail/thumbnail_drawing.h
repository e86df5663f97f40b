// A level's thumbnail drawn headless: read the level, choose what shows
// (thumbnail_world.h), let the record go, and draw it with the level view's
// renderer from above at an angle (from the opposite side when nothing
// shows from there), framed as the level view frames a level, on a
// transparent background. Sides up to 512 are drawn at twice
// the side and halved, for smooth edges. Only the triangles drawn and the pages are held while
// drawing, so a large level fits in little memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace world_render {
class HeadlessWorldView;
}

namespace thumbnail {

struct Thumbnail {
    int side = 0;
    std::vector<std::uint32_t> pixels;  // side x side, 0xAARRGGBB, top row first
};

// False with the reason in `error` when the file cannot be opened, holds
// nothing to draw (no room and no moveable with a face), or no picture
// can be drawn; nothing is drawn then. What is wrong with a level that
// opens goes to `problems` either way. Throws std::bad_alloc when the file
// claims more memory than there is. Draws with `view` when given (one
// view may draw many thumbnails), else with a view made for the picture.
bool DrawThumbnail(const std::string& path, int side, Thumbnail* out, std::vector<std::string>* problems,
                   std::string* error, world_render::HeadlessWorldView* view = nullptr);

}  // namespace thumbnail
