/*
 * Turns the grouped problem kinds into report lines and finds a kind's count by its text.
 */
#include "model_problems.h"

std::vector<std::string> ModelProblems::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(kinds.size());
    for (const Kind& kind : kinds) {
        std::string line = kind.text;
        // A single case shows its details alone; more show the count, so 3 cases read "(3 times;
        // first: ...)".
        if (kind.count == 1) {
            line += " (" + kind.firstCase + ")";
        } else {
            line += " (" + std::to_string(kind.count) + " times; first: " + kind.firstCase + ")";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::size_t ModelProblems::Count(std::string_view kind) const {
    for (const Kind& known : kinds)
        if (known.text == kind) return known.count;
    return 0;
}
