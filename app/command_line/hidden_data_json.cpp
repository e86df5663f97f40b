#include "app/command_line/hidden_data_json.h"

#include "world/hidden_data_names.h"

namespace command_line {
namespace {

using Json = nlohmann::ordered_json;

Json At(const world::Position& p) {
    return Json::array({p.x, p.y, p.z});
}

Json Action(const world::TriggerAction& action) {
    Json out{{"action", world::ActionName(action.action)}, {"parameter", action.parameter}};
    if (action.hasTiming) {
        out["timer"] = action.timer;
        out["once"] = action.once;
    }
    return out;
}

Json Actions(const world::HiddenData& data, const world::FloorEntry& entry) {
    Json actions = Json::array();
    for (std::uint32_t a = 0; a < entry.actionCount; ++a)
        actions.push_back(Action(data.actions[entry.firstAction + a]));
    return actions;
}

Json Entry(const world::HiddenData& data, const world::FloorEntry& entry) {
    namespace f = world::floor_function;
    Json out{{"function", entry.function}, {"name", world::FloorFunctionName(entry.function)}};
    if (entry.function == f::kOpening) {
        out["room"] = entry.room;
    } else if (entry.function == f::kFloorSlope || entry.function == f::kCeilingSlope) {
        out["x"] = entry.slopeX;
        out["z"] = entry.slopeZ;
    } else if (entry.function == f::kClimbableWalls) {
        Json walls = Json::array();
        const char* sides[] = {"+z", "+x", "-z", "-x"};
        for (int bit = 0; bit < 4; ++bit) {
            if (entry.subFunction >> bit & 1) walls.push_back(sides[bit]);
        }
        out["walls"] = walls;
    } else if (entry.function >= f::kFirstSplit && entry.function <= f::kLastSplit) {
        out["heights"] = entry.triangleHeights;
        out["corners"] = entry.cornerHeights;
        out["diagonal"] = entry.diagonal;
    } else if (entry.function == f::kTrigger) {
        out["kind"] = world::TriggerKindName(entry.subFunction);
        out["timer"] = entry.timer;
        out["once"] = entry.once;
        out["mask"] = entry.mask;
        out["actions"] = Actions(data, entry);
    }
    return out;
}

Json RoomLink(std::uint8_t stored) {
    return stored == 255 ? Json(nullptr) : Json(stored);
}

Json Height(const world::Square& square, std::int8_t steps) {
    return square.IsWall() ? Json(nullptr) : Json(256 * static_cast<int>(steps));
}

Json Squares(const world::HiddenData& data, std::size_t room) {
    Json out = Json::array();
    for (const world::Square& square : data.rooms[room].squares) {
        Json entries = Json::array();
        for (std::uint32_t e = 0; e < square.entryCount; ++e)
            entries.push_back(Entry(data, data.entries[square.firstEntry + e]));
        const std::int32_t box = square.Box();
        out.push_back(
            Json{{"x", square.x},
                 {"z", square.z},
                 {"floor", Height(square, square.floor)},
                 {"ceiling", Height(square, square.ceiling)},
                 // Our best knowledge of the box word's packing, beside the word itself.
                 {"box", Json{{"index", box < 0 ? Json(nullptr) : Json(box)},
                              {"material", square.Material()},
                              {"blocking", square.Blocking()},
                              {"word", square.boxWord}}},
                 {"roomBelow", RoomLink(square.roomBelowByte)},
                 {"roomAbove", RoomLink(square.roomAboveByte)},
                 {"entries", entries},
                 {"words", std::vector<std::uint16_t>(data.floorWords.begin() + square.firstWord,
                                                      data.floorWords.begin() + square.firstWord + square.wordCount)}});
    }
    return out;
}

bool InRoom(std::optional<std::size_t> room, std::int64_t value) {
    return !room || (value >= 0 && static_cast<std::uint64_t>(value) == *room);
}

}  // namespace

nlohmann::ordered_json HiddenListJson(const world::HiddenData& data, HiddenList list, std::optional<std::size_t> room) {
    Json out = Json::array();
    switch (list) {
        case HiddenList::Squares:
            return room && *room < data.rooms.size() ? Squares(data, *room) : out;
        case HiddenList::Triggers:
            for (const world::TriggerPlace& place : data.triggers) {
                if (!InRoom(room, place.room)) continue;
                const world::FloorEntry& entry = data.entries[place.entry];
                out.push_back(Json{{"room", place.room},
                                   {"x", place.x},
                                   {"z", place.z},
                                   {"kind", world::TriggerKindName(entry.subFunction)},
                                   {"timer", entry.timer},
                                   {"once", entry.once},
                                   {"mask", entry.mask},
                                   {"actions", Actions(data, entry)}});
            }
            return out;
        case HiddenList::Cameras:
            for (std::size_t i = 0; i < data.cameras.size(); ++i) {
                const world::Camera& camera = data.cameras[i];
                // A sink's room holds its strength: it lies in no room.
                if (room && (camera.sink || !InRoom(room, camera.room))) continue;
                out.push_back(Json{
                    {"index", i}, {"position", At(camera.position)}, {"room", camera.room}, {"sink", camera.sink}});
            }
            return out;
        case HiddenList::Flybys:
            for (const world::FlybySequence& flyby : data.flybys) {
                Json cameras = Json::array();
                for (const world::FlybyCamera& camera : flyby.cameras)
                    cameras.push_back(Json{
                        {"index", camera.order}, {"position", At(camera.position)}, {"target", At(camera.target)}});
                out.push_back(Json{{"sequence", flyby.sequence}, {"cameras", cameras}});
            }
            return out;
        case HiddenList::Sounds:
            for (const world::SoundSource& source : data.soundSources)
                out.push_back(Json{{"position", At(source.position)}, {"sound", source.sound}});
            return out;
        case HiddenList::Lights:
            for (const world::RoomLight& light : data.lights) {
                if (!InRoom(room, light.room)) continue;
                out.push_back(Json{{"room", light.room},
                                   {"position", At(light.position)},
                                   {"colour", light.colour},
                                   {"type", world::LightTypeName(light.type)}});
            }
            return out;
        case HiddenList::Ai:
            for (const world::AiObject& object : data.aiObjects) {
                if (!InRoom(room, object.room)) continue;
                out.push_back(Json{{"type", object.type}, {"room", object.room}, {"position", At(object.position)}});
            }
            return out;
        case HiddenList::Rooms:
        case HiddenList::Items:
        case HiddenList::Statics:
            return out;
    }
    return out;
}

}  // namespace command_line
