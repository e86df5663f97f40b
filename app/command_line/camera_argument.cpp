#include "app/command_line/camera_argument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

bool ParseOne(const std::string& field, std::int32_t* value) {
    // from_chars takes no leading '+' nor whitespace; both are refused.
    const char* first = field.data();
    const char* last = field.data() + field.size();
    double number = 0;
    const auto [end, status] = std::from_chars(first, last, number);
    if (status != std::errc() || end != last || field.empty() || !std::isfinite(number)) {
        return false;
    }
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    const double whole = std::trunc(number);
    if (whole < kLowest || whole > kHighest) {
        return false;
    }
    // As the window draws: the value held as a 32-bit float, truncated,
    // and kept within the 32-bit range where the float rounded past it
    // (every value from 2147483584 up rounds to 2^31).
    const double truncated = std::trunc(static_cast<double>(static_cast<float>(number)));
    *value = static_cast<std::int32_t>(std::clamp(truncated, kLowest, kHighest));
    return true;
}

}  // namespace

std::optional<CameraValues> ParseCameraArgument(const std::string& text, std::string* error) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() != 5) {
        *error = "--camera needs five values rotY,rotX,zoom,panX,panY, got \"" + text + "\"";
        return std::nullopt;
    }
    static const char* const kNames[] = {"rotY", "rotX", "zoom", "panX", "panY"};
    std::int32_t values[5] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!ParseOne(fields[i], &values[i])) {
            *error = std::string("--camera value ") + kNames[i] + " \"" + fields[i] +
                     "\" is not a finite number within the signed 32-bit range";
            return std::nullopt;
        }
    }
    CameraValues camera;
    camera.rotY = values[0];
    camera.rotX = values[1];
    camera.zoom = values[2];
    camera.panX = values[3];
    camera.panY = values[4];
    return camera;
}
