// The level's markers in the level view (View > Markers): cameras, sinks,
// flyby paths (a smooth curve through each sequence's cameras, each camera
// a small frustum toward its target), sound sources, lights (in their
// colour; point lights with a ring of their reach) and AI objects, drawn as
// line shapes over the picture. Each marker can be picked by its place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "highlight_lines.h"
#include "world/hidden_data.h"

namespace level_view {

enum class MarkerKind : std::uint8_t { Camera, Sink, Flyby, Sound, Light, Ai };
inline constexpr std::size_t kMarkerKinds = 6;

struct MarkerRef {
    MarkerKind kind = MarkerKind::Camera;
    // Cameras and sinks: in HiddenData::cameras; flybys: the sequence's
    // position in HiddenData::flybys and the camera's in it; sounds,
    // lights, AI objects: in their vectors.
    std::uint32_t index = 0;
    std::uint32_t camera = 0;

    bool operator==(const MarkerRef&) const = default;
};

struct Rgb8 {
    std::uint8_t r = 255, g = 255, b = 255;
};

// A marker's place and the lines of its shape, in its colour.
struct MarkerShape {
    MarkerRef ref;
    world::Vec3 place;
    Rgb8 colour;
    std::vector<LineSegment> lines;
};

// Every marker of the kinds switched on, in a fixed order, until their
// lines reach kMostOverlayLines. A flyby path's curve comes with its
// sequence's first camera.
std::vector<MarkerShape> MarkerShapes(const world::HiddenData& hidden, const std::array<bool, kMarkerKinds>& shown);

// The marker a "camera:N" link (a camera or sink, N its index) or a
// "flyby:S" link (the first camera of flyby sequence S) names, if the
// level holds it.
std::optional<MarkerRef> MarkerOfLink(const world::HiddenData& hidden, const std::string& link);

// The name of a kind, as the View > Markers menu shows it.
const char* MarkerKindName(MarkerKind kind);

// What the markers' legend says of a kind: the colour its shapes are drawn
// in (a light's shapes take the light's own colour instead) and its shape
// in words. MarkerShapes draws with these colours.
struct MarkerLegendEntry {
    Rgb8 colour;
    bool ownColour = false;  // each marker drawn in a colour of its own
    const char* shape = "";
};
MarkerLegendEntry MarkerLegend(MarkerKind kind);

}  // namespace level_view
