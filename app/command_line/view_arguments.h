// The values of the picture's options of --view and --pick: its size "WxH",
// a point "X,Y,Z" in file units for --eye and --target, the field of view in
// degrees; and the pixel "X,Y" of the picture that --pick asks about.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "world_render/view_camera.h"

namespace command_line {

inline constexpr int kLargestViewSide = 16384;

struct ViewSize {
    int width = 1024;
    int height = 768;
};

// A camera placed by --eye and --target, checked: `camera` looks from
// `eye` at `target` with the picture's field of view.
struct ViewPlacement {
    std::array<float, 3> eye{};
    std::array<float, 3> target{};
    world_render::ViewCamera camera;
};

// A pixel of the picture, (0, 0) at the top left.
struct PickPixel {
    int x = 0;
    int y = 0;
};

// Each empty with the reason in `error` when the text does not hold what
// the option takes: a size of two whole numbers from 1 to kLargestViewSide,
// three numbers finite as 32-bit floats, a field of view above 0 and below
// 180 that stays a drawable angle in 32-bit floats, a pixel inside a
// picture of `size`.
std::optional<ViewSize> ParseViewSize(const std::string& text, std::string* error);
std::optional<std::array<float, 3>> ParseViewPoint(const char* option, const std::string& text, std::string* error);
std::optional<float> ParseFieldOfView(const std::string& text, std::string* error);
std::optional<PickPixel> ParsePickPixel(const std::string& text, const ViewSize& size, std::string* error);

}  // namespace command_line
