/*
 * Shows a level's texture pages in a scrolling window. ShowPages copies each page's texels, the
 * object textures and how many faces use each texture. PageSheet lays the pages out in rows of
 * kColumns and paints them texel by texel, blending each texel over a checkerboard by its alpha. A
 * pointer move on the sheet is turned back into a page and texel and passed to PointerAt, which
 * sets the status line to Describe's text. The zoom keys, and Ctrl with the wheel, go through
 * SetZoom, which clamps the zoom and refits the sheet at the scroll's current offset.
 */
#include "page_browser.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "world/page_pixels.h"
#include "world/texture_use.h"
#include "world_render/world_layout.h"

namespace level_view {

namespace {

constexpr int kGap = 8;
constexpr int kColumns = 4;
constexpr int kStatusHeight = 22;
// SetZoom clamps the zoom to 1 through this.
constexpr int kMostZoom = 4;
constexpr int kChecker = 8;  // texels a checkerboard square

}  // namespace

// The pages laid out in rows of kColumns at the zoom chosen.
class PageSheet : public Fl_Widget {
public:
    explicit PageSheet(PageBrowser& browser) : Fl_Widget(0, 0, 1, 1), browser_(browser) {}

    int zoom = 1;

    // A page's side on screen: each of its kPageSide texels is zoom pixels wide.
    int Side() const { return world::kPageSide * zoom; }
    void Fit(int left, int top) {
        const int count = static_cast<int>(browser_.pages_.size());
        // For example, 6 pages give 4 columns and 2 rows; 0 pages give 1 column and, through
        // max(rows, 1), the height of one empty row.
        const int columns = std::max(1, std::min(kColumns, count));
        const int rows = (count + columns - 1) / columns;
        resize(left, top, kGap + columns * (Side() + kGap), kGap + std::max(rows, 1) * (Side() + kGap));
    }

    void draw() override {
        fl_push_clip(x(), y(), w(), h());
        fl_color(FL_DARK3);
        fl_rectf(x(), y(), w(), h());
        // One screen row of RGB bytes, reused for every row of every page and drawn one line high.
        std::vector<std::uint8_t> row(static_cast<std::size_t>(Side()) * 3);
        for (std::size_t p = 0; p < browser_.pages_.size(); ++p) {
            const int left = x() + kGap + static_cast<int>(p % kColumns) * (Side() + kGap);
            const int top = y() + kGap + static_cast<int>(p / kColumns) * (Side() + kGap);
            // A page outside the clip is skipped, so a scroll repaints only the pages that show.
            if (!fl_not_clipped(left, top, Side(), Side())) continue;
            const std::vector<std::uint32_t>& texels = browser_.pages_[p];
            for (int sy = 0; sy < Side(); ++sy) {
                const int ty = sy / zoom;
                for (int sx = 0; sx < Side(); ++sx) {
                    const int tx = sx / zoom;
                    // ty and tx are texel coordinates, so each texel fills a zoom by zoom block of
                    // pixels.
                    const std::uint32_t argb = texels[static_cast<std::size_t>(ty) * world::kPageSide + tx];
                    const std::uint32_t alpha = argb >> 24;
                    // The squares are keyed to texels, not pixels, so they grow with the zoom;
                    // neighbouring squares alternate between two greys.
                    const std::uint32_t check = ((tx / kChecker + ty / kChecker) & 1) != 0 ? 0x99 : 0xCC;
                    for (int c = 0; c < 3; ++c) {
                        // The shift 16 - 8c takes red, green and blue in turn for c = 0, 1, 2 from
                        // 0xAARRGGBB.
                        const std::uint32_t value = (argb >> (16 - 8 * c)) & 0xFFu;
                        // For example, a channel of 255 at alpha 128 over a 0xCC square gives
                        // (255·128 + 204·127) / 255 = 229.
                        row[static_cast<std::size_t>(sx) * 3 + c] =
                            static_cast<std::uint8_t>((value * alpha + check * (255 - alpha)) / 255);
                    }
                }
                fl_draw_image(row.data(), left, top + sy, Side(), 1, 3);
            }
            fl_color(FL_WHITE);
            fl_font(FL_HELVETICA, 11);
            // The text's baseline is one pixel above the page, so the label sits in the gap above
            // it.
            fl_draw(("page " + std::to_string(p)).c_str(), left, top - 1);
        }
        fl_pop_clip();
    }

    int handle(int event) override {
        // Taking FL_ENTER is what makes FLTK send this widget the FL_MOVE events that follow.
        if (event == FL_ENTER) return 1;
        if (event != FL_MOVE) return Fl_Widget::handle(event);
        const int sx = Fl::event_x() - x() - kGap, sy = Fl::event_y() - y() - kGap;
        // At zoom 1 (side 256), sx = 270 gives column 1, inX 6, which is texel x 6 of the second
        // column. sx = 260 gives inX 260, which is past the side, so it lies in the gap.
        const int column = sx / (Side() + kGap), rowIndex = sy / (Side() + kGap);
        const int inX = sx - column * (Side() + kGap), inY = sy - rowIndex * (Side() + kGap);
        const int page = rowIndex * kColumns + column;
        // sx < 0 is tested on its own because the division truncates toward zero, so a pointer
        // just left of the first page would also give column 0.
        if (sx < 0 || sy < 0 || column >= kColumns || inX >= Side() || inY >= Side() ||
            page >= static_cast<int>(browser_.pages_.size())) {
            // A page of -1 empties the status line.
            browser_.PointerAt(-1, 0, 0);
        } else {
            browser_.PointerAt(page, inX / zoom, inY / zoom);
        }
        return 1;
    }

private:
    PageBrowser& browser_;
};

// Wide enough for two pages at zoom 1 with their gaps, plus 20 pixels.
PageBrowser::PageBrowser() : Fl_Double_Window(kGap + 2 * (world::kPageSide + kGap) + 20, 600, "Texture pages") {
    scroll_ = new Fl_Scroll(0, 0, w(), h() - kStatusHeight);
    scroll_->box(FL_FLAT_BOX);
    scroll_->color(FL_DARK3);
    // The sheet is made before scroll_->end(), so it becomes the scroll's child and is scrolled
    // with it.
    sheet_ = new PageSheet(*this);
    scroll_->end();
    status_ = new Fl_Box(0, h() - kStatusHeight, w(), kStatusHeight);
    status_->box(FL_THIN_DOWN_BOX);
    status_->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    status_->labelsize(12);
    end();
    // Only the scroll grows with the window; the status box keeps its height.
    resizable(scroll_);
    size_range(200, 150);
}

PageBrowser::~PageBrowser() = default;

void PageBrowser::ShowPages(const world::World& world, const world::PageSet& pages, const std::string& title) {
    pages_.clear();
    // As many pages as the level view uploads: whatever a file claims, the
    // browser holds no more than a real level can need.
    const std::size_t shown = std::min<std::size_t>(pages.pageCount, world_render::kMostPageLayers);
    // The status text below says "(the first of N)" when the file names more pages than are kept.
    for (std::uint32_t p = 0; p < shown; ++p) pages_.push_back(world::PagePixels(pages, p));
    textures_ = world.textures;
    // Indexed by object texture number; Describe counts a texture past its end as used by no face.
    facesByTexture_ = world::FacesByTexture(world);
    title_ = title;
    // FLTK keeps the label's pointer without copying the text, so the text lives in title_ (and
    // statusText_ below) for as long as it is shown.
    label(title_.c_str());
    // Placed at the scroll's origin, to match the scroll_to(0, 0) below.
    sheet_->Fit(scroll_->x(), scroll_->y());
    statusText_ = std::to_string(pages_.size()) + (pages_.size() == 1 ? " page" : " pages") +
                  (shown < pages.pageCount ? " (the first of " + std::to_string(pages.pageCount) + ")" : "") +
                  ": + and - zoom, the pointer names the object textures under it";
    status_->label(statusText_.c_str());
    scroll_->scroll_to(0, 0);
    redraw();
    show();
}

int PageBrowser::Zoom() const {
    return sheet_->zoom;
}

void PageBrowser::SetZoom(int zoom) {
    sheet_->zoom = std::clamp(zoom, 1, kMostZoom);
    // The sheet is moved by the scroll offset, so after resizing it stays where the user had
    // scrolled it.
    sheet_->Fit(scroll_->x() - scroll_->xposition(), scroll_->y() - scroll_->yposition());
    scroll_->redraw();
}

std::string PageBrowser::Describe(std::uint16_t page, int x, int y) const {
    std::string text = "page " + std::to_string(page) + ", texel " + std::to_string(x) + ", " + std::to_string(y);
    const std::vector<std::uint32_t> found = world::TexturesAt(textures_, page, x, y);
    if (found.empty()) return text + ": no object texture";
    // At most four textures are named; the rest are only counted.
    for (std::size_t k = 0; k < found.size() && k < 4; ++k) {
        const std::uint32_t t = found[k];
        const std::size_t faces = t < facesByTexture_.size() ? facesByTexture_[t] : 0;
        text += std::string(k == 0 ? ": " : "; ") + "object texture " + std::to_string(t) + " \u00b7 " +
                world::BlendName(textures_[t].blend) + " \u00b7 " + std::to_string(faces) +
                (faces == 1 ? " face" : " faces");
    }
    if (found.size() > 4) text += "; and " + std::to_string(found.size() - 4) + " more";
    return text;
}

void PageBrowser::PointerAt(int page, int x, int y) {
    statusText_ = page < 0 ? "" : Describe(static_cast<std::uint16_t>(page), x, y);
    status_->label(statusText_.c_str());
    status_->redraw();
}

int PageBrowser::handle(int event) {
    if (event == FL_KEYBOARD) {
        const int key = Fl::event_key();
        // Ctrl+W closes the window that has the keyboard: this one, wherever
        // the pointer is (a shortcut would go to the window under it).
        if (key == 'w' && (Fl::event_state() & (FL_CTRL | FL_ALT | FL_SHIFT)) == FL_CTRL) {
            hide();
            return 1;
        }
        // '=' is accepted too, so + works without Shift on layouts where the two share a key.
        if (key == '+' || key == '=' || key == FL_KP + '+') {
            SetZoom(Zoom() + 1);
            return 1;
        }
        if (key == '-' || key == FL_KP + '-') {
            SetZoom(Zoom() - 1);
            return 1;
        }
    }
    if (event == FL_MOUSEWHEEL && Fl::event_ctrl()) {
        // FLTK's dy is positive when the wheel turns down, so turning it up zooms in. A wheel
        // without Ctrl falls through to the window, which scrolls.
        SetZoom(Zoom() - Fl::event_dy());
        return 1;
    }
    return Fl_Double_Window::handle(event);
}

}  // namespace level_view
