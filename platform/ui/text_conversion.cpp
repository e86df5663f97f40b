/*
 * StrToFloat trims blanks and checks the grammar by hand while copying the text into C form, and
 * every rejection goes through NotAFloat. std::from_chars then makes the value without consulting
 * any locale.
 */
#include "ui/text_conversion.h"

#include <charconv>
#include <system_error>

#include "ui/number_format.h"

namespace ui {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void NotAFloat(const std::string& text) {
    throw ConvertError("'" + text + "' is not a valid floating point value");
}

}  // namespace

double StrToFloat(const std::string& text) {
    const char decimal = FormatSettings().DecimalSeparator;
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;

    // Rewrite into the C form ('.' decimal point) while checking the
    // grammar, so that no locale or foreign separator can slip through.
    std::string plain;
    size_t i = begin;
    // A '+' is dropped because from_chars does not take a leading plus; only '-' is copied.
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass but a lone "."
    // or "-" fails.
    int mantissaDigits = 0;
    while (i < end && IsDigit(text[i])) plain += text[i++], ++mantissaDigits;
    // Only the configured separator is taken: with ',' set, "1,5" becomes "1.5", while "1.5" stops
    // at '.' and fails the i != end check.
    if (i < end && text[i] == decimal) {
        plain += '.';
        ++i;
        while (i < end && IsDigit(text[i])) plain += text[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) NotAFloat(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        int exponentDigits = 0;
        while (i < end && IsDigit(text[i])) plain += text[i++], ++exponentDigits;
        if (exponentDigits == 0) NotAFloat(text);
    }
    if (i != end) NotAFloat(text);

    double value = 0.0;
    // An out-of-range value such as "1e999" comes back as result_out_of_range and is rejected too.
    const auto [last, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || last != plain.data() + plain.size()) NotAFloat(text);
    return value;
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

}  // namespace ui
