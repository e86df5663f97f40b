/*
 * Wraps message text to kMessageColumns characters per line, counting UTF-8 sequences rather than
 * bytes. Each line between '\n' characters is split at single spaces into words. A word longer
 * than kLongestMessageWord keeps only its ends around an ellipsis. Words are then laid out
 * greedily, and a word too long for the room left is broken, at a '/' when one falls in the second
 * half of that room.
 */
#include "ui/message_text.h"

#include <vector>

namespace ui {
namespace {

// The text cut into characters: a UTF-8 sequence, or one stray byte.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Continuation bytes (10xxxxxx) join the byte before them, up to four bytes per character;
        // a stray continuation byte starts a character of its own.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80 &&
               length < 4) {
            ++length;
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string Joined(const std::vector<std::string>& characters, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += characters[i];
    return text;
}

// A word of at most kLongestMessageWord characters, shortened in the middle.
std::vector<std::string> Shortened(std::vector<std::string> word) {
    if (word.size() <= kLongestMessageWord) return word;
    // For instance, a limit of 9 keeps the first 4 characters, an ellipsis and the last 4, making
    // 9 in all.
    const std::size_t head = kLongestMessageWord / 2;
    const std::size_t tail = kLongestMessageWord - head - 1;
    std::vector<std::string> shortened(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(head));
    shortened.push_back("\xE2\x80\xA6");  // …
    shortened.insert(shortened.end(), word.end() - static_cast<std::ptrdiff_t>(tail), word.end());
    return shortened;
}

// One line of the text (no '\n'), wrapped.
void AppendWrapped(const std::string& line, std::string& out) {
    std::vector<std::vector<std::string>> words;
    std::vector<std::string> word;
    for (std::string& character : Characters(line)) {
        if (character == " ") {
            // Each space ends a word, so two spaces in a row make an empty word, which is laid out
            // as one extra space.
            words.push_back(Shortened(std::move(word)));
            word.clear();
        } else {
            word.push_back(std::move(character));
        }
    }
    words.push_back(Shortened(std::move(word)));

    std::size_t column = 0;
    bool lineStarted = false;
    const auto newLine = [&] {
        out += '\n';
        column = 0;
        lineStarted = false;
    };
    for (const std::vector<std::string>& w : words) {
        if (lineStarted && column + 1 + w.size() > kMessageColumns) newLine();
        if (lineStarted) {
            out += ' ';
            ++column;
        }
        lineStarted = true;
        std::size_t from = 0;
        while (w.size() - from > kMessageColumns - column) {
            // Break after the last '/' in the second half of the room left.
            std::size_t to = from + (kMessageColumns - column);
            // With 20 columns left, the search looks back only to position 10, so a '/' near the
            // start of the room does not leave a very short piece.
            for (std::size_t k = to; k > from + (kMessageColumns - column) / 2; --k) {
                if (w[k - 1] == "/") {
                    to = k;
                    break;
                }
            }
            out += Joined(w, from, to);
            from = to;
            newLine();
            lineStarted = true;
        }
        out += Joined(w, from, w.size());
        column += w.size() - from;
    }
}

}  // namespace

std::string FitMessageText(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        AppendWrapped(text.substr(start, end == std::string::npos ? std::string::npos : end - start), out);
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

}  // namespace ui
