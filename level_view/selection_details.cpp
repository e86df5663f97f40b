/*
 * Builds the details panel's HTML for a selected room, static mesh or item, and turns the panel's
 * links back into hits. SelectionDetailsHtml checks the hit's index against the matching world
 * vector and hands it to the builder for its kind. Link writes every reference as "kind:index",
 * which HitOfLink parses back. A room's details add the listing's stored rows when a listing is
 * given, and an item's details add trigger rows when hidden data is given.
 */
#include "selection_details.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/number_text.h"
#include "details_html.h"
#include "shown_text.h"
#include "square_details.h"
#include "world/item_fields.h"
#include "world/world_listing.h"

namespace level_view {

namespace {

// A long list of links stops here, with the count of the rest.
constexpr std::size_t kMostLinksListed = 64;

std::string Position(const world::Vec3& point) {
    return base::WholeNumber(point.x) + ", " + base::WholeNumber(point.y) + ", " + base::WholeNumber(point.z);
}

// A full turn is 65536 units, so 16384 gives "90.0°" and 32768 gives "180.0°".
std::string Degrees(std::uint16_t units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f&deg;", static_cast<double>(units) * 360.0 / 65536.0);
    return text;
}

// For example, Link("room", 5, "room 5") gives <a href="room:5">room 5</a>, which HitOfLink reads
// back as room 5.
std::string Link(const char* kind, std::size_t index, const std::string& label) {
    return std::string("<a href=\"") + kind + ":" + std::to_string(index) + "\">" + label + "</a>";
}

// A room index past the world's rooms is written as plain text, not a link, so no link names a
// room that cannot be selected.
std::string RoomLink(const world::World& world, std::uint32_t room) {
    if (room >= world.rooms.size()) return "room " + std::to_string(room) + " (missing)";
    return Link("room", room, "room " + std::to_string(room));
}

// The link carries the placement's index, but the label shows its stored item number, and the two
// can differ. `item` must be below world.items.size().
std::string ItemLink(const world::World& world, std::size_t item) {
    return Link("item", item, "item " + std::to_string(world.items[item].item));
}

// A face with four corners is called a rectangle and any other face a triangle. The texture rows
// are added only when the face has an object texture.
std::string FaceRows(const world::World& world, const world::WorldFace& face, std::uint32_t faceIndex) {
    std::string rows =
        DetailsRow("Face", std::to_string(faceIndex) + (face.cornerCount == 4 ? ", a rectangle" : ", a triangle"));
    if (face.objectTexture == world::kNoObjectTexture) return rows + DetailsRow("Texture", "none that exists");
    const world::FaceTexture& texture = world::TextureOf(world, face);
    rows += DetailsRow("Object texture", std::to_string(face.objectTexture));
    rows += DetailsRow("Page", texture.page == world::kNoPage ? "none" : std::to_string(texture.page));
    rows += DetailsRow("Blend mode", world::BlendName(texture.blend));
    rows += DetailsRow("Double-sided", face.doubleSided ? "yes" : "no");
    return rows;
}

// The row comes from the listing when the placement's stored item number is within the listing's
// items; otherwise it is built from the placement itself. Fields without a label are skipped, and
// the room field becomes a link to the stored room.
std::string ItemDetails(const world::World& world, std::size_t index, const world::LevelListing* listing,
                        const world::HiddenData* hidden, const world::ObjectTypeNames& names) {
    const world::ItemPlacement& item = world.items[index];
    // The listed row holds the stored item exactly; a placement past the
    // listed items keeps what it drew.
    const world::ItemRow row = listing != nullptr && item.item < listing->items.size() ? listing->items[item.item]
                                                                                       : world::ItemRowOf(item, index);
    std::string html = "<h3>Item " + std::to_string(row.index) + "</h3><table>";
    for (const world::ItemField& field : world::ItemFields()) {
        if (field.label == nullptr) continue;
        html +=
            DetailsRow(field.label, field.filterKey == world::FilterKey::Room ? StoredRoomLink(row.room, row.roomExists)
                                                                              : DetailsText(field.text(row, names)));
    }
    if (hidden != nullptr) html += TriggersOnItemHtml(*hidden, item.item);
    return html + "</table>";
}

std::string StaticDetails(const world::World& world, std::size_t index) {
    const world::StaticPlacement& placement = world.statics[index];
    std::string html = "<h3>Static mesh in " + RoomLink(world, placement.room) + "</h3><table>";
    html += DetailsRow("Room", RoomLink(world, placement.room) + ", static " + std::to_string(placement.indexInRoom));
    html += DetailsRow("Static mesh", std::to_string(placement.staticMesh));
    html += DetailsRow("Mesh", std::to_string(placement.mesh));
    html += DetailsRow("Position", Position(placement.position));
    // The rotation is shown both ways, for example "90.0° (16384)".
    html += DetailsRow("Rotation", Degrees(placement.rotation) + " (" + std::to_string(placement.rotation) + ")");
    html += DetailsRow("Colour", base::Hex(placement.colourWord, 4));
    return html + "</table>";
}

// The opening count comes from row.portals, while the links come from row.neighbours. Links are
// added until the ShownList is full, and the neighbours left over are passed to Skip so the list
// can count them. The alternate group row appears only when the room has an alternate or a nonzero
// group.
std::string StoredRoomRows(const world::World& world, const world::RoomRow& row) {
    ShownList openings(", ", kMostShownItems, 8 * kMostShownBytes);
    std::size_t shown = 0;
    for (; shown < row.neighbours.size() && !openings.Full(); ++shown)
        openings.Add(RoomLink(world, row.neighbours[shown].room));
    openings.Skip(row.neighbours.size() - shown);
    std::string rows =
        DetailsRow("Openings", std::to_string(row.portals) + (openings.Empty() ? "" : " into " + openings.Text()));
    rows += DetailsRow("Lights", std::to_string(row.lights));
    rows += DetailsRow("Squares",
                       std::to_string(row.xSectors) + " &times; " + std::to_string(row.zSectors) + " (x &times; z)");
    rows += DetailsRow("Flags", base::Hex(row.flags, 4));
    if (row.hasAlternate || row.alternateGroup != 0)
        rows += DetailsRow("Alternate group", std::to_string(row.alternateGroup) + " (our best knowledge)");
    return rows;
}

// The listing's rows are added only when `index` is within the listing's rooms. Every static and
// item in the room is counted, but only the first kMostLinksListed become links. With 70 items,
// for example, the row reads "70: " followed by 64 links and " and 6 more".
std::string RoomDetails(const world::World& world, std::uint32_t index, std::uint32_t face,
                        const world::LevelListing* listing) {
    const world::WorldRoom& room = world.rooms[index];
    std::string html = "<h3>Room " + std::to_string(index) + "</h3><table>";
    html += DetailsRow("Origin", std::to_string(room.originX) + ", " + std::to_string(room.originZ) + " (x, z)");
    html += DetailsRow("Y range", std::to_string(room.yTop) + " to " + std::to_string(room.yBottom));
    html += DetailsRow("Vertices", std::to_string(room.vertices.size()));
    html += DetailsRow("Faces", std::to_string(room.faces.size()));
    html += DetailsRow("Under water", room.underWater ? "yes" : "no");
    if (listing != nullptr && index < listing->rooms.size()) html += StoredRoomRows(world, listing->rooms[index]);
    if (room.alternateRoom >= 0)
        html += DetailsRow("Alternate room", RoomLink(world, static_cast<std::uint32_t>(room.alternateRoom)));
    if (room.isAlternate) {
        for (const world::AlternatePair& pair : world.alternatePairs)
            if (pair.alternate == index) html += DetailsRow("Alternate of", RoomLink(world, pair.room));
    }
    std::string statics, items;
    std::size_t staticCount = 0, itemCount = 0;
    for (std::size_t s = 0; s < world.statics.size(); ++s) {
        if (world.statics[s].room != index) continue;
        if (staticCount++ < kMostLinksListed)
            statics += (statics.empty() ? "" : ", ") + Link("static", s, std::to_string(world.statics[s].indexInRoom));
    }
    for (std::size_t i = 0; i < world.items.size(); ++i) {
        if (world.items[i].room != index) continue;
        if (itemCount++ < kMostLinksListed) items += (items.empty() ? "" : ", ") + ItemLink(world, i);
    }
    const auto more = [](std::size_t count) {
        return count > kMostLinksListed ? " and " + std::to_string(count - kMostLinksListed) + " more" : std::string();
    };
    html += DetailsRow("Static meshes",
                       std::to_string(staticCount) + (staticCount > 0 ? ": " + statics + more(staticCount) : ""));
    html += DetailsRow("Items", std::to_string(itemCount) + (itemCount > 0 ? ": " + items + more(itemCount) : ""));
    // HitOfLink sets the face to faces.size(), so a room chosen through a link shows no face rows.
    if (face < room.faces.size()) html += FaceRows(world, room.faces[face], face);
    return html + "</table>";
}

// Accepts only a whole string of decimal digits. An empty string, a sign, trailing characters such
// as "12x", or a value too large for size_t all return false.
bool ParseIndex(std::string_view text, std::size_t* index) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *index);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string SelectionDetailsHtml(const world::World& world, const world::RayHit& hit,
                                 const world::LevelListing* listing, const world::HiddenData* hidden,
                                 const world::ObjectTypeNames* names) {
    // An index past its vector breaks out of the switch and gets the "Nothing is selected" text.
    switch (hit.kind) {
        case world::HitKind::Room:
            if (hit.index < world.rooms.size()) return RoomDetails(world, hit.index, hit.face, listing);
            break;
        case world::HitKind::Static:
            if (hit.index < world.statics.size()) return StaticDetails(world, hit.index);
            break;
        case world::HitKind::Item:
            if (hit.index < world.items.size())
                return ItemDetails(world, hit.index, listing, hidden,
                                   names != nullptr ? *names : world::ObjectTypeNames::BuiltIn());
            break;
    }
    return "<p>Nothing is selected.</p>";
}

// Splits the link at its first colon, so "room:3" becomes a Room hit with index 3. A static or
// item hit takes its room and point from the placement. An unknown kind, a malformed number or an
// index out of range gives nothing.
std::optional<world::RayHit> HitOfLink(const world::World& world, const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string_view kind(link.data(), colon);
    std::size_t index = 0;
    if (!ParseIndex(std::string_view(link).substr(colon + 1), &index)) return std::nullopt;
    world::RayHit hit;
    if (kind == "room" && index < world.rooms.size()) {
        hit.kind = world::HitKind::Room;
        hit.room = static_cast<std::uint32_t>(index);
        hit.face = static_cast<std::uint32_t>(world.rooms[index].faces.size());  // no face of its own
    } else if (kind == "static" && index < world.statics.size()) {
        hit.kind = world::HitKind::Static;
        hit.room = world.statics[index].room;
        hit.point = world.statics[index].position;
    } else if (kind == "item" && index < world.items.size()) {
        hit.kind = world::HitKind::Item;
        hit.room = world.items[index].room;
        hit.point = world.items[index].position;
    } else {
        return std::nullopt;
    }
    hit.index = static_cast<std::uint32_t>(index);
    return hit;
}

}  // namespace level_view
