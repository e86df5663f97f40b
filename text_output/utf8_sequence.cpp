/*
 * Decodes one UTF-8 sequence and accepts only the shortest form, code points up to U+10FFFF, and
 * no surrogates.
 */
#include "text_output/utf8_sequence.h"

#include <cstdint>

namespace text_output {

std::size_t Utf8SequenceLength(const std::string& text, std::size_t i, char32_t* code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        if (code) *code = lead;
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t value = 0;
    // Leads 0xC0 and 0xC1 fall to the else branch, since they could only start overlong two-byte
    // forms. Leads 0xF5 and above would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // The minimum rejects overlong forms. For example, E0 80 80 decodes to 0, which is below
    // 0x800.
    if (value < minimum || value > 0x10FFFF || surrogate) return 0;
    if (code) *code = value;
    return length;
}

}  // namespace text_output
