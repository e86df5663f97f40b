#include "marker_details.h"

#include "base/number_text.h"
#include "details_html.h"
#include "world/hidden_data_names.h"

namespace level_view {

namespace {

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
            std::string rows = DetailsRow("Position", world::PositionText(camera.position));
            rows += camera.sink ? DetailsRow("Strength", std::to_string(camera.room) + " (stored as its room)")
                                : DetailsRow("Room", StoredRoomLink(camera.room, camera.roomExists));
            rows += DetailsRow("Flags", base::Hex(camera.flags));
            return Table((camera.sink ? "Sink " : "Camera ") + std::to_string(marker.index), rows);
        }
        case MarkerKind::Flyby: {
            if (marker.index >= hidden.flybys.size() || marker.camera >= hidden.flybys[marker.index].cameras.size())
                break;
            const world::FlybySequence& sequence = hidden.flybys[marker.index];
            const world::FlybyCamera& camera = sequence.cameras[marker.camera];
            std::string rows =
                DetailsRow("Sequence", std::to_string(sequence.sequence) + ", camera " + std::to_string(camera.order) +
                                           " of " + std::to_string(sequence.cameras.size()));
            rows += DetailsRow("Position", world::PositionText(camera.position));
            rows += DetailsRow("Target", world::PositionText(camera.target));
            rows += DetailsRow("Room", StoredRoomLink(camera.room, camera.roomExists));
            rows += DetailsRow("Field of view", std::to_string(camera.fov));
            rows += DetailsRow("Roll", std::to_string(camera.roll));
            rows += DetailsRow("Timer", std::to_string(camera.timer));
            rows += DetailsRow("Speed", std::to_string(camera.speed));
            rows += DetailsRow("Flags", base::Hex(camera.flags));
            return Table("Flyby camera " + std::to_string(camera.index), rows);
        }
        case MarkerKind::Sound: {
            if (marker.index >= hidden.soundSources.size()) break;
            const world::SoundSource& source = hidden.soundSources[marker.index];
            std::string rows = DetailsRow("Position", world::PositionText(source.position));
            rows += DetailsRow("Sound",
                               std::to_string(source.sound) +
                                   (source.soundDetail >= 0 ? ", details entry " + std::to_string(source.soundDetail)
                                                            : std::string(", which the sound map names no entry for")));
            rows += DetailsRow("Flags", base::Hex(source.flags));
            return Table("Sound source " + std::to_string(marker.index), rows);
        }
        case MarkerKind::Light: {
            if (marker.index >= hidden.lights.size()) break;
            const world::RoomLight& light = hidden.lights[marker.index];
            std::string rows = DetailsRow("Room", StoredRoomLink(light.room, true));
            rows += DetailsRow("Type", world::LightTypeName(light.type) + " (" + std::to_string(light.type) + ")");
            rows += DetailsRow("Position", world::PositionText(light.position));
            rows += DetailsRow("Colour", std::to_string(light.colour[0]) + ", " + std::to_string(light.colour[1]) +
                                             ", " + std::to_string(light.colour[2]));
            rows += DetailsRow("Intensity", std::to_string(light.intensity));
            rows += DetailsRow("In, out", base::CompactNumber(light.in) + ", " + base::CompactNumber(light.out));
            rows += DetailsRow("Length, cutoff",
                               base::CompactNumber(light.length) + ", " + base::CompactNumber(light.cutoff));
            rows += DetailsRow("Direction", base::CompactNumber(light.direction[0]) + ", " +
                                                base::CompactNumber(light.direction[1]) + ", " +
                                                base::CompactNumber(light.direction[2]));
            return Table("Light " + std::to_string(marker.index), rows);
        }
        case MarkerKind::Ai: {
            if (marker.index >= hidden.aiObjects.size()) break;
            const world::AiObject& ai = hidden.aiObjects[marker.index];
            std::string rows = DetailsRow("Type", "object id " + std::to_string(ai.type));
            rows += DetailsRow("Room", StoredRoomLink(ai.room, ai.roomExists));
            rows += DetailsRow("Position", world::PositionText(ai.position));
            rows += DetailsRow("Parameter", std::to_string(ai.parameter));
            rows += DetailsRow("Flags", base::Hex(ai.flags));
            rows += DetailsRow("Angle", std::to_string(ai.angle));
            return Table("AI object " + std::to_string(marker.index), rows);
        }
    }
    return "<p>The level holds no such marker.</p>";
}

}  // namespace level_view
