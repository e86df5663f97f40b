/*
 * Collects the comparison's changes into one LevelComparison. Hold sets each kind's entry totals,
 * Add counts a change under its kind and hands back a Change for the caller to fill, and Finish
 * sorts and moves the result out, so it comes last. FieldDiffs gathers a change's field names and
 * words, which Into moves into a Change.
 */
#include "comparison/change_list.h"

#include <algorithm>
#include <cstdio>

namespace comparison {

void ChangeList::Hold(ChangeKind kind, std::size_t inA, std::size_t inB) {
    KindCounts& counts = result_.counts[static_cast<std::size_t>(kind)];
    counts.inA = inA;
    counts.inB = inB;
}

Change& ChangeList::Add(ChangeKind kind, ChangeType change, EntryIndex a, EntryIndex b) {
    KindCounts& counts = result_.counts[static_cast<std::size_t>(kind)];
    switch (change) {
        case ChangeType::Added:
            ++counts.added;
            break;
        case ChangeType::Removed:
            ++counts.removed;
            break;
        case ChangeType::Moved:
            ++counts.moved;
            break;
        case ChangeType::Changed:
            ++counts.changed;
            break;
    }
    // Past kMostListed changes of one kind, a change is only tallied; the caller gets the scratch
    // unlisted_ member, reset each time, so its writes are dropped. The 65,537th change of a kind
    // is the first unlisted.
    if (counts.Changes() > kMostListed) {
        ++result_.unlisted;
        unlisted_ = Change{};
        return unlisted_;
    }
    // The returned reference holds only until the next Add, whose emplace_back may move the
    // vector's elements.
    Change& added = result_.changes.emplace_back();
    added.kind = kind;
    added.change = change;
    added.a = a;
    added.b = b;
    return added;
}

LevelComparison ChangeList::Finish() {
    // By kind, then by the index in the first level (in the second for an
    // added entry), an entry removed before one added at the same index.
    std::stable_sort(result_.changes.begin(), result_.changes.end(), [](const Change& x, const Change& y) {
        if (x.kind != y.kind) return x.kind < y.kind;
        const EntryIndex& xAt = x.a.Present() ? x.a : x.b;
        const EntryIndex& yAt = y.a.Present() ? y.a : y.b;
        if (xAt != yAt) return xAt < yAt;
        // At equal positions within a kind, an entry present in the first level sorts before an
        // added one; stable_sort keeps the order of Add among the rest.
        return x.a.Present() && !y.a.Present();
    });
    return std::move(result_);
}

void FieldDiffs::Differ(std::string_view name, const std::string& words) {
    names_.push_back(name);
    // Each field is joined with ", ", and a name with empty words stands alone: "floor -512 ->
    // -768, box".
    if (!words_.empty()) words_ += ", ";
    words_ += words.empty() ? std::string(name) : std::string(name) + " " + words;
}

void FieldDiffs::Into(Change& change) {
    change.fields = std::move(names_);
    // "; " separates these words from any detail already there; names and words are then cleared
    // so the FieldDiffs can be used again.
    if (!change.detail.empty() && !words_.empty()) change.detail += "; ";
    change.detail += words_;
    names_.clear();
    words_.clear();
}

std::string PointText(const records::Point& point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")";
}

std::string HexText(unsigned value) {
    char text[16];
    // At least four hex digits, zero padded: 0x3e00; wider values print in full.
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

}  // namespace comparison
