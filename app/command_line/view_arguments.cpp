#include "app/command_line/view_arguments.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A finite number in plain decimal; from_chars takes no leading '+' nor
// whitespace, and neither is accepted.
bool ParseNumber(const std::string& field, double* value) {
    const char* last = field.data() + field.size();
    const auto [end, status] = std::from_chars(field.data(), last, *value);
    return !field.empty() && status == std::errc() && end == last && std::isfinite(*value);
}

bool ParseSide(const std::string& field, int* value) {
    const char* last = field.data() + field.size();
    const auto [end, status] = std::from_chars(field.data(), last, *value);
    return !field.empty() && status == std::errc() && end == last && *value >= 1 && *value <= kLargestViewSide;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

}  // namespace

std::optional<ViewSize> ParseViewSize(const std::string& text, std::string* error) {
    const std::vector<std::string> fields = Split(text, 'x');
    ViewSize size;
    if (fields.size() != 2 || !ParseSide(fields[0], &size.width) || !ParseSide(fields[1], &size.height)) {
        *error = "--size needs WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(kLargestViewSide) +
                 ", got \"" + text + "\"";
        return std::nullopt;
    }
    return size;
}

std::optional<std::array<float, 3>> ParseViewPoint(const char* option, const std::string& text, std::string* error) {
    const std::vector<std::string> fields = Split(text, ',');
    std::array<float, 3> point{};
    bool good = fields.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) {
        double value = 0;
        good = ParseNumber(fields[i], &value) && std::isfinite(static_cast<float>(value));
        point[i] = static_cast<float>(value);
    }
    if (!good) {
        *error = std::string(option) + " needs three finite numbers X,Y,Z in file units, got \"" + text + "\"";
        return std::nullopt;
    }
    return point;
}

std::optional<float> ParseFieldOfView(const std::string& text, std::string* error) {
    double degrees = 0;
    if (!ParseNumber(text, &degrees) || degrees <= 0 || degrees >= 180) {
        *error = "--fov needs a number of degrees above 0 and below 180, got \"" + text + "\"";
        return std::nullopt;
    }
    return static_cast<float>(degrees);
}
