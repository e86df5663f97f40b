/*
 * Splits a command-line text at a separator and reads each piece as a number of the form asked.
 * The piece's text is kept beside its value, so a caller can name the piece that holds no number.
 */
#include "app/command_line/number_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace command_line {

namespace {

// from_chars takes no leading '+' nor whitespace: neither is accepted.
std::optional<double> ParseField(const std::string& field, NumberForm form) {
    const char* last = field.data() + field.size();
    if (field.empty()) return std::nullopt;
    // A whole number is read as a 64-bit integer, so "1.5" or a value that overflows 64 bits gives
    // no number. Only then is it widened to double.
    if (form == NumberForm::Whole) {
        std::int64_t whole = 0;
        const auto [end, status] = std::from_chars(field.data(), last, whole);
        if (status != std::errc() || end != last) return std::nullopt;
        return static_cast<double>(whole);
    }
    double number = 0;
    const auto [end, status] = std::from_chars(field.data(), last, number);
    // from_chars reads a decimal without '+' or leading whitespace, and anything left unread after
    // the number refuses the field.
    if (status != std::errc() || end != last || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::vector<NumberField> ParseNumberFields(const std::string& text, char separator, NumberForm form) {
    std::vector<NumberField> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        NumberField field;
        // A separator at either end, or two in a row, gives an empty field. ",5" splits into ""
        // and "5", and "" gives one empty field.
        field.text = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        field.value = ParseField(field.text, form);
        fields.push_back(std::move(field));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

}  // namespace command_line
