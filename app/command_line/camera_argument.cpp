#include "app/command_line/camera_argument.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

bool ParseOne(const std::string& field, std::int32_t* value) {
    // from_chars takes no leading '+' nor whitespace; both are refused.
    const char* first = field.data();
    const char* last = field.data() + field.size();
    double number = 0;
    const auto [end, status] = std::from_chars(first, last, number);
    if (status != std::errc() || end != last || field.empty()) {
        return false;
    }
    const float stored = static_cast<float>(number);
    if (!std::isfinite(stored)) {
        return false;
    }
    const float truncated = std::trunc(stored);
    if (truncated < -2147483648.0f || truncated >= 2147483648.0f) {
        return false;
    }
    *value = static_cast<std::int32_t>(truncated);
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
