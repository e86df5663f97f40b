// Numbers as the program's texts show them: hexadecimal words, whole
// numbers, short decimals.
#pragma once

#include <cstdint>
#include <string>

namespace base {

// "0x" and `digits` upper-case hexadecimal digits at the least ("0x00FF").
std::string Hex(std::uint32_t value, int digits = 4);
// The digits alone ("00FF").
std::string HexDigits(std::uint32_t value, int digits = 4);

// Rounded to a whole number ("1024", "-3").
std::string WholeNumber(double value);

// To a hundredth, without trailing zeros ("1024", "-512.5", "0.25").
std::string ShortNumber(double value);

// As few digits as show the value to six significant ones ("0.5", "1e+06").
std::string CompactNumber(double value);

}  // namespace base
