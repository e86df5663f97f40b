/*
 * Turns a LevelComparison into words for people or into one JSON object, and names single changes.
 * The text gives a header with the total, one padded row for each kind that has changes, a line
 * for each listed change, then a note of those left unlisted. The JSON is built with a JsonStream
 * writing into a string: the file names, `same`, a summary for each kind that changed, the changes
 * and the unlisted count.
 */
#include "app/command_line/comparison_report.h"

#include <cstdio>

#include "app/command_line/info_report.h"
#include "app/command_line/json_stream.h"
#include "text_output/terminal_text.h"

namespace command_line {

namespace {

using comparison::ChangeKind;
using comparison::EntryIndex;

// Two parts read "5 of room 3" from at {3,5}, and three parts read "(1, 2) of room 0" from at
// {0,1,2}. Any other count gives the first number, or nothing for the Data kind.
std::string IndexWords(ChangeKind kind, const EntryIndex& index) {
    const auto number = [&](std::size_t part) { return std::to_string(index.at[part]); };
    switch (index.parts) {
        case 2:
            return number(1) + " of room " + number(0);
        case 3:
            return "(" + number(1) + ", " + number(2) + ") of room " + number(0);
        default:
            return kind == ChangeKind::Data ? std::string() : number(0);
    }
}

// Zero counts are skipped and the rest joined by commas: added 2, moved 1 gives "2 added, 1
// moved"; all zero gives an empty string.
std::string CountsWords(const comparison::KindCounts& counts) {
    std::string words;
    const auto add = [&](std::size_t count, const char* what) {
        if (count == 0) return;
        words += (words.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    add(counts.added, "added");
    add(counts.removed, "removed");
    add(counts.moved, "moved");
    add(counts.changed, "changed");
    return words;
}

// An absent index writes null, one part writes a bare number, and more parts write an array, such
// as [3,5].
void WriteIndex(JsonStream& out, const EntryIndex& index) {
    if (!index.Present()) {
        out.Value(nullptr);
        return;
    }
    if (index.parts == 1) {
        out.Value(index.at[0]);
        return;
    }
    out.BeginArray();
    for (std::uint8_t p = 0; p < index.parts; ++p) out.Value(index.at[p]);
    out.End();
}

void WritePlace(JsonStream& out, const char* key, const std::optional<records::Point>& place) {
    // An absent place writes neither key nor value, unlike an absent index, which writes null.
    if (!place) return;
    out.Key(key).BeginArray();
    out.Value(place->x);
    out.Value(place->y);
    out.Value(place->z);
    out.End();
}

}  // namespace

std::string ChangeWhat(const comparison::Change& change) {
    const std::string kind(comparison::KindWords(change.kind, false));
    // Named by its index in A when present, otherwise by its index in B.
    const EntryIndex& first = change.a.Present() ? change.a : change.b;
    std::string what = kind;
    const std::string index = IndexWords(change.kind, first);
    if (!index.empty()) what += " " + index;
    // Only when both sides exist and their indices differ is " -> " and B's index added, as in
    // "... 5 of room 3 -> 7 of room 3".
    if (change.a.Present() && change.b.Present() && change.a != change.b)
        what += " -> " + IndexWords(change.kind, change.b);
    return what;
}

std::string ComparisonText(const comparison::LevelComparison& comparison, const std::string& fileA,
                           const std::string& fileB) {
    const std::string names = text_output::TerminalText(fileA) + " and " + text_output::TerminalText(fileB);
    if (comparison.Same()) return "No differences between " + names + ".\n";
    // The total includes changes that were counted but not listed, and exactly 1 takes the
    // singular "change".
    const std::size_t total = comparison.unlisted + comparison.changes.size();
    std::string text =
        "Differences between " + names + ": " + std::to_string(total) + (total == 1 ? " change\n" : " changes\n");
    // snprintf cuts a row longer than the buffer rather than overrunning it.
    char line[200];
    for (std::size_t k = 0; k < comparison::kChangeKinds; ++k) {
        const auto kind = static_cast<ChangeKind>(k);
        const comparison::KindCounts& counts = comparison.Counts(kind);
        if (counts.Changes() == 0) continue;
        // The Data kind shows no "inA -> inB" counts.
        const std::string held =
            kind == ChangeKind::Data ? std::string() : std::to_string(counts.inA) + " -> " + std::to_string(counts.inB);
        std::snprintf(line, sizeof line, "  %-24s %-40s %s\n", std::string(comparison::KindWords(kind, true)).c_str(),
                      CountsWords(counts).c_str(), held.c_str());
        text += line;
    }
    text += '\n';
    for (const comparison::Change& change : comparison.changes) {
        text += ChangeWhat(change) + ": " + std::string(comparison::ChangeName(change.change));
        if (!change.detail.empty()) text += ", " + change.detail;
        text += '\n';
    }
    if (comparison.unlisted > 0)
        text += "... and " + std::to_string(comparison.unlisted) +
                " more changes, counted above but not listed (a kind lists 65536 at most)\n";
    return text;
}

std::string ComparisonJson(const comparison::LevelComparison& comparison, const std::string& fileA,
                           const std::string& fileB) {
    std::string line;
    JsonStream out = JsonStream::IntoText(line);
    out.BeginObject();
    // File names pass through ValidUtf8 before going into the JSON.
    out.Member("a", ValidUtf8(fileA));
    out.Member("b", ValidUtf8(fileB));
    out.Member("same", comparison.Same());
    out.Key("summary").BeginObject();
    for (std::size_t k = 0; k < comparison::kChangeKinds; ++k) {
        const auto kind = static_cast<ChangeKind>(k);
        const comparison::KindCounts& counts = comparison.Counts(kind);
        // Kinds with no changes are left out of the summary object.
        if (counts.Changes() == 0) continue;
        out.Key(comparison::KindName(kind)).BeginObject();
        out.Member("inA", counts.inA);
        out.Member("inB", counts.inB);
        out.Member("added", counts.added);
        out.Member("removed", counts.removed);
        out.Member("moved", counts.moved);
        out.Member("changed", counts.changed);
        out.End();
    }
    out.End();
    out.Key("changes").BeginArray();
    for (const comparison::Change& change : comparison.changes) {
        out.BeginObject();
        out.Member("kind", comparison::KindName(change.kind));
        out.Member("change", comparison::ChangeName(change.change));
        out.Key("a");
        WriteIndex(out, change.a);
        out.Key("b");
        WriteIndex(out, change.b);
        out.Key("fields").BeginArray();
        for (std::string_view field : change.fields) out.Value(field);
        out.End();
        // Only moved changes carry a distance.
        if (change.change == comparison::ChangeType::Moved) out.Member("distance", change.distance);
        out.Member("detail", change.detail);
        WritePlace(out, "placeA", change.placeA);
        WritePlace(out, "placeB", change.placeB);
        out.End();
    }
    out.End();
    out.Member("unlisted", comparison.unlisted);
    out.Finish();
    // The trailing newline is dropped so that callers can add their own line ends, and so that
    // PairLine finds the closing brace last.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace command_line
