#include "text_width.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace level_view {

namespace {

// Proportional letters differ in width by a few times at most, so among
// texts of many lengths the widest is one of the longest few.
constexpr std::size_t kMostMeasured = 32;

}  // namespace

namespace {

std::pair<int, int> Measure(const std::string& text, Fl_Font font, Fl_Fontsize size) {
    fl_open_display();
    fl_font(font, size);
    int width = 0, height = 0;
    fl_measure(text.c_str(), width, height, 0);
    return {width, height};
}

}  // namespace

int TextWidth(const std::string& text, Fl_Font font, Fl_Fontsize size) {
    return Measure(text, font, size).first;
}

int TextHeight(const std::string& text, Fl_Font font, Fl_Fontsize size) {
    return Measure(text, font, size).second;
}

int WidestTextWidth(const std::vector<const std::string*>& texts, Fl_Font font, Fl_Fontsize size) {
    std::vector<const std::string*> longest = texts;
    const std::size_t measured = std::min(kMostMeasured, longest.size());
    std::partial_sort(longest.begin(), longest.begin() + static_cast<std::ptrdiff_t>(measured), longest.end(),
                      [](const std::string* a, const std::string* b) { return a->size() > b->size(); });
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i) widest = std::max(widest, TextWidth(*longest[i], font, size));
    return widest;
}

}  // namespace level_view
