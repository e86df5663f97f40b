#include "app/command_line/camera_argument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/command_line/number_fields.h"

namespace command_line {

namespace {

// A finite number within the signed 32-bit range, as the window draws it:
// held as a 32-bit float, truncated, and kept within the 32-bit range
// where the float rounded past it (every value from 2147483584 up rounds
// to 2^31).
bool CameraValue(const NumberField& field, std::int32_t* value) {
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (!field.value) return false;
    const double whole = std::trunc(*field.value);
    if (whole < kLowest || whole > kHighest) return false;
    const double truncated = std::trunc(static_cast<double>(static_cast<float>(*field.value)));
    *value = static_cast<std::int32_t>(std::clamp(truncated, kLowest, kHighest));
    return true;
}

}  // namespace

std::optional<CameraValues> ParseCameraArgument(const std::string& text, std::string* error) {
    const std::vector<NumberField> fields = ParseNumberFields(text, ',', NumberForm::Decimal);
    if (fields.size() != 5) {
        *error = "--camera needs five values rotY,rotX,zoom,panX,panY, got \"" + text + "\"";
        return std::nullopt;
    }
    static const char* const kNames[] = {"rotY", "rotX", "zoom", "panX", "panY"};
    std::int32_t values[5] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!CameraValue(fields[i], &values[i])) {
            *error = std::string("--camera value ") + kNames[i] + " \"" + fields[i].text +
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

}  // namespace command_line
