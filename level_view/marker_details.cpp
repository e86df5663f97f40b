#include "marker_details.h"

#include <cstdio>

#include "world/hidden_data_names.h"

namespace level_view {

namespace {

std::string Row(const std::string& name, const std::string& value) {
    return "<tr><td valign=top><b>" + name + "</b></td><td>" + value + "</td></tr>";
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string PositionText(const world::Position& p) {
    return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
}

std::string RoomLink(std::int64_t room, bool exists) {
    if (!exists) return "room " + std::to_string(room) + " (missing)";
    return "<a href=\"room:" + std::to_string(room) + "\">room " + std::to_string(room) + "</a>";
}

std::string Table(const std::string& title, const std::string& rows) {
    return "<h3>" + title + "</h3><table>" + rows + "</table>";
}

}  // namespace

std::string MarkerDetailsHtml(const world::HiddenData& hidden, const MarkerRef& marker) {
    switch (marker.kind) {
        case MarkerKind::Camera:
        case MarkerKind::Sink: {
            if (marker.index >= hidden.cameras.size()) break;
            const world::Camera& camera = hidden.cameras[marker.index];
            std::string rows = Row("Position", PositionText(camera.position));
            rows += camera.sink ? Row("Strength", std::to_string(camera.room) + " (stored as its room)")
                                : Row("Room", RoomLink(camera.room, camera.roomExists));
            rows += Row("Flags", Hex(camera.flags));
            return Table((camera.sink ? "Sink " : "Camera ") + std::to_string(marker.index), rows);
        }
        case MarkerKind::Flyby: {
            if (marker.index >= hidden.flybys.size() || marker.camera >= hidden.flybys[marker.index].cameras.size())
                break;
            const world::FlybySequence& sequence = hidden.flybys[marker.index];
            const world::FlybyCamera& camera = sequence.cameras[marker.camera];
            std::string rows =
                Row("Sequence", std::to_string(sequence.sequence) + ", camera " + std::to_string(camera.order) +
                                    " of " + std::to_string(sequence.cameras.size()));
            rows += Row("Position", PositionText(camera.position));
            rows += Row("Target", PositionText(camera.target));
            rows += Row("Room", RoomLink(camera.room, camera.roomExists));
            rows += Row("Field of view", std::to_string(camera.fov));
            rows += Row("Roll", std::to_string(camera.roll));
            rows += Row("Timer", std::to_string(camera.timer));
            rows += Row("Speed", std::to_string(camera.speed));
            rows += Row("Flags", Hex(camera.flags));
            return Table("Flyby camera " + std::to_string(camera.index), rows);
        }
        case MarkerKind::Sound: {
            if (marker.index >= hidden.soundSources.size()) break;
            const world::SoundSource& source = hidden.soundSources[marker.index];
            std::string rows = Row("Position", PositionText(source.position));
            rows +=
                Row("Sound", std::to_string(source.sound) +
                                 (source.soundDetail >= 0 ? ", details entry " + std::to_string(source.soundDetail)
                                                          : std::string(", which the sound map names no entry for")));
            rows += Row("Flags", Hex(source.flags));
            return Table("Sound source " + std::to_string(marker.index), rows);
        }
        case MarkerKind::Light: {
            if (marker.index >= hidden.lights.size()) break;
            const world::RoomLight& light = hidden.lights[marker.index];
            std::string rows = Row("Room", RoomLink(light.room, true));
            rows += Row("Type", world::LightTypeName(light.type) + " (" + std::to_string(light.type) + ")");
            rows += Row("Position", PositionText(light.position));
            rows += Row("Colour", std::to_string(light.colour[0]) + ", " + std::to_string(light.colour[1]) + ", " +
                                      std::to_string(light.colour[2]));
            rows += Row("Intensity", std::to_string(light.intensity));
            rows += Row("In, out", Number(light.in) + ", " + Number(light.out));
            rows += Row("Length, cutoff", Number(light.length) + ", " + Number(light.cutoff));
            rows += Row("Direction", Number(light.direction[0]) + ", " + Number(light.direction[1]) + ", " +
                                         Number(light.direction[2]));
            return Table("Light " + std::to_string(marker.index), rows);
        }
        case MarkerKind::Ai: {
            if (marker.index >= hidden.aiObjects.size()) break;
            const world::AiObject& ai = hidden.aiObjects[marker.index];
            std::string rows = Row("Type", "object id " + std::to_string(ai.type));
            rows += Row("Room", RoomLink(ai.room, ai.roomExists));
            rows += Row("Position", PositionText(ai.position));
            rows += Row("Parameter", std::to_string(ai.parameter));
            rows += Row("Flags", Hex(ai.flags));
            rows += Row("Angle", std::to_string(ai.angle));
            return Table("AI object " + std::to_string(marker.index), rows);
        }
    }
    return "<p>The level holds no such marker.</p>";
}

}  // namespace level_view
