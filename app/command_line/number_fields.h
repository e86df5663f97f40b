// Number fields of the command line: "rotY,rotX,zoom,panX,panY",
// "X,Y,Z", "WxH". One parser splits and reads them all alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace command_line {

enum class NumberForm {
    Decimal,  // a finite number in plain decimal, e.g. -2.5 or 3e3
    Whole,    // an optional '-' and digits only, within 64 bits
};

struct NumberField {
    std::string text;
    std::optional<double> value;  // none: the field is no number of the form
};

// The fields of `text` split at every `separator` (one more than there are
// separators), each with its number when it holds one. An empty field, a
// leading '+' or whitespace make no number.
std::vector<NumberField> ParseNumberFields(const std::string& text, char separator, NumberForm form);

}  // namespace command_line
