// How the comparison of each part adds its changes: the list of changes
// and the counts of each kind, and the words of a change's fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "comparison/level_changes.h"

namespace comparison {

class ChangeList {
public:
    // Changes listed of each kind; past it they are counted but not listed
    // (a file whose squares all share one list of floor data, changed).
    static constexpr std::size_t kMostListed = std::size_t{1} << 16;

    // How many entries of `kind` each level holds.
    void Hold(ChangeKind kind, std::size_t inA, std::size_t inB);
    // A change, counted; the caller fills in its fields, detail and places
    // (of a change past kMostListed, which is not kept).
    Change& Add(ChangeKind kind, ChangeType change, EntryIndex a, EntryIndex b);
    // The changes in their stable order, and the counts.
    LevelComparison Finish();

private:
    LevelComparison result_;
    Change unlisted_;
};

// The fields in which two entries differ, named, and what each was and is
// in words: "floor -512 -> -768, box 5 -> 6".
class FieldDiffs {
public:
    template <class Value>
    void Number(std::string_view name, Value a, Value b) {
        if (a != b) Differ(name, std::to_string(a) + " -> " + std::to_string(b));
    }
    // A field that differs, and how in words (empty: the name alone).
    void Differ(std::string_view name, const std::string& words = {});
    // When `differs`, the field with the words.
    void DifferIf(bool differs, std::string_view name, const std::string& words = {}) {
        if (differs) Differ(name, words);
    }

    bool Any() const { return !names_.empty(); }
    // Moves the names and words into `change`.
    void Into(Change& change);

private:
    std::vector<std::string_view> names_;
    std::string words_;
};

// "(1024, 0, -2048)".
std::string PointText(const records::Point& point);
// "0x3e00".
std::string HexText(unsigned value);

}  // namespace comparison
