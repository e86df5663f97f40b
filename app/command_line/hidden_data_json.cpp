/*
 * Writes the level's hidden data as JSON arrays straight into a JsonStream, one row per element:
 * floor squares, triggers, cameras, flybys, sound sources, lights and AI objects. WriteHiddenList
 * picks the list, filters by room where the kind has one, and counts each row through BoundedRows,
 * which stops writing rows once the stream reaches its byte bound. Long inner arrays (entries,
 * words, actions, flyby cameras) check out.Continue() per element, so a single heavy row can also
 * be cut short. Entries, actions and floor words sit in shared flat arrays of the HiddenData,
 * reached by each owner's first index and count.
 */
#include "app/command_line/hidden_data_json.h"

#include "app/command_line/names_option.h"
#include "world/hidden_data_names.h"

namespace command_line {
namespace {

// Positions are written as a three-element [x, y, z] array.
void At(JsonStream& out, const world::Position& p) {
    out.BeginArray();
    out.Value(p.x);
    out.Value(p.y);
    out.Value(p.z);
    out.End();
}

template <class Number, std::size_t kCount>
void Numbers(JsonStream& out, const std::array<Number, kCount>& numbers) {
    out.BeginArray();
    for (const Number number : numbers) out.Value(number);
    out.End();
}

void Action(JsonStream& out, const world::TriggerAction& action) {
    out.BeginObject();
    out.Member("action", world::ActionName(action.action));
    out.Member("parameter", action.parameter);
    // Timer and once appear only for actions that carry timing; other actions have just action and
    // parameter.
    if (action.hasTiming) {
        out.Member("timer", action.timer);
        out.Member("once", action.once);
    }
    out.End();
}

void Actions(JsonStream& out, const world::HiddenData& data, const world::FloorEntry& entry) {
    out.BeginArray();
    // Actions are a slice of data.actions starting at entry.firstAction; Continue stops the slice
    // once the stream is full.
    for (std::uint32_t a = 0; a < entry.actionCount && out.Continue(); ++a)
        Action(out, data.actions[entry.firstAction + a]);
    out.End();
}

void Entry(JsonStream& out, const world::HiddenData& data, const world::FloorEntry& entry) {
    namespace f = world::floor_function;
    out.BeginObject();
    out.Member("function", entry.function);
    out.Member("name", world::FloorFunctionName(entry.function));
    // Each floor function adds its own members; a function matching none of the branches gets only
    // its number and name.
    if (entry.function == f::kOpening) {
        out.Member("room", entry.room);
    } else if (entry.function == f::kFloorSlope || entry.function == f::kCeilingSlope) {
        out.Member("x", entry.slopeX);
        out.Member("z", entry.slopeZ);
    } else if (entry.function == f::kClimbableWalls) {
        out.Key("walls").BeginArray();
        // Bits 0 to 3 of the sub-function name the sides in this order; e.g. subFunction 5 (bits 0
        // and 2) gives ["+z","-z"].
        const char* sides[] = {"+z", "+x", "-z", "-x"};
        for (int bit = 0; bit < 4; ++bit) {
            if (entry.subFunction >> bit & 1) out.Value(sides[bit]);
        }
        out.End();
    } else if (entry.function >= f::kFirstSplit && entry.function <= f::kLastSplit) {
        out.Key("heights");
        Numbers(out, entry.triangleHeights);
        out.Key("corners");
        Numbers(out, entry.cornerHeights);
        out.Member("diagonal", entry.diagonal);
    } else if (entry.function == f::kTrigger) {
        out.Member("kind", world::TriggerKindName(entry.subFunction));
        out.Member("timer", entry.timer);
        out.Member("once", entry.once);
        out.Member("mask", entry.mask);
        out.Key("actions");
        Actions(out, data, entry);
    }
    out.End();
}

void RoomLink(JsonStream& out, std::string_view key, std::uint8_t stored) {
    out.Key(key);
    // A stored 255 means no linked room and becomes null; any other byte is written as its number.
    if (stored == 255) {
        out.Value(nullptr);
    } else {
        out.Value(stored);
    }
}

void Height(JsonStream& out, std::string_view key, const world::Square& square, std::int8_t steps) {
    out.Key(key);
    // Wall squares have no floor or ceiling height, so both are null; otherwise the stored steps
    // are scaled by 256, e.g. steps -4 gives -1024.
    if (square.IsWall()) {
        out.Value(nullptr);
    } else {
        out.Value(256 * static_cast<int>(steps));
    }
}

void Square(JsonStream& out, const world::HiddenData& data, const world::Square& square) {
    out.BeginObject();
    out.Member("x", square.x);
    out.Member("z", square.z);
    Height(out, "floor", square, square.floor);
    Height(out, "ceiling", square, square.ceiling);
    // Our best knowledge of the box word's packing, beside the word itself.
    out.Key("box").BeginObject();
    const std::int32_t box = square.Box();
    out.Key("index");
    // A negative index from Box() is written as null.
    if (box < 0) {
        out.Value(nullptr);
    } else {
        out.Value(box);
    }
    out.Member("material", square.Material());
    out.Member("blocking", square.Blocking());
    out.Member("word", square.boxWord);
    out.End();
    RoomLink(out, "roomBelow", square.roomBelowByte);
    RoomLink(out, "roomAbove", square.roomAboveByte);
    out.Key("entries").BeginArray();
    // Entries and raw words are slices of the shared data.entries and data.floorWords arrays, each
    // cut short once the stream is full.
    for (std::uint32_t e = 0; e < square.entryCount && out.Continue(); ++e)
        Entry(out, data, data.entries[square.firstEntry + e]);
    out.End();
    out.Key("words").BeginArray();
    for (std::uint32_t w = 0; w < square.wordCount && out.Continue(); ++w)
        out.Value(data.floorWords[square.firstWord + w]);
    out.End();
    out.End();
}

void Trigger(JsonStream& out, const world::HiddenData& data, const world::TriggerPlace& place) {
    // A trigger place refers to its floor entry by index; the row joins that entry's trigger
    // fields with the place's room and square.
    const world::FloorEntry& entry = data.entries[place.entry];
    out.BeginObject();
    out.Member("room", place.room);
    out.Member("x", place.x);
    out.Member("z", place.z);
    out.Member("kind", world::TriggerKindName(entry.subFunction));
    out.Member("timer", entry.timer);
    out.Member("once", entry.once);
    out.Member("mask", entry.mask);
    out.Key("actions");
    Actions(out, data, entry);
    out.End();
}

void Flyby(JsonStream& out, const world::FlybySequence& flyby) {
    out.BeginObject();
    out.Member("sequence", flyby.sequence);
    out.Key("cameras").BeginArray();
    for (std::size_t c = 0; c < flyby.cameras.size() && out.Continue(); ++c) {
        const world::FlybyCamera& camera = flyby.cameras[c];
        out.BeginObject();
        out.Member("index", camera.order);
        out.Key("position");
        At(out, camera.position);
        out.Key("target");
        At(out, camera.target);
        out.End();
    }
    out.End();
    out.End();
}

// With no room given every value passes; otherwise the value must be non-negative and equal the
// room, so a negative room never matches.
bool InRoom(std::optional<std::size_t> room, std::int64_t value) {
    return !room || (value >= 0 && static_cast<std::uint64_t>(value) == *room);
}

}  // namespace

ListedRows WriteHiddenList(const world::HiddenData& data, HiddenList list, std::optional<std::size_t> room,
                           const world::ObjectTypeNames& names, JsonStream& out) {
    BoundedRows rows(out);
    out.BeginArray();
    switch (list) {
        case HiddenList::Squares:
            // Squares are listed per room only: without a room, or with one past the last, the
            // array stays empty.
            if (!room || *room >= data.rooms.size()) break;
            for (const world::Square& square : data.rooms[*room].squares) {
                // Take is called for every square, even past the bound, so the total still counts
                // rows that were not written.
                if (rows.Take()) Square(out, data, square);
            }
            break;
        case HiddenList::Triggers:
            for (const world::TriggerPlace& place : data.triggers) {
                if (InRoom(room, place.room) && rows.Take()) Trigger(out, data, place);
            }
            break;
        case HiddenList::Cameras:
            for (std::size_t i = 0; i < data.cameras.size(); ++i) {
                const world::Camera& camera = data.cameras[i];
                // A sink's room holds its strength: it lies in no room.
                if (room && (camera.sink || !InRoom(room, camera.room))) continue;
                // A row past the bound is skipped, but the loop goes on so Take counts the
                // remaining rows into the total.
                if (!rows.Take()) continue;
                out.BeginObject();
                // The index is the camera's place in data.cameras, sinks included, so it does not
                // shift when the room filter drops rows.
                out.Member("index", i);
                out.Key("position");
                At(out, camera.position);
                out.Member("room", camera.room);
                out.Member("sink", camera.sink);
                out.End();
            }
            break;
        case HiddenList::Flybys:
            for (const world::FlybySequence& flyby : data.flybys) {
                // Flybys and sounds have no room, so a given room is ignored for them.
                if (rows.Take()) Flyby(out, flyby);
            }
            break;
        case HiddenList::Sounds:
            for (const world::SoundSource& source : data.soundSources) {
                if (!rows.Take()) continue;
                out.BeginObject();
                out.Key("position");
                At(out, source.position);
                out.Member("sound", source.sound);
                out.End();
            }
            break;
        case HiddenList::Lights:
            for (const world::RoomLight& light : data.lights) {
                if (!InRoom(room, light.room) || !rows.Take()) continue;
                out.BeginObject();
                out.Member("room", light.room);
                out.Key("position");
                At(out, light.position);
                out.Key("colour");
                Numbers(out, light.colour);
                out.Member("type", world::LightTypeName(light.type));
                out.End();
            }
            break;
        case HiddenList::Ai:
            for (const world::AiObject& object : data.aiObjects) {
                if (!InRoom(room, object.room) || !rows.Take()) continue;
                out.BeginObject();
                out.Member("type", object.type);
                out.Member("typeName", TypeNameJson(names, object.type));
                out.Member("room", object.room);
                out.Key("position");
                At(out, object.position);
                out.End();
            }
            break;
        // Rooms, items and statics are not written here; they give an empty array with no rows.
        case HiddenList::Rooms:
        case HiddenList::Items:
        case HiddenList::Statics:
            break;
    }
    // The outer array is closed even when rows stopped at the bound, as every inner array was, so
    // the list ends as valid JSON.
    out.End();
    return rows.Result();
}

}  // namespace command_line
