/*
 * Shortens text for display. It cuts strings to a byte bound at a UTF-8 character boundary and
 * adds an ellipsis, groups counts with commas, and joins list items until an item or byte bound is
 * reached, after which further items are only counted.
 */
#include "shown_text.h"

namespace level_view {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// The largest length <= `most` that does not end inside a UTF-8 sequence.
std::size_t CharacterBoundary(std::string_view text, std::size_t most) {
    // Backs up over continuation bytes (top bits 10) so the cut falls before a character's lead
    // byte. ShownText only passes a `most` below text.size(), so text[end] stays in range.
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t mostBytes) {
    if (text.size() <= mostBytes) return std::string(text);
    // The ellipsis takes three bytes in UTF-8, so a bound of 10 leaves at most 7 bytes of text.
    const std::size_t room = mostBytes > kEllipsis.size() ? mostBytes - kEllipsis.size() : 0;
    std::string shown(text.substr(0, CharacterBoundary(text, room)));
    shown += kEllipsis;
    return shown;
}

std::string GroupedCount(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit with a multiple of three digits after it, so 1234567
        // becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

ShownList::ShownList(std::string separator, std::size_t mostItems, std::size_t mostBytes)
    : separator_(std::move(separator)), mostItems_(mostItems), mostBytes_(mostBytes) {}

void ShownList::Add(std::string_view item) {
    const std::size_t added = (shown_ > 0 ? separator_.size() : 0) + item.size();
    // A later item that would push the text past mostBytes_ is counted in left_ instead; the first
    // item is never refused for its length.
    if (Full() || (shown_ > 0 && text_.size() + added > mostBytes_)) {
        ++left_;
        return;
    }
    if (shown_ > 0) text_ += separator_;
    // A first item longer than the whole bound is shown cut, never dropped.
    text_ += shown_ == 0 ? ShownText(item, mostBytes_) : std::string(item);
    ++shown_;
}

std::string ShownList::Text() const {
    if (left_ == 0) return text_;
    // For example, "a, b… and 1,234 more", or just "… and 3 more" when nothing was shown.
    const std::string more = "\u2026 and " + GroupedCount(left_) + " more";
    return shown_ == 0 ? more : text_ + separator_ + more;
}

}  // namespace level_view
