// The level's texture pages side by side (View > Texture Pages), zoomed in
// and out with + and - (or Ctrl and the wheel), their alpha shown over a
// checkerboard; the status line names the object textures under the
// pointer with their blend mode and the faces that use them. Ctrl+W
// closes it.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Scroll.H>

#include <cstdint>
#include <string>
#include <vector>

#include "world/page_set.h"
#include "world/world.h"

namespace level_view {

class PageSheet;

class PageBrowser : public Fl_Double_Window {
public:
    PageBrowser();
    ~PageBrowser() override;

    // Shows the pages of `world` from `pages` (copied: neither need
    // outlive the call) and the object textures that name them.
    void ShowPages(const world::World& world, const world::PageSet& pages, const std::string& title);

    // Pixels of a page on the screen per texel: 1, 2, 3 or 4.
    int Zoom() const;
    void SetZoom(int zoom);
    // What the status line says of the texel of `page` at (x, y).
    std::string Describe(std::uint16_t page, int x, int y) const;
    std::string StatusText() const { return status_->label() != nullptr ? status_->label() : ""; }

protected:
    int handle(int event) override;

private:
    friend class PageSheet;
    void PointerAt(int page, int x, int y);

    Fl_Scroll* scroll_;
    PageSheet* sheet_;
    Fl_Box* status_;
    std::string statusText_;
    std::string title_;
    std::vector<std::vector<std::uint32_t>> pages_;  // 0xAARRGGBB, 256 x 256 each
    std::vector<world::FaceTexture> textures_;
    std::vector<std::size_t> facesByTexture_;
};

}  // namespace level_view
