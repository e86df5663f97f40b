/*
 * Maps object type ids to names from three sources: a built-in set, tables parsed from text with
 * one id, tab, name line each, and a merge that lays a table over the built-ins. Parsing is
 * bounded in file size, line length, id value, name length and warning count. A bad or duplicate
 * line is counted and skipped rather than failing the whole read. Labels join the id and any name,
 * and NameWords splits a name into lowercase letter runs.
 */
#include "object_type_names.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace world {

namespace {

using Read = base::Result<NameTable>;

// Newline is not blank because lines are already split on it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Why the line names no type, or nothing when it names `*type` `*name`.
std::optional<std::string> ReadLine(std::string_view line, std::uint32_t* type, std::string_view* name) {
    // The length is taken of the line before trimming, so leading and trailing blanks count toward
    // it.
    if (line.size() > kMostNameTableLineBytes)
        return "longer than " + std::to_string(kMostNameTableLineBytes) + " bytes";
    // The first tab separates the id from the name; blanks around either part are trimmed.
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return "no tab between the id and the name";
    const std::string_view id = Trimmed(line.substr(0, tab));
    if (id.empty()) return "no id before the tab";
    std::uint32_t value = 0;
    for (const char c : id) {
        // Only decimal digits are taken, so a sign or a hex prefix is refused.
        if (c < '0' || c > '9') return "the id is not a whole number";
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // The bound is checked after each digit: "12" becomes 1 and then 12, and a long run of
        // digits stops at the first digit that passes the bound.
        if (value > kMostTypeId) return "the id is past " + std::to_string(kMostTypeId);
    }
    std::string_view rest = line.substr(tab + 1);
    // The name ends at a second tab; for "5\t DOOR \tnote" the name is "DOOR".
    rest = Trimmed(rest.substr(0, rest.find('\t')));
    if (rest.empty()) return "no name after the tab";
    if (rest.size() > kMostTypeNameBytes)
        return "the name is longer than " + std::to_string(kMostTypeNameBytes) + " bytes";
    for (const char c : rest)
        if (c < 0x20 || c > 0x7E) return "the name holds a byte that is not printable ASCII";
    *type = value;
    *name = rest;
    return std::nullopt;
}

const struct {
    std::uint32_t type;
    const char* name;
} kBuiltIn[] = {{0, "LARA"}, {53, "HORSEMAN"}, {65, "HORSE"}, {174, "ELEMENT_PUZZLE"}};
// PUZZLE_ITEM1 to PUZZLE_ITEM12 follow ELEMENT_PUZZLE in order.
constexpr std::uint32_t kFirstPuzzleItem = 175;
constexpr std::uint32_t kPuzzleItems = 12;

}  // namespace

ObjectTypeNames ObjectTypeNames::BuiltIn() {
    ObjectTypeNames names;
    for (const auto& entry : kBuiltIn) names.Set(entry.type, entry.name);
    // Names ids 175 to 186 as PUZZLE_ITEM1 to PUZZLE_ITEM12.
    for (std::uint32_t n = 0; n < kPuzzleItems; ++n)
        names.Set(kFirstPuzzleItem + n, "PUZZLE_ITEM" + std::to_string(n + 1));
    return names;
}

std::optional<std::string_view> ObjectTypeNames::NameOf(std::int64_t type) const {
    // A negative id or one past the bound has no name, and the map is not searched.
    if (type < 0 || type > kMostTypeId) return std::nullopt;
    const auto found = names_.find(static_cast<std::uint32_t>(type));
    if (found == names_.end()) return std::nullopt;
    return found->second;
}

std::string ObjectTypeNames::Label(std::int64_t type) const {
    // The label is the number, then a space and the name when there is one: "0 LARA" with the
    // built-ins, or just "7" for an unnamed id.
    std::string label = std::to_string(type);
    if (const std::optional<std::string_view> name = NameOf(type)) {
        label += ' ';
        label += *name;
    }
    return label;
}

void ObjectTypeNames::Set(std::uint32_t type, std::string name) {
    // A later Set for the same id replaces the earlier name.
    names_[type] = std::move(name);
}

base::Result<NameTable> ReadNameTable(std::string_view text) {
    // The whole text is refused, not cut short; the bound is shown in MiB by shifting right 20
    // bits.
    if (text.size() > kMostNameTableBytes)
        return Read::Failure("the file holds more than " + std::to_string(kMostNameTableBytes >> 20) +
                             " MiB; a table of object names is read up to that");
    NameTable table;
    std::map<std::uint32_t, std::size_t> lineOf;
    // Every skipped line is counted, but warnings stop at kMostNameTableWarnings.
    const auto skip = [&](std::size_t line, const std::string& why) {
        ++table.linesSkipped;
        if (table.warnings.size() < kMostNameTableWarnings)
            table.warnings.push_back("line " + std::to_string(line) + ": " + why + "; skipped");
    };
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole, and a final newline adds no empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = Trimmed(line);
        // Blank lines and lines whose first non-blank byte is # are neither counted as skipped nor
        // warned about, though they still advance the line number.
        if (content.empty() || content.front() == '#') continue;
        std::uint32_t type = 0;
        std::string_view name;
        // ReadLine gets the line before trimming, so its length bound sees the blanks too.
        if (const std::optional<std::string> why = ReadLine(line, &type, &name)) {
            skip(lineNumber, *why);
            continue;
        }
        // The first line to name an id wins; later ones are skipped and cite the earlier line's
        // number.
        const auto [earlier, first] = lineOf.emplace(type, lineNumber);
        if (!first) {
            skip(lineNumber, "id " + std::to_string(type) + " is named on line " + std::to_string(earlier->second));
            continue;
        }
        table.names.Set(type, std::string(name));
    }
    return table;
}

base::Result<NameTable> LoadNameTableFile(const std::string& path) {
    const auto closer = [](std::FILE* file) { std::fclose(file); };
    // The closer runs on every return, so the file is closed on each failure path as well.
    std::unique_ptr<std::FILE, decltype(closer)> file(std::fopen(path.c_str(), "rb"), closer);
    // errno here is the one fopen set.
    if (!file) return Read::Failure(std::strerror(errno));
    std::string text;
    char block[65536];
    while (true) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        text.append(block, got);
        // One byte past the bound is enough to refuse the file.
        if (text.size() > kMostNameTableBytes) break;
        // A short read means end of file or an error, and ferror tells them apart.
        if (got < sizeof block) {
            if (std::ferror(file.get())) return Read::Failure(std::strerror(errno));
            break;
        }
    }
    return ReadNameTable(text);
}

ObjectTypeNames WithBuiltInNames(const ObjectTypeNames& table) {
    ObjectTypeNames names = ObjectTypeNames::BuiltIn();
    // An entry in the table replaces a built-in name for the same id.
    for (const auto& [type, name] : table.All()) names.Set(type, name);
    return names;
}

// Splits a name into runs of ASCII letters, lowercased; any other byte, digits included, ends a
// word and is dropped, so "PUZZLE_ITEM1" gives "puzzle" and "item".
std::vector<std::string> NameWords(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : name) {
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper || (c >= 'a' && c <= 'z')) {
            word += upper ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace world
