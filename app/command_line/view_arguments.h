// The values of --view's options: what it draws, the picture's size "WxH", a point
// "X,Y,Z" in file units for --eye and --target, and the field of view in
// degrees; and the pixel "X,Y" of the same picture that --pick asks about.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace command_line {

inline constexpr int kLargestViewSide = 16384;

struct ViewSize {
    int width = 1024;
    int height = 768;
};

struct ViewPlacement {
    std::array<float, 3> eye{};
    std::array<float, 3> target{};
};

struct ViewOptions {
    // False: one object alone (CommandLine's objectKind and objectIndex),
    // a moveable posed at `tick` of its animation `animation`.
    bool wholeLevel = true;
    std::int64_t animation = 0;
    std::int64_t tick = 0;
    ViewSize size;
    std::optional<ViewPlacement> placement;  // none: the whole level framed
    float fovDegrees = 60.0f;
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
