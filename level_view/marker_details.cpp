/*
 * Builds the HTML details of one marker from the level's hidden data: a titled table of label and
 * value rows, chosen by the marker's kind. The marker's index, and for a flyby its camera within
 * the sequence, are checked against the hidden data first. An index out of range breaks out of the
 * switch to the single paragraph saying there is no such marker. Rooms are written as links by
 * StoredRoomLink, and cameras and flyby cameras also list the triggers that name them.
 */
#include "marker_details.h"

#include "base/number_text.h"
#include "details_html.h"
#include "square_details.h"
#include "world/hidden_data_names.h"

namespace level_view {

namespace {

// A heading over a table whose rows the caller built as DetailsRow strings.
std::string Table(const std::string& title, const std::string& rows) {
    return "<h3>" + title + "</h3><table>" + rows + "</table>";
}

// Two stored numbers as compact text, separated by a comma.
std::string Pair(float a, float b) {
    return base::CompactNumber(a) + ", " + base::CompactNumber(b);
}

// A light's fade and cone as stored, with what they mean for its type: a
// point, shadow or fog bulb fades between the distances `in` and `out`; a
// spot's `in` and `out` are its cone's inner and outer angles, `length`
// and `cutoff` its reach. What a type does not use is shown as stored.
std::string LightReachRows(const world::RoomLight& light) {
    // The type numbers this code tells apart; any other type shows its pairs as stored, under
    // neutral labels.
    constexpr std::uint8_t kPoint = 1, kSpot = 2, kShadow = 3, kFogBulb = 4;
    std::string rows;
    if (light.type == kPoint || light.type == kShadow || light.type == kFogBulb) {
        rows += DetailsRow("Falloff", "fades from " + base::CompactNumber(light.in) + " to " +
                                          base::CompactNumber(light.out) +
                                          " units away (in, out: " + Pair(light.in, light.out) + ")");
    } else if (light.type == kSpot) {
        rows +=
            DetailsRow("Cone", "inner angle " + base::CompactNumber(light.in) + ", outer angle " +
                                   base::CompactNumber(light.out) + " (in, out: " + Pair(light.in, light.out) + ")");
    } else {
        rows += DetailsRow("In, out", Pair(light.in, light.out));
    }
    // Only a spot reads length and cutoff as its reach; every other type shows the pair as stored.
    if (light.type == kSpot) {
        rows += DetailsRow("Reach", "length " + base::CompactNumber(light.length) + ", cutoff " +
                                        base::CompactNumber(light.cutoff) + " (as stored)");
    } else {
        rows += DetailsRow("Length, cutoff", Pair(light.length, light.cutoff));
    }
    return rows;
}

}  // namespace

std::string MarkerDetailsHtml(const world::HiddenData& hidden, const MarkerRef& marker,
                              const world::ObjectTypeNames& names) {
    switch (marker.kind) {
        case MarkerKind::Camera:
        case MarkerKind::Sink: {
            // Cameras and sinks share the cameras array, and the sink flag picks the title and
            // rows that apply.
            if (marker.index >= hidden.cameras.size()) break;
            const world::Camera& camera = hidden.cameras[marker.index];
            std::string rows = DetailsRow("Position", world::PositionText(camera.position));
            // A sink stores its strength where a camera stores its room, so the value is shown as
            // a number, not as a room link.
            rows += camera.sink ? DetailsRow("Strength", std::to_string(camera.room) + " (stored as its room)")
                                : DetailsRow("Room", StoredRoomLink(camera.room, camera.roomExists));
            rows += DetailsRow("Flags", base::Hex(camera.flags));
            rows += TriggersOnCameraHtml(hidden, marker.index);
            return Table((camera.sink ? "Sink " : "Camera ") + std::to_string(marker.index), rows);
        }
        case MarkerKind::Flyby: {
            // For a flyby, the index picks the sequence and `camera` picks the camera within it;
            // both must be in range.
            if (marker.index >= hidden.flybys.size() || marker.camera >= hidden.flybys[marker.index].cameras.size())
                break;
            const world::FlybySequence& sequence = hidden.flybys[marker.index];
            const world::FlybyCamera& camera = sequence.cameras[marker.camera];
            // The total is the sequence's camera count, while the number shown is the camera's own
            // stored order. The title uses the camera's index, not its place in the sequence.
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
            // Triggers are matched by the sequence's stored number, not by its position in the
            // array.
            rows += TriggersOnFlybyHtml(hidden, sequence.sequence);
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
            // A light's room is passed to StoredRoomLink as existing, with no check against the
            // level's rooms.
            std::string rows = DetailsRow("Room", StoredRoomLink(light.room, true));
            rows += DetailsRow("Type", world::LightTypeName(light.type) + " (" + std::to_string(light.type) + ")");
            rows += DetailsRow("Position", world::PositionText(light.position));
            rows += DetailsRow("Colour", std::to_string(light.colour[0]) + ", " + std::to_string(light.colour[1]) +
                                             ", " + std::to_string(light.colour[2]));
            rows += DetailsRow("Intensity", std::to_string(light.intensity) + " (as stored)");
            rows += LightReachRows(light);
            rows += DetailsRow("Direction", base::CompactNumber(light.direction[0]) + ", " +
                                                base::CompactNumber(light.direction[1]) + ", " +
                                                base::CompactNumber(light.direction[2]));
            return Table("Light " + std::to_string(marker.index), rows);
        }
        case MarkerKind::Ai: {
            if (marker.index >= hidden.aiObjects.size()) break;
            const world::AiObject& ai = hidden.aiObjects[marker.index];
            // The type shows as its label in `names`, passed through DetailsText.
            std::string rows = DetailsRow("Type", "object id " + DetailsText(names.Label(ai.type)));
            rows += DetailsRow("Room", StoredRoomLink(ai.room, ai.roomExists));
            rows += DetailsRow("Position", world::PositionText(ai.position));
            rows += DetailsRow("Parameter", std::to_string(ai.parameter));
            rows += DetailsRow("Flags", base::Hex(ai.flags));
            rows += DetailsRow("Angle", std::to_string(ai.angle));
            return Table("AI object " + std::to_string(marker.index), rows);
        }
    }
    // Reached when a range check above fails, or for a kind that no case handles.
    return "<p>The level holds no such marker.</p>";
}

}  // namespace level_view
