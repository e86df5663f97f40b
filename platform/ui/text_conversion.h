// Text/number conversions of the form library, using the process-wide
// number format (number_format.h), never the C library's locale.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// Raised when a text is not a number of the requested kind.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accepts optional surrounding blanks, a sign, digits with at most one
// decimal separator, and an exponent ("1.5e3"). Anything else, an empty
// text, or a value out of the double range raises ConvertError with
// "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text);

std::string IntToStr(long long value);

}  // namespace ui
