/*
 * Keeps problems as entries: a message stands alone, while a grouped kind is kept once with a
 * count and its first case. Known finds the grouped entry of the same kind by key address or text;
 * Append uses it to merge counts, and AppendUnlisted to skip kinds already held. Lines turns the
 * entries into text, and Count sums them.
 */
#include "problem_list.h"

ProblemList& ProblemList::Discarded() {
    static ProblemList discarded(false);
    return discarded;
}

std::vector<std::string> ProblemList::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (!entry.grouped) {
            lines.push_back(entry.text);  // a message stands as it was given
        } else if (entry.count == 1) {
            lines.push_back(entry.text + " (" + entry.firstCase + ")");
        } else {
            // A kind counted 3 times reads as its text followed by "(3 times; first: " and the
            // first case.
            lines.push_back(entry.text + " (" + std::to_string(entry.count) + " times; first: " + entry.firstCase +
                            ")");
        }
    }
    return lines;
}

ProblemList::Entry* ProblemList::Known(const Entry& entry) {
    if (!entry.grouped) return nullptr;
    for (Entry& mine : entries) {
        if (mine.grouped && (mine.key == entry.key || mine.text == entry.text)) return &mine;
    }
    return nullptr;
}

void ProblemList::Append(const ProblemList& later) {
    if (!keeps) return;
    if (&later == this) {
        // Pushing into the same vector that the loop iterates would invalidate the loop, so a copy
        // is appended instead.
        const ProblemList copy = later;
        Append(copy);
        return;
    }
    for (const Entry& entry : later.entries) {
        if (Entry* known = Known(entry)) {
            known->count += entry.count;
        } else {
            entries.push_back(entry);
        }
    }
}

void ProblemList::AppendUnlisted(const ProblemList& later) {
    if (!keeps || &later == this) return;
    for (const Entry& entry : later.entries) {
        if (Known(entry) == nullptr) entries.push_back(entry);
    }
}

std::size_t ProblemList::Count(std::string_view kind) const {
    std::size_t count = 0;
    for (const Entry& entry : entries)
        if (entry.text == kind) count += entry.count;
    return count;
}
