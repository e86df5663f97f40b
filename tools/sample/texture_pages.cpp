/*
 * Paints the sample level's four 256-pixel texture pages in code and packs them into the two pixel
 * formats the level stores. A Canvas wraps one Page and clips every write to it, so drawing
 * helpers may run off the page edge. Fills, frames, corner marks and glyph text all go through its
 * single Set. Each material helper paints one region at a given origin, mixing in Grain's hash
 * noise, and the page functions arrange the regions. DrawSamplePages returns the pages in
 * page-number order.
 */
#include "texture_pages.h"

#include <cstdlib>
#include <string>

#include "pixel_font.h"

namespace {

// Packs an opaque colour as 0xAARRGGBB with alpha 0xFF, so Rgb(255, 0, 0) is 0xFFFF0000. Each
// argument must be 0..255, or it spills into the neighbouring channel.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

constexpr std::uint32_t kWhite = Rgb(255, 255, 255);
constexpr std::uint32_t kBlack = Rgb(0, 0, 0);

class Canvas {
public:
    explicit Canvas(Page& target) : page(target) {}

    void Set(int x, int y, std::uint32_t colour) {
        // Writes outside the page are dropped, so Frame, CornerMark and Text need no bounds checks
        // of their own.
        if (x >= 0 && x < kPageSize && y >= 0 && y < kPageSize) {
            page.pixels[static_cast<std::size_t>(y) * kPageSize + static_cast<std::size_t>(x)] = colour;
        }
    }
    // A width or height of zero or less draws nothing.
    void Fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                Set(i, j, colour);
            }
        }
    }
    // Draws four bands, each `thickness` wide, along the edges. The corners are painted twice,
    // with the same colour.
    void Frame(int x, int y, int w, int h, int thickness, std::uint32_t colour) {
        Fill(x, y, w, thickness, colour);
        Fill(x, y + h - thickness, w, thickness, colour);
        Fill(x, y, thickness, h, colour);
        Fill(x + w - thickness, y, thickness, h, colour);
    }
    // A right triangle in the top-left corner of a region: texture corner 0.
    void CornerMark(int x, int y, int size, std::uint32_t colour) {
        // Row j is size - j pixels long, so the right angle sits at (x, y). For size 14 the top
        // row is 14 pixels long and the last row is 1.
        for (int j = 0; j < size; ++j) {
            Fill(x, y + j, size - j, 1, colour);
        }
    }
    // Text centred on (cx, cy), `scale` pixels per font dot, with a
    // one-dot shadow so it reads on any background.
    void Text(const std::string& text, int cx, int cy, int scale, std::uint32_t colour, std::uint32_t shadow) {
        // Each glyph is 5 dots wide plus a one-dot gap, and the trailing gap is dropped. One
        // character at scale 6 is therefore 30 pixels wide, so left is cx - 15.
        const int width = static_cast<int>(text.size()) * 6 * scale - scale;
        const int left = cx - width / 2;
        // Glyphs are 7 dots tall. At scale 6 they are 42 pixels tall, so top is cy - 21.
        const int top = cy - 7 * scale / 2;
        // Pass 0 draws the shadow, offset down and right by scale / 2 + 1 pixels (4 at scale 6).
        // Pass 1 draws the glyph over it, so the shadow stays behind.
        for (int pass = 0; pass < 2; ++pass) {
            const int shift = pass == 0 ? scale / 2 + 1 : 0;
            for (std::size_t k = 0; k < text.size(); ++k) {
                const auto rows = GlyphRows(text[k]);
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        // Each row is a 5-bit mask with bit 4 as the leftmost column, so 0x10 >>
                        // column tests the columns left to right.
                        if (rows[static_cast<std::size_t>(row)] & (0x10 >> column)) {
                            Fill(left + static_cast<int>(k) * 6 * scale + column * scale + shift,
                                 top + row * scale + shift, scale, scale, pass == 0 ? shadow : colour);
                        }
                    }
                }
            }
        }
    }

private:
    // The Canvas holds a reference, so the Page must outlive it. Each page function keeps both in
    // one scope.
    Page& page;
};

// Colour families of the four quadrants: red, green, blue, yellow.
constexpr int kFamilies[4][3] = {{220, 60, 50}, {60, 190, 70}, {60, 90, 220}, {230, 200, 40}};

// Darkens by 12% per step. Step 3 keeps 64% of each channel, so red 220 becomes 220 * 64 / 100 =
// 140 after truncation.
std::uint32_t Shade(const int family[3], int step) {
    const auto mix = [&](int c) { return c * (100 - 12 * step) / 100; };
    return Rgb(mix(family[0]), mix(family[1]), mix(family[2]));
}

Page LetterPage() {
    Page page;
    Canvas canvas(page);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The 4 x 4 grid splits into 2 x 2 quadrants with one colour family each, and the step
            // picks one of four shades. For example, row 2, column 3 is quadrant 3 (yellow), step
            // 1, letter 'A' + 11 = 'L'.
            const int quadrant = (row / 2) * 2 + column / 2;
            const int step = (row % 2) * 2 + column % 2;
            const int x = column * 64;
            const int y = row * 64;
            canvas.Fill(x, y, 64, 64, Shade(kFamilies[quadrant], step));
            canvas.Frame(x, y, 64, 64, 2, kBlack);
            canvas.CornerMark(x + 2, y + 2, 14, kWhite);
            canvas.Text(std::string(1, static_cast<char>('A' + row * 4 + column)), x + 32, y + 34, 6, kWhite, kBlack);
        }
    }
    return page;
}

Page CheckerPage() {
    Page page;
    Canvas canvas(page);
    const std::uint32_t pairs[4][2] = {{Rgb(240, 240, 240), Rgb(200, 40, 40)},
                                       {Rgb(240, 240, 240), Rgb(40, 150, 40)},
                                       {Rgb(240, 240, 240), Rgb(40, 60, 200)},
                                       {Rgb(240, 240, 240), Rgb(200, 150, 20)}};
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            // The squares are 32 pixels. The parity of (i + j) alternates between light grey and
            // the quadrant's colour.
            const int quadrant = (j / 4) * 2 + i / 4;
            canvas.Fill(i * 32, j * 32, 32, 32, pairs[quadrant][(i + j) % 2]);
        }
    }
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // Quadrant 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right, the same order as
        // the colour pairs. Its digit is '1' + quadrant.
        const int x = (quadrant % 2) * 128;
        const int y = (quadrant / 2) * 128;
        canvas.Frame(x, y, 128, 128, 3, kBlack);
        canvas.CornerMark(x + 3, y + 3, 24, kBlack);
        canvas.Text(std::string(1, static_cast<char>('1' + quadrant)), x + 64, y + 66, 10, kWhite, kBlack);
    }
    return page;
}

// Deterministic noise for material grain.
int Grain(int x, int y, int range) {
    // The hash uses unsigned arithmetic, whose wrap-around is defined, and keeps the high bits.
    // The same (x, y, range) always gives the same value in 0..range - 1, and range must be
    // positive.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h >> 16) % static_cast<unsigned>(range));
}

void Crate(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Sampling the noise at x / 2 stretches it horizontally. A 2-pixel seam every 32 rows
            // separates the boards.
            const int g = Grain(x / 2, y, 24);
            const bool seam = (y % 32) < 2;
            canvas.Set(x0 + x, y0 + y, seam ? Rgb(90, 55, 25) : Rgb(170 + g, 115 + g / 2, 55));
        }
    }
    for (int t = 0; t < 128; ++t) {  // the diagonal braces of a crate
        // Each brace row is 9 pixels centred on the diagonal, so it overhangs the 128-pixel region
        // by up to 4 pixels. On the material page the page edge clips the left overhang, and
        // Stone, painted after Crate, covers the right.
        canvas.Fill(x0 + t - 4, y0 + t, 9, 1, Rgb(120, 75, 35));
        canvas.Fill(x0 + 127 - t - 4, y0 + t, 9, 1, Rgb(120, 75, 35));
    }
    // The frame is painted after the braces so that it covers their ends.
    canvas.Frame(x0, y0, 128, 128, 10, Rgb(110, 70, 30));
    canvas.CornerMark(x0 + 10, y0 + 10, 14, kWhite);
}

void Stone(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int course = y / 32;
            // The courses are 32 rows tall. Odd courses shift the vertical joints by 32, so joints
            // every 64 pixels alternate from course to course.
            const bool joint = (y % 32) < 3 || ((x + (course % 2) * 32) % 64) < 3;
            const int g = Grain(x, y, 30);
            canvas.Set(x0 + x, y0 + y, joint ? Rgb(70, 70, 75) : Rgb(150 + g, 150 + g, 140 + g));
        }
    }
    canvas.CornerMark(x0 + 3, y0 + 3, 14, Rgb(200, 40, 40));
    canvas.Text("S", x0 + 64, y0 + 66, 5, Rgb(200, 40, 40), kBlack);
}

void Leaf(Canvas& canvas, int x0, int y0) {
    canvas.Fill(x0, y0, 128, 128, Rgb(20, 60, 25));
    for (int y = 0; y < 128; ++y) {
        // A leaf: widest in the middle, pointed at top and bottom.
        const int half = 56 - std::abs(y - 64) * 56 / 64;
        for (int x = 64 - half; x < 64 + half; ++x) {
            // The vein pattern is the midrib where |x - 64| < 2, plus side veins where y + |x -
            // 64| is within 2 of a multiple of 16, slanting away from the midrib.
            const bool vein = std::abs(x - 64) < 2 || (y + std::abs(x - 64)) % 16 < 2;
            canvas.Set(x0 + x, y0 + y, vein ? Rgb(170, 220, 120) : Rgb(60 + Grain(x, y, 40), 160, 50));
        }
    }
    canvas.CornerMark(x0, y0, 14, kWhite);
}

void Tyre(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int dx = x - 64;
            const int dy = y - 64;
            const int r2 = dx * dx + dy * dy;
            std::uint32_t colour = Rgb(30, 30, 30);
            // Later tests override earlier ones. A radius under 12 is red, 12 to 40 is hub grey,
            // and 40 or more is dark tyre with diagonal tread stripes.
            if (r2 < 40 * 40) {
                colour = Rgb(190, 190, 200);  // hub
            }
            if (r2 < 12 * 12) {
                colour = Rgb(200, 40, 40);
            }
            if (r2 >= 40 * 40 && (x + y) % 16 < 3) {
                colour = Rgb(60, 60, 60);  // tread
            }
            canvas.Set(x0 + x, y0 + y, colour);
        }
    }
    canvas.CornerMark(x0, y0, 14, kWhite);
}

// 128 x 64 pixels, for wall cells twice as wide as they are high.
void Brick(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int course = y / 16;
            // The courses are 16 rows tall and the bricks 32 wide. Every other course is offset by
            // 16, and the joints are 2 pixels thick.
            const bool joint = (y % 16) < 2 || ((x + (course % 2) * 16) % 32) < 2;
            // The second term is constant over one brick, so it tints whole bricks. The sum lies
            // in 0..56.
            const int g = Grain(x, y, 28) + Grain(x / 32 + course * 7, course, 30);
            canvas.Set(x0 + x, y0 + y, joint ? Rgb(185, 175, 160) : Rgb(140 + g, 70 + g / 2, 50 + g / 3));
        }
    }
}

// 128 x 64 pixels of square flagstones once stretched over a square.
void Flagstones(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Each 32 x 16 block gets its own value, and all 16 are distinct (a * 3 + b * 5 with a
            // and b in 0..3). Grain therefore tints each stone separately.
            const int stone = (x / 32) * 3 + (y / 16) * 5;
            const bool joint = (x % 32) < 2 || (y % 16) < 1;
            const int g = Grain(x, y, 16) + Grain(stone, stone, 40);
            canvas.Set(x0 + x, y0 + y, joint ? Rgb(70, 75, 70) : Rgb(120 + g, 125 + g, 115 + g));
        }
    }
}

void FloorTiles(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // 32-pixel tiles alternate dark and light by the parity of their grid position.
            // One-pixel joints run along each tile's top and left edges.
            const bool dark = ((x / 32) + (y / 32)) % 2 == 1;
            const bool joint = (x % 32) < 1 || (y % 32) < 1;
            const int g = Grain(x, y, 14);
            canvas.Set(x0 + x, y0 + y,
                       joint  ? Rgb(60, 55, 50)
                       : dark ? Rgb(90 + g, 95 + g, 105 + g)
                              : Rgb(200 + g, 195 + g, 180 + g));
        }
    }
}

void Planks(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Planks are 21 pixels wide, so the region holds six planks plus x 126..127, which
            // fall entirely in a gap. Each plank's end joint is staggered by plank * 37 rows.
            const int plank = x / 21;
            const bool gap = (x % 21) < 2 || ((y + plank * 37) % 128) < 2;
            // Sampling at y / 6 stretches the noise along each plank's length.
            const int g = Grain(x, y / 6 + plank * 11, 30);
            canvas.Set(x0 + x, y0 + y, gap ? Rgb(50, 30, 15) : Rgb(120 + g, 80 + g / 2, 45));
        }
    }
}

// Iron bars on a frame; the holes between them are transparent (alpha 0).
void Grille(Canvas& canvas, int x0, int y0) {
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool frame = x < 6 || x >= 122 || y < 6 || y >= 122;
            // Vertical bars are 5 wide every 24 pixels and horizontal bars 4 tall every 32 pixels.
            // Every other pixel is 0x00000000 (alpha 0), which Encode16BitPages stores with its
            // top bit clear.
            const bool bar = (x % 24) < 5 || (y % 32) < 4;
            const int g = Grain(x, y, 20);
            canvas.Set(x0 + x, y0 + y, frame || bar ? Rgb(60 + g, 62 + g, 70 + g) : 0x00000000u);
        }
    }
}

// These regions match the rectangles AddSampleRooms takes from page 3: brick (0,0)-(127,63),
// flagstones (0,64)-(127,127), tiles (128,0)-(255,127), planks (0,128)-(127,255) and grille
// (128,128)-(255,255).
Page RoomPage() {
    Page page;
    Canvas canvas(page);
    Brick(canvas, 0, 0);
    Flagstones(canvas, 0, 64);
    FloorTiles(canvas, 128, 0);
    Planks(canvas, 0, 128);
    Grille(canvas, 128, 128);
    return page;
}

Page MaterialPage() {
    Page page;
    Canvas canvas(page);
    Crate(canvas, 0, 0);
    Stone(canvas, 128, 0);
    Leaf(canvas, 0, 128);
    Tyre(canvas, 128, 128);
    return page;
}

}  // namespace

// The vector index is the page number, and AddSampleRooms addresses the room page as page 3.
std::vector<Page> DrawSamplePages() {
    return {LetterPage(), CheckerPage(), MaterialPage(), RoomPage()};
}

// Each pixel is written low byte first. Opaque red 0xFFFF0000 becomes 00 00 FF FF.
std::vector<std::uint8_t> Encode32BitPages(const std::vector<Page>& pages) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pages.size() * kPageSize * kPageSize * 4);
    for (const Page& page : pages) {
        for (std::uint32_t argb : page.pixels) {
            bytes.push_back(static_cast<std::uint8_t>(argb));
            bytes.push_back(static_cast<std::uint8_t>(argb >> 8));
            bytes.push_back(static_cast<std::uint8_t>(argb >> 16));
            bytes.push_back(static_cast<std::uint8_t>(argb >> 24));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> Encode16BitPages(const std::vector<Page>& pages) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pages.size() * kPageSize * kPageSize * 2);
    for (const Page& page : pages) {
        for (std::uint32_t argb : page.pixels) {
            const std::uint32_t r = (argb >> 16) & 0xFF;
            const std::uint32_t g = (argb >> 8) & 0xFF;
            const std::uint32_t b = argb & 0xFF;
            // The top bit is the pixel's alpha: set where it is opaque.
            const std::uint32_t a = (argb >> 31) & 1;
            // Each channel keeps its top five bits. Opaque red gives a = 1 and r = 31, so 0x8000 |
            // 31 << 10 = 0xFC00, stored as 00 FC.
            const auto word = static_cast<std::uint16_t>(a << 15 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            bytes.push_back(static_cast<std::uint8_t>(word));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }
    return bytes;
}
