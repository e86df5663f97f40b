// UTF-8 sequences in texts that may hold any bytes (file names, texts read
// from a level).
#pragma once

#include <cstddef>
#include <string>

namespace text_output {

// Length of the valid UTF-8 sequence starting at text[i] (1 for ASCII), or
// 0 when the bytes there are not one; `code` receives the code point.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i, char32_t* code = nullptr);

}  // namespace text_output
