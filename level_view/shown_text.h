// Text from a file as the window shows it. The toolkit sends a cell, a
// label or a line to the X server in one request, and a request past the
// server's limit ends the program (a cell of 20,000 actions did); long
// before that, a text too wide for its place is drawn blank. Every text
// that holds what a file says goes through these bounds on its way to
// the toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace level_view {

// A cell, a label, a status line or a line of details: at most this many
// bytes, far wider than any panel, far below what the server takes.
inline constexpr std::size_t kMostShownBytes = 1000;
// Items of one list in a text ("item 3, item 4, ... and 19,990 more").
inline constexpr std::size_t kMostShownItems = 40;

// `text` cut to at most `mostBytes` bytes at a character's boundary, with
// an ellipsis where it was cut; as it is when it fits.
std::string ShownText(std::string_view text, std::size_t mostBytes = kMostShownBytes);

// A count with its thousands grouped ("19,990").
std::string GroupedCount(std::uint64_t count);

// Items joined by a separator, as many as the bounds take, then
// "... and N more" for the rest. A caller with many items asks Full()
// and counts the rest with Skip() without making their text.
class ShownList {
public:
    explicit ShownList(std::string separator = ", ", std::size_t mostItems = kMostShownItems,
                       std::size_t mostBytes = kMostShownBytes);

    // Whether an item added now would only be counted.
    bool Full() const { return left_ > 0 || shown_ >= mostItems_; }
    void Add(std::string_view item);
    void Skip(std::uint64_t items) { left_ += items; }
    bool Empty() const { return shown_ == 0 && left_ == 0; }
    std::string Text() const;

private:
    std::string separator_;
    std::size_t mostItems_, mostBytes_;
    std::string text_;
    std::size_t shown_ = 0;
    std::uint64_t left_ = 0;
};

}  // namespace level_view
