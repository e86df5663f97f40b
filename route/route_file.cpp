/*
 * Reads a route from its JSON text and writes one back. Reading first refuses text over a byte
 * bound. It then counts nesting, values and waypoints in a SAX pass that keeps nothing. Only then
 * does it parse the text into a document and check it field by field. The checks throw Refusal,
 * which only ReadRoute catches and turns into a failure that names where the fault lies. Writing
 * builds the text by hand, with the known keys first and the keys this program does not know after
 * them, and hands it to file_output::ReplacingFile.
 */
#include "route/route_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "file_output/replacing_file.h"

namespace route {

namespace {

using Checked = base::Result<Route>;

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string LibraryMessage(const std::exception& failure) {
    // When the text opens with '[', everything up to and including the first "] " is dropped; any
    // other text is kept whole.
    std::string text = failure.what();
    if (!text.empty() && text.front() == '[') {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// Thrown by the checks below with the place and what is wrong.
struct Refusal {
    // The whole message, with the place first.
    std::string reason;
};

[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    // Example: a place "waypoints[2].room" and "must be ..." give "waypoints[2].room: must be
    // ...".
    throw Refusal{where + ": " + what};
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// A whole number in [lowest, highest]: an integer, or a number with no
// fraction.
std::int64_t WholeNumber(const Json& value, const std::string& where, std::int64_t lowest, std::int64_t highest) {
    // Built before the checks, so every refusal names the same range.
    const std::string range = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    // Unsigned values are checked only against highest; every call here passes a lowest of zero or
    // below.
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(highest)) Refuse(where, "must be " + range);
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        if (n < lowest || n > highest) Refuse(where, "must be " + range);
        return n;
    }
    // A float is taken only when it is in range and has no fraction: 3.0 gives 3, while 3.5 is
    // refused. NaN fails both comparisons, so it is refused too.
    if (value.is_number_float()) {
        const double n = value.get<double>();
        if (!(n >= static_cast<double>(lowest) && n <= static_cast<double>(highest)) || n != std::floor(n))
            Refuse(where, "must be " + range);
        return static_cast<std::int64_t>(n);
    }
    // Strings, booleans, null, arrays and objects all end here, and Refuse throws.
    Refuse(where, "must be " + range);
}

// A coordinate in file units: any number within 32 bits, rounded.
std::int32_t Coordinate(const Json& value, const std::string& where) {
    // Integers go through WholeNumber's 32-bit bounds. Floats are rounded first, with halves away
    // from zero, so 12.6 gives 13 and -0.5 gives -1. NaN or an out-of-range float falls to the
    // refusal.
    if (value.is_number_integer() || value.is_number_unsigned())
        return static_cast<std::int32_t>(WholeNumber(value, where, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
    if (value.is_number_float()) {
        const double rounded = std::round(value.get<double>());
        if (rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(rounded);
    }
    Refuse(where, "must be a number of file units within 32 bits");
}

// The reference points into the parsed document and lives only as long as it does; the callers
// copy the text into the waypoint or level.
const std::string& Text(const Json& value, const std::string& where) {
    if (!value.is_string()) Refuse(where, "must be a string");
    return value.get_ref<const std::string&>();
}

// The keys of `object` that were not taken are kept as they stand.
class Fields {
public:
    // The object is held by reference, so it must outlive these Fields. A value that is not an
    // object is refused before any key is looked up.
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object.is_object()) Refuse(where_, "must be an object");
    }

    // Recording the key here is what keeps it out of Rest; a key asked for but absent is not
    // recorded.
    const Json* Optional(const char* key) {
        const auto found = object_.find(key);
        if (found == object_.end()) return nullptr;
        taken_.push_back(key);
        return &*found;
    }
    const Json& Needed(const char* key) {
        if (const Json* value = Optional(key)) return *value;
        // Refuse throws, so control never reaches the end of this function.
        Refuse(where_, "needs " + Quoted(key));
    }
    std::string At(const char* key) const { return where_ + "." + key; }
    const std::string& Where() const { return where_; }

    // The keys not taken stay in the order of the file, and their values are copied, so the result
    // does not depend on the parsed document.
    Json Rest() const {
        Json rest = Json::object();
        for (const auto& [key, value] : object_.items()) {
            bool known = false;
            for (const char* taken : taken_) known = known || key == taken;
            if (!known) rest[key] = value;
        }
        return rest;
    }

private:
    const Json& object_;
    std::string where_;
    // Pointers to the literal key names passed to Optional, compared by text in Rest.
    std::vector<const char*> taken_;
};

Position ReadPosition(const Json& value, const std::string& where) {
    // Any array whose length is not three is refused, not padded or cut.
    if (!value.is_array() || value.size() != 3) Refuse(where, "must be an array of three numbers [x, y, z]");
    return Position{Coordinate(value[0], where + "[0]"), Coordinate(value[1], where + "[1]"),
                    Coordinate(value[2], where + "[2]")};
}

Waypoint ReadWaypoint(const Json& value, std::size_t n) {
    // Every message about this waypoint starts with "waypoints[n]".
    Fields fields(value, "waypoints[" + std::to_string(n) + "]");
    Waypoint waypoint;
    const std::string& kind = Text(fields.Needed("kind"), fields.At("kind"));
    const std::optional<WaypointKind> named = KindNamed(kind);
    if (!named)
        Refuse(fields.At("kind"),
               "must be \"item\", \"static\", \"square\", \"trigger\" or \"point\", not " + Quoted(kind));
    waypoint.kind = *named;
    // The value is narrowed only after the range check, so it never wraps.
    waypoint.room = static_cast<std::uint32_t>(WholeNumber(fields.Needed("room"), fields.At("room"), 0, 0xFFFFFFFFll));
    waypoint.position = ReadPosition(fields.Needed("position"), fields.At("position"));
    // Only the fields of the waypoint's own kind are taken. Fields of other kinds, such as "item"
    // on a square, stay in unknown, and WaypointKind-specific writing in WaypointJson lets them be
    // written back.
    switch (waypoint.kind) {
        case WaypointKind::Item:
            waypoint.item =
                static_cast<std::uint32_t>(WholeNumber(fields.Needed("item"), fields.At("item"), 0, 0xFFFFFFFFll));
            if (const Json* type = fields.Optional("type"))
                waypoint.type = static_cast<std::int16_t>(WholeNumber(*type, fields.At("type"), -32768, 32767));
            break;
        case WaypointKind::Static:
            waypoint.index =
                static_cast<std::uint32_t>(WholeNumber(fields.Needed("index"), fields.At("index"), 0, 0xFFFFFFFFll));
            if (const Json* mesh = fields.Optional("mesh"))
                waypoint.mesh = static_cast<std::uint16_t>(WholeNumber(*mesh, fields.At("mesh"), 0, 65535));
            break;
        case WaypointKind::Square:
        case WaypointKind::Trigger: {
            const Json& square = fields.Needed("square");
            const std::string where = fields.At("square");
            if (!square.is_array() || square.size() != 2) Refuse(where, "must be an array of two numbers [x, z]");
            for (int c = 0; c < 2; ++c)
                waypoint.square[c] = static_cast<std::uint32_t>(
                    WholeNumber(square[c], where + "[" + std::to_string(c) + "]", 0, 0xFFFFFFFFll));
            break;
        }
        case WaypointKind::Point:
            break;
    }
    // These fields may be left out, but a field that is present with the wrong type is refused,
    // not ignored.
    if (const Json* title = fields.Optional("title")) waypoint.title = Text(*title, fields.At("title"));
    if (const Json* note = fields.Optional("note")) waypoint.note = Text(*note, fields.At("note"));
    if (const Json* colour = fields.Optional("colour")) {
        // A colour may be given in either case but is written back in lower case, so "#FF0000"
        // returns as "#ff0000".
        waypoint.colour = ColourFromText(Text(*colour, fields.At("colour")));
        if (!waypoint.colour) Refuse(fields.At("colour"), "must be a colour \"#rrggbb\"");
    }
    if (const Json* done = fields.Optional("done")) {
        if (!done->is_boolean()) Refuse(fields.At("done"), "must be true or false");
        waypoint.done = done->get<bool>();
    }
    waypoint.unknown = fields.Rest();
    return waypoint;
}

LevelName ReadLevelName(const Json& value) {
    Fields fields(value, "level");
    LevelName level;
    if (const Json* name = fields.Optional("name")) level.name = Text(*name, fields.At("name"));
    if (const Json* sha = fields.Optional("sha256")) {
        level.sha256 = Text(*sha, fields.At("sha256"));
        // Letters are folded to lower case during the check, so the stored hash is always lower
        // case. A length other than 64 fails even when every character is a hexadecimal digit.
        bool hex = level.sha256.size() == 64;
        for (char& c : level.sha256) {
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
            hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        }
        if (!hex) Refuse(fields.At("sha256"), "must be 64 hexadecimal digits");
    }
    level.unknown = fields.Rest();
    return level;
}

Route ReadRouteObject(const Json& document) {
    // These refusals carry no place prefix; they say the text is not a route at all.
    if (!document.is_object()) throw Refusal{"this is not a tr4scope route: the file holds no JSON object"};
    Fields fields(document, "the route");
    const Json* format = fields.Optional("format");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kRouteFormat)
        throw Refusal{std::string("this is not a tr4scope route: its \"format\" is not \"") + kRouteFormat + "\""};
    const Json* version = fields.Optional("version");
    // The version is compared as a double, so 1.0 is taken like 1. A string "1" is not a number
    // and is refused; dump shows it in the message as given.
    if (!version || !version->is_number() || version->get<double>() != kRouteVersion) {
        const std::string stated = version ? version->dump() : "missing";
        throw Refusal{"the route's \"version\" is " + stated + ": this tr4scope reads routes of version " +
                      std::to_string(kRouteVersion)};
    }
    Route route;
    if (const Json* level = fields.Optional("level")) route.level = ReadLevelName(*level);
    const Json& waypoints = fields.Needed("waypoints");
    // "waypoints" sits at the top level, so its place is its bare name.
    if (!waypoints.is_array()) Refuse("waypoints", "must be an array");
    // Counted by the parse already (see ReadRoute); checked here for a
    // caller that hands in a parsed document.
    if (waypoints.size() > kMostWaypoints)
        throw Refusal{"the route holds " + std::to_string(waypoints.size()) + " waypoints; at most " +
                      std::to_string(kMostWaypoints) + " are read"};
    // The reserve comes after the count check, so it is bounded by kMostWaypoints.
    route.waypoints.reserve(waypoints.size());
    // The first waypoint that fails refuses the whole route.
    for (std::size_t n = 0; n < waypoints.size(); ++n) route.waypoints.push_back(ReadWaypoint(waypoints[n], n));
    route.unknown = fields.Rest();
    return route;
}

Json WaypointJson(const Waypoint& waypoint) {
    Json out = Json::object();
    // ordered_json keeps insertion order, so kind, room and position always come first, followed
    // by the fields of the kind.
    out["kind"] = KindName(waypoint.kind);
    out["room"] = waypoint.room;
    out["position"] = {waypoint.position.x, waypoint.position.y, waypoint.position.z};
    switch (waypoint.kind) {
        case WaypointKind::Item:
            out["item"] = waypoint.item;
            if (waypoint.type) out["type"] = *waypoint.type;
            break;
        case WaypointKind::Static:
            out["index"] = waypoint.index;
            if (waypoint.mesh) out["mesh"] = *waypoint.mesh;
            break;
        case WaypointKind::Square:
        case WaypointKind::Trigger:
            out["square"] = {waypoint.square[0], waypoint.square[1]};
            break;
        case WaypointKind::Point:
            break;
    }
    // An empty title or note, an absent colour and a done of false are left out, and reading gives
    // those same defaults back.
    if (!waypoint.title.empty()) out["title"] = waypoint.title;
    if (!waypoint.note.empty()) out["note"] = waypoint.note;
    if (waypoint.colour) out["colour"] = ColourText(*waypoint.colour);
    if (waypoint.done) out["done"] = true;
    for (const auto& [key, value] : waypoint.unknown.items())
        if (!out.contains(key)) out[key] = value;
    return out;
}

std::string Dump(const Json& value, int indent = -1) {
    // An indent of -1 gives one compact line; the replace handler writes invalid UTF-8 as
    // replacement characters instead of throwing.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// What a parse would hold, counted as the text is read and kept nowhere:
// how deep values nest, how many values there are and how many waypoints
// the route's "waypoints" array holds. Stops at the first bound passed.
class Shape final : public nlohmann::json_sax<Json> {
public:
    // Set only when the nesting bound stops the pass.
    bool tooDeep = false;
    std::size_t values = 0;
    std::size_t waypoints = 0;
    // Stays empty unless the text breaks JSON's syntax before any bound is passed.
    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // Open counts the container itself as one value before going deeper.
    bool start_object(std::size_t) override { return Open(); }
    bool start_array(std::size_t) override {
        if (!Open()) return false;
        // Open has already stepped the depth, so 2 means an array directly under the top-level
        // object, opened right after its "waypoints" key.
        if (depth_ == 2 && waypointsKey_) inWaypoints_ = true;
        return true;
    }
    bool key(string_t& name) override {
        // Every key sets or clears the flag, so it holds only until the value of a top-level
        // "waypoints" key starts.
        waypointsKey_ = depth_ == 1 && name == "waypoints";
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override {
        // A depth of 2 before Close means a top-level array is ending, which ends the waypoint
        // count.
        if (depth_ == 2) inWaypoints_ = false;
        return Close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
        // Returning false stops the parse at the error.
        error = LibraryMessage(failure);
        return false;
    }

private:
    bool Value() {
        // The values met at depth 2 while the array is open are its elements, so each waypoint
        // counts once; values inside a waypoint sit deeper. Returning false stops the parse with
        // waypoints at one past the bound, which ReadRoute tests.
        if (inWaypoints_ && depth_ == 2 && ++waypoints > kMostWaypoints) return false;
        return ++values <= kMostValues;
    }
    bool Open() {
        if (!Value()) return false;
        // Example: with a bound of N, the container that would open level N + 1 is refused and
        // marks the text too deep.
        if (depth_ >= kMostNesting) {
            tooDeep = true;
            return false;
        }
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool waypointsKey_ = false;
    bool inWaypoints_ = false;
};

}  // namespace

// The checks run in order: size, nesting, waypoint count, value count, syntax, and then the
// fields. A failure of an earlier check is the one reported.
base::Result<Route> ReadRoute(std::string_view text) {
    // kMostRouteBytes >> 20 states the bound in whole MiB.
    if (text.size() > kMostRouteBytes)
        return Checked::Failure("the file holds " + std::to_string(text.size()) + " bytes; a route is read up to " +
                                std::to_string(kMostRouteBytes >> 20) + " MiB");
    // The text is first read through without being kept: nesting too deep
    // and too many waypoints or values are refused before any is held.
    Shape shape;
    // The result of the pass is not used: the fields of shape tell which bound stopped it, if any
    // did.
    Json::sax_parse(text.begin(), text.end(), &shape);
    if (shape.tooDeep)
        return Checked::Failure("the file's values are nested more than " + std::to_string(kMostNesting) +
                                " deep; a route is not");
    if (shape.waypoints > kMostWaypoints)
        return Checked::Failure("the route holds more than " + std::to_string(kMostWaypoints) + " waypoints; at most " +
                                std::to_string(kMostWaypoints) + " are read");
    if (shape.values > kMostValues)
        return Checked::Failure("the file holds more than " + std::to_string(kMostValues) + " values; a route of " +
                                std::to_string(kMostWaypoints) + " waypoints holds fewer");
    if (!shape.error.empty()) return Checked::Failure("the file is not JSON: " + shape.error);
    try {
        // The document is built only once the counts are within bounds. nlohmann exceptions that
        // escape the field checks become failures without the library's prefix.
        return ReadRouteObject(Json::parse(text.begin(), text.end()));
    } catch (const Refusal& refusal) {
        return Checked::Failure(refusal.reason);
    } catch (const nlohmann::json::exception& failure) {
        return Checked::Failure(LibraryMessage(failure));
    }
}

std::string RouteText(const Route& route) {
    Json head = Json::object();
    head["format"] = kRouteFormat;
    head["version"] = kRouteVersion;
    if (route.level) {
        Json level = Json::object();
        // The name and the hash are always written, as empty strings when the route's level had
        // none.
        level["name"] = route.level->name;
        level["sha256"] = route.level->sha256;
        for (const auto& [key, value] : route.level->unknown.items())
            if (!level.contains(key)) level[key] = value;
        head["level"] = std::move(level);
    }
    // The text is written by hand so that each waypoint takes a line of its own, indented four
    // spaces, while the top-level keys are indented two.
    std::string text = "{\n";
    // Every head entry ends with a comma, because "waypoints" always follows.
    for (const auto& [key, value] : head.items()) text += "  " + Dump(Json(key)) + ": " + Dump(value) + ",\n";
    text += "  \"waypoints\": [";
    for (std::size_t n = 0; n < route.waypoints.size(); ++n)
        text += (n == 0 ? "\n    " : ",\n    ") + Dump(WaypointJson(route.waypoints[n]));
    // An empty route writes "waypoints": [] on one line.
    text += route.waypoints.empty() ? "]" : "\n  ]";
    for (const auto& [key, value] : route.unknown.items()) {
        // Unknown keys with the names written above are skipped, so the file never holds a key
        // twice.
        if (key == "format" || key == "version" || key == "level" || key == "waypoints") continue;
        text += ",\n  " + Dump(Json(key)) + ": " + Dump(value);
    }
    text += "\n}\n";
    return text;
}

base::Result<Route> LoadRouteFile(const std::string& path) {
    // The deleter closes the file on every return path.
    const auto closer = [](std::FILE* file) { std::fclose(file); };
    std::unique_ptr<std::FILE, decltype(closer)> file(std::fopen(path.c_str(), "rb"), closer);
    // strerror turns fopen's errno into the message, for example "No such file or directory".
    if (!file) return Checked::Failure(std::strerror(errno));
    std::string text;
    char block[65536];
    while (true) {
        // A read shorter than the block means the end of the file or an error, and ferror tells
        // the two apart.
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        text.append(block, got);
        // One byte past the bound is enough to refuse the file.
        if (text.size() > kMostRouteBytes) break;
        if (got < sizeof block) {
            if (std::ferror(file.get())) return Checked::Failure(std::strerror(errno));
            break;
        }
    }
    // Refused here, not in ReadRoute, so the text kept from a huge file is never more than one
    // block past the bound.
    if (text.size() > kMostRouteBytes)
        return Checked::Failure("the file holds more than " + std::to_string(kMostRouteBytes >> 20) +
                                " MiB; a route is read up to that");
    return ReadRoute(text);
}

bool SaveRouteFile(const std::string& path, const Route& route, std::string* error) {
    const std::string text = RouteText(route);
    file_output::ReplacingFile file(path);
    // Open, Write and Commit run in that order; the first that returns false ends the save, and
    // false is returned.
    return file.Open(error) && file.Write(text.data(), text.size(), error) && file.Commit(error);
}

}  // namespace route
