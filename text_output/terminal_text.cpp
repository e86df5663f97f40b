/*
 * Walks the text one UTF-8 sequence at a time. It copies printable sequences and replaces control
 * characters and invalid bytes with uppercase \xHH escapes.
 */
#include "text_output/terminal_text.h"

#include <cstdio>

#include "text_output/utf8_sequence.h"

namespace text_output {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

}  // namespace

std::string TerminalText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8SequenceLength(text, i, &code);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (length == 0 || control) {
            // An invalid byte advances by one, so the next byte is tried again as a sequence
            // start. A valid control sequence such as U+0085, which is two bytes, gives two
            // escapes.
            const std::size_t bytes = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < bytes; ++k) AppendEscaped(out, static_cast<unsigned char>(text[i + k]));
            i += bytes;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace text_output
