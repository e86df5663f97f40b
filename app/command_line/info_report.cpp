/*
 * Turns a LevelInfo into a compact one-line JSON object with nlohmann::ordered_json, so keys come
 * out in the order written. Texts that may hold arbitrary bytes are first made valid UTF-8 by
 * replacing each byte that does not start a whole sequence.
 */
#include "app/command_line/info_report.h"

#include <nlohmann/json.hpp>

#include "text_output/utf8_sequence.h"

namespace command_line {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& json) {
    // Indent -1 gives compact output, and strict error handling makes dump throw on invalid UTF-8,
    // so every text passes through ValidUtf8 first.
    return json.dump(-1, ' ', false, Json::error_handler_t::strict);
}

}  // namespace

std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A length of zero means the byte at i does not start a whole sequence: one replacement is
        // written for it and only that byte is skipped, so the following byte is examined on its
        // own.
        const std::size_t length = text_output::Utf8SequenceLength(text, i);
        if (length == 0) {
            // These three bytes are the UTF-8 form of U+FFFD.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

std::string JsonString(const std::string& text) {
    return Dump(Json(ValidUtf8(text)));
}

std::string FormatInfoJson(const LevelInfo& info) {
    Json moveables = Json::array();
    for (const MoveableInfo& m : info.moveables) {
        Json offsets = Json::array();
        for (const std::array<std::int16_t, 3>& v : m.offsets) offsets.push_back({v[0], v[1], v[2]});
        moveables.push_back(Json{{"index", m.index},
                                 {"type", m.type},
                                 {"typeName", m.typeName ? Json(*m.typeName) : Json(nullptr)},
                                 {"meshes", m.meshes},
                                 {"offsets", std::move(offsets)},
                                 {"animations", m.animations}});
    }
    Json staticMeshes = Json::array();
    for (const StaticMeshInfo& s : info.staticMeshes)
        staticMeshes.push_back(Json{{"index", s.index}, {"mesh", s.mesh}});
    Json problems = Json::array();
    // Problem texts may carry bytes taken from the file, so they are cleaned too.
    for (const std::string& problem : info.problems) problems.push_back(ValidUtf8(problem));
    const LevelViewInfo& v = info.level;
    const Json report{{"meshes", info.meshes},
                      {"pages", info.pages},
                      {"objectTextures", info.objectTextures},
                      {"rooms", info.rooms},
                      {"moveables", std::move(moveables)},
                      {"staticMeshes", std::move(staticMeshes)},
                      {"level",
                       {{"rooms", v.rooms},
                        {"roomFaces", v.roomFaces},
                        {"placedStatics", v.placedStatics},
                        {"items", v.items},
                        {"itemsDrawn", v.itemsDrawn},
                        {"alternateRooms", v.alternateRooms},
                        {"triggers", v.triggers},
                        {"cameras", v.cameras},
                        {"sinks", v.sinks},
                        {"flybySequences", v.flybySequences},
                        {"soundSources", v.soundSources},
                        {"lights", v.lights},
                        {"aiObjects", v.aiObjects},
                        {"roomSprites", v.roomSprites}}},
                      {"problems", std::move(problems)}};
    return Dump(report);
}

}  // namespace command_line
