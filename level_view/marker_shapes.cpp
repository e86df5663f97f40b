/*
 * Builds the line shapes that draw each hidden-data marker and turns a panel link back into a
 * marker reference. MarkerShapes visits cameras, flyby sequences, sound sources, lights and AI
 * objects in that order. It makes one MarkerShape per marker, its lines built by the small helpers
 * Box, Diamond, Ring, Frustum and Curve. A running line count, shared by the `on` and `keep`
 * lambdas, ends the walk once kMostOverlayLines is reached. MarkerLegend supplies the colours,
 * except for lights, which use their own. MarkerOfLink parses "kind:number" text and checks the
 * number against the level before returning a reference.
 */
#include "marker_shapes.h"

#include <charconv>
#include <cmath>

#include "world/catmull_rom.h"

namespace level_view {

namespace {

constexpr float kReach = 128.0f;  // file units from a marker's place to its shape's edge
constexpr float kFrustumLength = 512.0f;
constexpr int kRingSegments = 32;
constexpr int kCurveSteps = 12;  // between two flyby cameras
constexpr float kPi = 3.14159265358979f;

// Converts a stored position to the float vector the shapes are built from.
world::Vec3 At(const world::Position& position) {
    return world::Vec3{static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(position.z)};
}

// Draws a cube of half-side r. Corners are numbered 0 to 7, with bits 1, 2 and 4 choosing max x, y
// and z. Each corner is joined along every axis whose bit it lacks, which gives each of the 12
// edges exactly once: corner 0 gets edges to 1, 2 and 4, and corner 7 gets none.
void Box(const world::Vec3& c, float r, std::vector<LineSegment>& lines) {
    world::Bounds box;
    box.Add(world::Vec3{c.x - r, c.y - r, c.z - r});
    box.Add(world::Vec3{c.x + r, c.y + r, c.z + r});
    for (int k = 0; k < 8; ++k)
        for (int bit : {1, 2, 4}) {
            if (k & bit) continue;
            const auto corner = [&](int i) {
                return world::Vec3{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                                   (i & 4) ? box.max.z : box.min.z};
            };
            lines.push_back({corner(k), corner(k | bit)});
        }
}

// Six points on the axes, joined: a diamond.
void Diamond(const world::Vec3& c, float r, std::vector<LineSegment>& lines) {
    // Points come in pairs per axis: 0 and 1 on x, 2 and 3 on y, 4 and 5 on z. Skipping pairs with
    // equal a/2 drops the 3 opposite pairs, so 12 of the 15 joins are drawn.
    const world::Vec3 points[6] = {{c.x + r, c.y, c.z}, {c.x - r, c.y, c.z}, {c.x, c.y + r, c.z},
                                   {c.x, c.y - r, c.z}, {c.x, c.y, c.z + r}, {c.x, c.y, c.z - r}};
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            if (a / 2 != b / 2) lines.push_back({points[a], points[b]});
}

// A horizontal ring.
void Ring(const world::Vec3& c, float radius, std::vector<LineSegment>& lines) {
    // Draws 32 chords in the x-z plane at the centre's height. Segment s spans angles s and s+1,
    // so the last one ends at 2π, back at the start.
    for (int s = 0; s < kRingSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kRingSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kRingSegments;
        lines.push_back({{c.x + radius * std::cos(a0), c.y, c.z + radius * std::sin(a0)},
                         {c.x + radius * std::cos(a1), c.y, c.z + radius * std::sin(a1)}});
    }
}

// A pyramid from the eye toward the target, its base kFrustumLength away.
void Frustum(const world::Vec3& eye, const world::Vec3& target, std::vector<LineSegment>& lines) {
    // When the target equals the eye, or the length is NaN or infinite, there is no direction. The
    // negated comparison also catches NaN, and a camera-sized box is drawn instead.
    world::Vec3 forward = target - eye;
    const float length = world::Length(forward);
    if (!(length > 0) || !std::isfinite(length)) {
        Box(eye, kReach / 2, lines);
        return;
    }
    forward = forward * (1.0f / length);
    // World up is -y here, as the sink's "line down" along +y shows. A forward pointing straight
    // up or down makes this cross product vanish, so the x axis is used as the side instead.
    world::Vec3 side = world::Cross(forward, world::Vec3{0, -1, 0});
    if (world::Dot(side, side) < 1e-6f) side = world::Vec3{1, 0, 0};
    side = side * (1.0f / world::Length(side));
    // Side and forward are perpendicular unit vectors, so up needs no normalising.
    const world::Vec3 up = world::Cross(side, forward);
    const world::Vec3 base = eye + forward * kFrustumLength;
    // The base rectangle's half-width is 204.8, so the base is 409.6 wide and, at 0.75 of that,
    // 307.2 tall.
    const float half = kFrustumLength * 0.4f;
    const world::Vec3 corners[4] = {base + side * half + up * half * 0.75f, base - side * half + up * half * 0.75f,
                                    base - side * half - up * half * 0.75f, base + side * half - up * half * 0.75f};
    // Adds 8 lines in all: 4 from the eye to the corners and 4 base edges.
    for (int c = 0; c < 4; ++c) {
        lines.push_back({eye, corners[c]});
        lines.push_back({corners[c], corners[(c + 1) % 4]});
    }
}

// The smooth curve a flyby's camera follows, in short lines.
void Curve(const std::vector<world::Vec3>& points, std::vector<LineSegment>& lines) {
    // For n points there are n-1 pieces of 12 lines each. A single point, or none, gives no lines.
    for (std::size_t piece = 0; piece + 1 < points.size(); ++piece) {
        world::Vec3 previous = points[piece];
        for (int s = 1; s <= kCurveSteps; ++s) {
            const world::Vec3 next = world::CurvePoint(points, piece, static_cast<float>(s) / kCurveSteps);
            lines.push_back({previous, next});
            previous = next;
        }
    }
}

}  // namespace

// Returns nothing for text without a colon, digits that are empty, signed or overflowing, or
// anything after the digits. For example, "camera:12x" stops before "x" and is rejected.
std::optional<MarkerRef> MarkerOfLink(const world::HiddenData& hidden, const std::string& link) {
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = link.substr(0, colon), digits = link.substr(colon + 1);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // The sink flag picks the kind, so the reference equals the one MarkerShapes makes for the
    // same camera.
    if (kind == "camera" && number < hidden.cameras.size())
        return MarkerRef{hidden.cameras[number].sink ? MarkerKind::Sink : MarkerKind::Camera, number, 0};
    // N matches a sequence's own `sequence` number, not its position. The first sequence with that
    // number and at least one camera wins, and its position becomes the index. For example, if
    // flybys[2] has sequence 7, "flyby:7" gives index 2, camera 0.
    if (kind == "flyby") {
        for (std::size_t s = 0; s < hidden.flybys.size(); ++s)
            if (hidden.flybys[s].sequence == number && !hidden.flybys[s].cameras.empty())
                return MarkerRef{MarkerKind::Flyby, static_cast<std::uint32_t>(s), 0};
    }
    return std::nullopt;
}

const char* MarkerKindName(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Camera:
            return "Cameras";
        case MarkerKind::Sink:
            return "Sinks";
        case MarkerKind::Flyby:
            return "Flyby paths";
        case MarkerKind::Sound:
            return "Sound sources";
        case MarkerKind::Light:
            return "Lights";
        case MarkerKind::Ai:
            return "AI objects";
    }
    // Reached only for a value outside the enumerators.
    return "Markers";
}

MarkerLegendEntry MarkerLegend(MarkerKind kind) {
    switch (kind) {
        case MarkerKind::Camera:
            return {{255, 255, 255}, false, "box"};
        case MarkerKind::Sink:
            return {{80, 160, 255}, false, "diamond, a line down"};
        case MarkerKind::Flyby:
            return {{255, 160, 40}, false, "frustum toward its target, the path a curve"};
        case MarkerKind::Sound:
            return {{120, 255, 120}, false, "small diamond"};
        case MarkerKind::Light:
            return {{255, 255, 255}, true, "cross in its colour, a point light's reach a ring"};
        case MarkerKind::Ai:
            return {{255, 80, 200}, false, "pyramid in a ring"};
    }
    // Reached only for a value outside the enumerators, giving the default white.
    return {};
}

std::vector<MarkerShape> MarkerShapes(const world::HiddenData& hidden, const std::array<bool, kMarkerKinds>& shown) {
    // The total number of segments in the shapes kept so far.
    std::size_t lines = 0;
    // Every kind is drawn while the lines stay within the bound.
    const auto on = [&](MarkerKind kind) { return shown[static_cast<std::size_t>(kind)] && lines < kMostOverlayLines; };
    std::vector<MarkerShape> shapes;
    // A shape that starts below the bound is kept whole, so the total can pass kMostOverlayLines
    // by up to one shape's lines.
    const auto keep = [&](MarkerShape&& shape) {
        if (lines >= kMostOverlayLines) return;
        lines += shape.lines.size();
        shapes.push_back(std::move(shape));
    };
    for (std::size_t c = 0; c < hidden.cameras.size() && lines < kMostOverlayLines; ++c) {
        const world::Camera& camera = hidden.cameras[c];
        const MarkerKind kind = camera.sink ? MarkerKind::Sink : MarkerKind::Camera;
        if (!on(kind)) continue;
        // The shape's place is also where it can be picked.
        MarkerShape shape{{kind, static_cast<std::uint32_t>(c), 0}, At(camera.position), MarkerLegend(kind).colour, {}};
        if (camera.sink) {
            Diamond(shape.place, kReach, shape.lines);
            // The sink's line runs 384 units along +y.
            shape.lines.push_back({shape.place, shape.place + world::Vec3{0, kReach * 3, 0}});
        } else {
            Box(shape.place, kReach / 2, shape.lines);
        }
        keep(std::move(shape));
    }
    if (on(MarkerKind::Flyby)) {
        for (std::size_t s = 0; s < hidden.flybys.size() && lines < kMostOverlayLines; ++s) {
            const world::FlybySequence& sequence = hidden.flybys[s];
            std::vector<world::Vec3> path;
            // The path holds every camera of the sequence in stored order. Every camera's frustum
            // still needs it for the shared curve.
            for (const world::FlybyCamera& camera : sequence.cameras) path.push_back(At(camera.position));
            for (std::size_t c = 0; c < sequence.cameras.size(); ++c) {
                MarkerShape shape{{MarkerKind::Flyby, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(c)},
                                  path[c],
                                  MarkerLegend(MarkerKind::Flyby).colour,
                                  {}};
                Frustum(shape.place, At(sequence.cameras[c].target), shape.lines);
                // The curve is attached only to camera 0, so it is drawn once per sequence.
                if (c == 0) Curve(path, shape.lines);
                keep(std::move(shape));
            }
        }
    }
    if (on(MarkerKind::Sound)) {
        for (std::size_t i = 0; i < hidden.soundSources.size() && lines < kMostOverlayLines; ++i) {
            MarkerShape shape{{MarkerKind::Sound, static_cast<std::uint32_t>(i), 0},
                              At(hidden.soundSources[i].position),
                              MarkerLegend(MarkerKind::Sound).colour,
                              {}};
            Diamond(shape.place, kReach / 2, shape.lines);
            keep(std::move(shape));
        }
    }
    if (on(MarkerKind::Light)) {
        for (std::size_t i = 0; i < hidden.lights.size() && lines < kMostOverlayLines; ++i) {
            const world::RoomLight& light = hidden.lights[i];
            MarkerShape shape{{MarkerKind::Light, static_cast<std::uint32_t>(i), 0},
                              At(light.position),
                              Rgb8{light.colour[0], light.colour[1], light.colour[2]},
                              {}};
            const world::Vec3& p = shape.place;
            // Draws a cross of three 256-unit lines, one along each axis.
            for (const world::Vec3& axis :
                 {world::Vec3{kReach, 0, 0}, world::Vec3{0, kReach, 0}, world::Vec3{0, 0, kReach}})
                shape.lines.push_back({p - axis, p + axis});
            // A point light's reach, when it is a sane distance.
            if (light.type == 1 && light.out > 0 && light.out < 1e6f) Ring(p, light.out, shape.lines);
            keep(std::move(shape));
        }
    }
    if (on(MarkerKind::Ai)) {
        for (std::size_t i = 0; i < hidden.aiObjects.size() && lines < kMostOverlayLines; ++i) {
            MarkerShape shape{{MarkerKind::Ai, static_cast<std::uint32_t>(i), 0},
                              At(hidden.aiObjects[i].position),
                              MarkerLegend(MarkerKind::Ai).colour,
                              {}};
            const world::Vec3& p = shape.place;
            // The apex sits 256 units above the place, since -y is up.
            const world::Vec3 top = p + world::Vec3{0, -kReach * 2, 0};
            // Each of the four corners of a 256-unit square at the place's height is joined only
            // to the apex. No base edges are drawn.
            for (const world::Vec3& corner :
                 {world::Vec3{p.x - kReach, p.y, p.z - kReach}, world::Vec3{p.x + kReach, p.y, p.z - kReach},
                  world::Vec3{p.x + kReach, p.y, p.z + kReach}, world::Vec3{p.x - kReach, p.y, p.z + kReach}})
                shape.lines.push_back({corner, top});
            // The radius is 128·1.41 ≈ 180.5, close to the corners' distance of 128·√2 ≈ 181, so
            // the ring runs about through the base corners.
            Ring(p, kReach * 1.41f, shape.lines);
            keep(std::move(shape));
        }
    }
    return shapes;
}

}  // namespace level_view
