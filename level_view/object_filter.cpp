/*
 * Lowercases the row and the filter, then requires every whitespace-separated word of the filter
 * to appear somewhere in the row.
 */
#include "object_filter.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace level_view {

namespace {

std::string Lower(std::string text) {
    // The unsigned char cast keeps bytes above 127 within tolower's allowed range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool MatchesFilter(const std::string& row, const std::string& filter) {
    const std::string haystack = Lower(row);
    std::istringstream words(Lower(filter));
    std::string word;
    // Any whitespace separates words. A blank filter yields no words, so the loop is skipped and
    // every row matches.
    while (words >> word) {
        if (haystack.find(word) == std::string::npos) return false;
    }
    return true;
}

}  // namespace level_view
