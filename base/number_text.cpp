/*
 * Formats numbers for display text through snprintf into fixed buffers.
 */
#include "number_text.h"

#include <cstdio>

namespace base {

std::string Hex(std::uint32_t value, int digits) {
    return "0x" + HexDigits(value, digits);
}

std::string HexDigits(std::uint32_t value, int digits) {
    char text[16];
    // For example, Hex(255, 4) gives "0x00FF"; a 32-bit value needs at most 8 digits.
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

std::string WholeNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string ShortNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number = text;
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
    // A value such as -0.001 prints as "-0.00", trims to "-0", and is shown as "0".
    return number == "-0" ? "0" : number;
}

std::string CompactNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace base
