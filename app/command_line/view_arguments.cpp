/*
 * Parses the text of --size, --eye and --target, --fov and --at into checked values. Each goes
 * through ParseNumberFields and, when refused, returns empty with a message in `error` that quotes
 * the text. The checks run in the number types the values are used in: sides and pixels as whole
 * numbers within their limits, points and the field of view as 32-bit floats.
 */
#include "app/command_line/view_arguments.h"

#include <cmath>
#include <vector>

#include "app/command_line/number_fields.h"
#include "base/angles.h"

namespace command_line {

std::optional<ViewSize> ParseViewSize(const std::string& text, std::string* error) {
    // Exactly two fields in range pass. "1024x768" passes, "1024" and "1x2x3" fail on the count,
    // and "0x768" fails on the range.
    const std::vector<NumberField> fields = ParseNumberFields(text, 'x', NumberForm::Whole);
    const auto side = [](const NumberField& field) {
        return field.value && *field.value >= 1 && *field.value <= kLargestViewSide;
    };
    if (fields.size() != 2 || !side(fields[0]) || !side(fields[1])) {
        *error = "--size needs WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(kLargestViewSide) +
                 ", got \"" + text + "\"";
        return std::nullopt;
    }
    return ViewSize{static_cast<int>(*fields[0].value), static_cast<int>(*fields[1].value)};
}

std::optional<std::array<float, 3>> ParseViewPoint(const char* option, const std::string& text, std::string* error) {
    const std::vector<NumberField> fields = ParseNumberFields(text, ',', NumberForm::Decimal);
    std::array<float, 3> point{};
    bool good = fields.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
        // Finiteness is tested after narrowing to float. 1e39 is finite as a double but becomes
        // infinity as a float, so it is refused.
        good = fields[i].value && std::isfinite(static_cast<float>(*fields[i].value));
        if (good) point[i] = static_cast<float>(*fields[i].value);
    }
    if (!good) {
        *error = std::string(option) + " needs three finite numbers X,Y,Z in file units, got \"" + text + "\"";
        return std::nullopt;
    }
    return point;
}

std::optional<float> ParseFieldOfView(const std::string& text, std::string* error) {
    const std::vector<NumberField> fields = ParseNumberFields(text, ',', NumberForm::Decimal);
    // Checked as the picture is drawn, in 32-bit floats: a number that
    // becomes 0 or 180 there (1e-45, 179.9999999), or an angle so narrow
    // that the projection's scale overflows, draws nothing.
    const bool number = fields.size() == 1 && fields[0].value;
    // A text that is not one number gets 0 degrees, so the arithmetic below still runs and the
    // number test then refuses it.
    const float degrees = number ? static_cast<float>(*fields[0].value) : 0.0f;
    const float radians = base::DegreesToRadians(degrees);
    // For 60 degrees, the half angle is about 0.5236 radians, its tangent about 0.577, and the
    // scale about 1.732.
    const float scale = 1.0f / std::tan(radians * 0.5f);
    // The range is written as a negated comparison so that NaN, for which every comparison is
    // false, is refused too.
    if (!number || !(degrees > 0.0f && degrees < 180.0f) || !std::isnormal(radians) || !std::isfinite(scale) ||
        !(scale > 0.0f)) {
        *error =
            "--fov needs a number of degrees above 0 and below 180, neither so small nor so near 180 that a "
            "32-bit float loses it, got \"" +
            text + "\"";
        return std::nullopt;
    }
    return degrees;
}

std::optional<PickPixel> ParsePickPixel(const std::string& text, const ViewSize& size, std::string* error) {
    const std::vector<NumberField> fields = ParseNumberFields(text, ',', NumberForm::Whole);
    const auto within = [](const NumberField& field, int side) {
        return field.value && *field.value >= 0 && *field.value < side;
    };
    // Pixels are bounded by the picture's size. For a 1024 x 768 picture, x runs from 0 to 1023
    // and y from 0 to 767, so "1024,0" is refused.
    if (fields.size() != 2 || !within(fields[0], size.width) || !within(fields[1], size.height)) {
        *error = "--at needs a pixel X,Y of the " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                 " picture, whole numbers from 0,0 at the top left to " + std::to_string(size.width - 1) + "," +
                 std::to_string(size.height - 1) + ", got \"" + text + "\"";
        return std::nullopt;
    }
    return PickPixel{static_cast<int>(*fields[0].value), static_cast<int>(*fields[1].value)};
}

}  // namespace command_line
