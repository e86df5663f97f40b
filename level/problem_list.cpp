#include "problem_list.h"

std::vector<std::string> ProblemList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (!entry.grouped) {
            lines.push_back(entry.text);  // a message stands as it was given
        } else if (entry.count == 1) {
            lines.push_back(entry.text + " (" + entry.firstCase + ")");
        } else {
            lines.push_back(entry.text + " (" + std::to_string(entry.count) + " times; first: " + entry.firstCase +
                            ")");
        }
    }
    return lines;
}

void ProblemList::Append(const ProblemList& later) {
    if (&later == this) {
        const ProblemList copy = later;
        Append(copy);
        return;
    }
    for (const Entry& entry : later.entries) {
        Entry* known = nullptr;
        if (entry.grouped) {
            for (Entry& mine : entries) {
                if (mine.grouped && (mine.key == entry.key || mine.text == entry.text)) {
                    known = &mine;
                    break;
                }
            }
        }
        if (known != nullptr) {
            known->count += entry.count;
        } else {
            entries.push_back(entry);
        }
    }
}

std::size_t ProblemList::Count(std::string_view kind) const {
    std::size_t count = 0;
    for (const Entry& entry : entries)
        if (entry.text == kind) count += entry.count;
    return count;
}
