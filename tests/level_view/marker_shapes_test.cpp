// The markers' shapes and what the panel says of each.
#include <gtest/gtest.h>

#include <cmath>

#include "level_view/marker_details.h"
#include "level_view/marker_shapes.h"
#include "world/object_type_names.h"

namespace {

// Builds one marker of each kind. The sink is copied from the room-0 camera and given room 7,
// which its details show as "Strength 7".
world::HiddenData Markers() {
    world::HiddenData hidden;
    world::Camera camera;
    camera.position = {1000, -500, 2000};
    camera.room = 0;
    camera.roomExists = true;
    world::Camera sink = camera;
    sink.sink = true;
    sink.room = 7;
    hidden.cameras = {camera, sink};
    world::FlybySequence sequence;
    sequence.sequence = 4;
    // Three flyby cameras with indices 10 to 12 sit 2048 units apart along x, each aimed 4096
    // units further along z.
    for (int c = 0; c < 3; ++c) {
        world::FlybyCamera flyby;
        flyby.index = static_cast<std::uint32_t>(10 + c);
        flyby.order = static_cast<std::uint8_t>(c);
        flyby.position = {c * 2048, -1024, 0};
        flyby.target = {c * 2048, -1024, 4096};
        sequence.cameras.push_back(flyby);
    }
    hidden.flybys = {sequence};
    // Light type 1 with out 2048 gives the reach ring a radius of 2048 units.
    world::RoomLight light;
    light.type = 1;
    light.out = 2048;
    light.colour = {255, 128, 0};
    light.position = {0, -1000, 0};
    hidden.lights = {light};
    // One default sound source and one default AI object, so those kinds also produce a shape.
    hidden.soundSources.resize(1);
    hidden.aiObjects.resize(1);
    return hidden;
}

TEST(MarkerShapes, EachKindShowsItsShapeAndOnlyTheKindsSwitchedOn) {
    const world::HiddenData hidden = Markers();
    std::array<bool, level_view::kMarkerKinds> all{};
    all.fill(true);
    const auto shapes = level_view::MarkerShapes(hidden, all);
    // A camera, a sink, three flyby cameras, a sound source, a light, an AI object.
    ASSERT_EQ(shapes.size(), 8u);
    EXPECT_EQ(shapes[0].ref.kind, level_view::MarkerKind::Camera);
    EXPECT_EQ(shapes[0].lines.size(), 12u) << "a box";
    EXPECT_EQ(shapes[1].ref.kind, level_view::MarkerKind::Sink);

    // The path's curve runs from the first camera to the last, through the middle one.
    const auto& first = shapes[2];
    EXPECT_EQ(first.ref, (level_view::MarkerRef{level_view::MarkerKind::Flyby, 0, 0}));
    // The first flyby shape holds its 8 frustum lines followed by the path curve.
    ASSERT_GT(first.lines.size(), 8u);
    const auto curveStart = first.lines[8].from, curveEnd = first.lines.back().to;
    EXPECT_FLOAT_EQ(curveStart.x, 0);
    // The curve ends at the third camera, 2 × 2048 = 4096 along x.
    EXPECT_NEAR(curveEnd.x, 4096, 1e-2);
    EXPECT_EQ(shapes[3].lines.size(), 8u) << "the other cameras: a frustum alone";
    // Each frustum points toward its target (+z).
    for (const auto& line : shapes[3].lines) EXPECT_GE(line.to.z, line.from.z - 1e-3f);

    const auto& lit = shapes[6];
    EXPECT_EQ(lit.ref.kind, level_view::MarkerKind::Light);
    EXPECT_EQ(lit.colour.g, 128);
    // Three cross lines plus 32 ring segments; lines[3] is the first ring segment, at the reach of
    // 2048.
    EXPECT_EQ(lit.lines.size(), 3u + 32u) << "a cross and the ring of its reach";
    EXPECT_NEAR(std::abs(lit.lines[3].from.x), 2048, 1);

    std::array<bool, level_view::kMarkerKinds> lightsOnly{};
    // Only the Light flag is set, so every other kind is left out.
    lightsOnly[static_cast<std::size_t>(level_view::MarkerKind::Light)] = true;
    const auto lights = level_view::MarkerShapes(hidden, lightsOnly);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0].ref.kind, level_view::MarkerKind::Light);
}

TEST(MarkerDetails, NameTheStoredFieldsOfEachMarker) {
    const world::HiddenData hidden = Markers();
    using level_view::MarkerKind;
    const struct {
        level_view::MarkerRef ref;
        // Each case looks for a fragment in the panel's HTML. A flyby ref's second number is the
        // camera's position in its sequence: camera 1 is index 11, "camera 1 of 3" in sequence 4.
        // Position 3 in a three-camera sequence, a second light and a third camera are all out of
        // range and give "no such marker".
        const char* expected;
    } cases[] = {
        {{MarkerKind::Camera, 0, 0}, "<h3>Camera 0</h3>"},
        {{MarkerKind::Camera, 0, 0}, "<a href=\"room:0\">room 0</a>"},
        {{MarkerKind::Sink, 1, 0}, "Strength</b></td><td>7"},
        {{MarkerKind::Flyby, 0, 1}, "<h3>Flyby camera 11</h3>"},
        {{MarkerKind::Flyby, 0, 1}, "4, camera 1 of 3"},
        {{MarkerKind::Light, 0, 0}, "point (1)"},
        {{MarkerKind::Sound, 0, 0}, "<h3>Sound source 0</h3>"},
        {{MarkerKind::Ai, 0, 0}, "<h3>AI object 0</h3>"},
        {{MarkerKind::Flyby, 0, 3}, "no such marker"},
        {{MarkerKind::Light, 1, 0}, "no such marker"},
        {{MarkerKind::Camera, 2, 0}, "no such marker"},
    };
    for (const auto& c : cases) {
        const std::string html = level_view::MarkerDetailsHtml(hidden, c.ref);
        EXPECT_NE(html.find(c.expected), std::string::npos) << c.expected << " in " << html;
    }
}

// An AI object's type is named as an item's is, its markup escaped.
TEST(MarkerDetails, AnAiObjectsTypeIsNamed) {
    world::HiddenData hidden = Markers();
    hidden.aiObjects.resize(3);
    hidden.aiObjects[0].type = 355;
    hidden.aiObjects[1].type = 0;
    hidden.aiObjects[2].type = 12;
    // The name holds <, > and &, which must appear escaped in the HTML. Type 0 takes the built-in
    // LARA and type 12 stays a bare number.
    const base::Result<world::NameTable> table = world::ReadNameTable("355\tHOLE <B> & KEY\n");
    ASSERT_TRUE(table.ok());
    const world::ObjectTypeNames names = world::WithBuiltInNames(table->names);
    using level_view::MarkerKind;
    const struct {
        std::uint32_t index;
        const char* expected;
    } cases[] = {
        {0, "Type</b></td><td>object id 355 HOLE &lt;B&gt; &amp; KEY</td>"},
        {1, "Type</b></td><td>object id 0 LARA</td>"},
        {2, "Type</b></td><td>object id 12</td>"},
    };
    for (const auto& c : cases) {
        const std::string html = level_view::MarkerDetailsHtml(hidden, {MarkerKind::Ai, c.index, 0}, names);
        EXPECT_NE(html.find(c.expected), std::string::npos) << c.expected << " in " << html;
    }
}

// A light's fade, cone and reach are named for its type beside the
// numbers as stored; a camera's details hold the triggers that use it.
TEST(MarkerDetails, ALightsReachByItsTypeAndACamerasTriggers) {
    world::HiddenData hidden = Markers();
    // Every light gets intensity 24, so only the type and the four distances vary.
    const auto light = [](std::uint8_t type, float in, float out, float length, float cutoff) {
        world::RoomLight made;
        made.type = type;
        made.intensity = 24;
        made.in = in;
        made.out = out;
        made.length = length;
        made.cutoff = cutoff;
        return made;
    };
    // Types 1, 3 and 4 read in and out as a fade distance. Type 2 reads them as cone angles and
    // length and cutoff as reach. Types 0 and 9 show only the raw pairs.
    hidden.lights = {light(0, 0, 0, 0, 0),      light(1, 512, 2048, 0, 0),  light(2, 0.5f, 0.75f, 4096, 8192),
                     light(3, 100, 1000, 0, 0), light(4, 1024, 3072, 0, 0), light(9, 1, 2, 3, 4)};
    world::FloorEntry trigger;
    trigger.function = world::floor_function::kTrigger;
    trigger.actionCount = 1;
    hidden.entries = {trigger};
    world::TriggerAction shows;
    // The camera action's parameter 0 names camera 0. The trigger at room 2, square 3, 4 is
    // therefore listed and linked in camera 0's details, and the sink and the flyby show "no
    // trigger".
    shows.action = world::trigger_action::kCamera;
    shows.parameter = 0;
    hidden.actions = {shows};
    hidden.triggers = {world::TriggerPlace{2, 3, 4, 0}};

    using level_view::MarkerKind;
    const struct {
        level_view::MarkerRef ref;
        const char* expected;
    } cases[] = {
        {{MarkerKind::Light, 0, 0}, "Intensity</b></td><td>24 (as stored)"},
        {{MarkerKind::Light, 0, 0}, "In, out</b></td><td>0, 0"},
        {{MarkerKind::Light, 1, 0}, "Falloff</b></td><td>fades from 512 to 2048 units away (in, out: 512, 2048)"},
        {{MarkerKind::Light, 1, 0}, "Length, cutoff</b></td><td>0, 0"},
        {{MarkerKind::Light, 2, 0}, "Cone</b></td><td>inner angle 0.5, outer angle 0.75 (in, out: 0.5, 0.75)"},
        {{MarkerKind::Light, 2, 0}, "Reach</b></td><td>length 4096, cutoff 8192 (as stored)"},
        {{MarkerKind::Light, 3, 0}, "fades from 100 to 1000 units away"},
        {{MarkerKind::Light, 4, 0}, "fades from 1024 to 3072 units away"},
        {{MarkerKind::Light, 5, 0}, "In, out</b></td><td>1, 2"},
        {{MarkerKind::Light, 5, 0}, "Length, cutoff</b></td><td>3, 4"},
        {{MarkerKind::Camera, 0, 0}, "Triggered by</b></td><td><a href=\"square:2:3:4\">room 2, square 3, 4</a>"},
        {{MarkerKind::Sink, 1, 0}, "Triggered by</b></td><td>no trigger"},
        {{MarkerKind::Flyby, 0, 0}, "Triggered by</b></td><td>no trigger"},
    };
    for (const auto& c : cases) {
        const std::string html = level_view::MarkerDetailsHtml(hidden, c.ref);
        EXPECT_NE(html.find(c.expected), std::string::npos) << c.expected << " in " << html;
    }
}

// The legend names each kind with the colour its shapes are drawn in.
TEST(MarkerShapes, TheLegendsColoursAreTheShapesColours) {
    const world::HiddenData hidden = Markers();
    std::array<bool, level_view::kMarkerKinds> all{};
    all.fill(true);
    for (const level_view::MarkerShape& shape : level_view::MarkerShapes(hidden, all)) {
        const level_view::MarkerLegendEntry entry = level_view::MarkerLegend(shape.ref.kind);
        SCOPED_TRACE(level_view::MarkerKindName(shape.ref.kind));
        EXPECT_FALSE(std::string(entry.shape).empty());
        // Kinds whose legend says they take their own colour are skipped; every other shape must
        // match the legend's colour exactly.
        if (entry.ownColour) continue;
        EXPECT_EQ(shape.colour.r, entry.colour.r);
        EXPECT_EQ(shape.colour.g, entry.colour.g);
        EXPECT_EQ(shape.colour.b, entry.colour.b);
    }
}

// "camera:N" names a camera by its index, so camera 1 resolves to the Sink kind. "flyby:N" names a
// sequence by its number, so flyby:4 resolves and flyby:0 does not. An empty or trailing-junk
// number, an unknown prefix or a missing colon gives nullopt.
TEST(MarkerShapes, LinksNameCamerasAndFlybySequencesTheLevelHolds) {
    const world::HiddenData hidden = Markers();
    using level_view::MarkerKind;
    using level_view::MarkerRef;
    const struct {
        const char* link;
        std::optional<MarkerRef> marker;
    } cases[] = {
        {"camera:0", MarkerRef{MarkerKind::Camera, 0, 0}},
        {"camera:1", MarkerRef{MarkerKind::Sink, 1, 0}},
        {"camera:2", std::nullopt},
        {"flyby:4", MarkerRef{MarkerKind::Flyby, 0, 0}},
        {"flyby:0", std::nullopt},
        {"camera:", std::nullopt},
        {"camera:1x", std::nullopt},
        {"light:0", std::nullopt},
        {"camera", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(level_view::MarkerOfLink(hidden, c.link), c.marker) << c.link;
}

// A file claiming a hundred thousand point lights draws a bounded overlay.
TEST(MarkerShapes, AFloodOfMarkersStopsAtTheOverlayBound) {
    world::HiddenData hidden;
    world::RoomLight light;
    light.type = 1;
    light.out = 1024;
    // At 35 lines each, 100000 lights would give 3.5 million lines. The total must stop within 64
    // lines of kMostOverlayLines.
    hidden.lights.assign(100000, light);
    hidden.cameras.resize(10);
    std::array<bool, level_view::kMarkerKinds> all{};
    all.fill(true);
    std::size_t lines = 0;
    for (const auto& shape : level_view::MarkerShapes(hidden, all)) lines += shape.lines.size();
    EXPECT_GE(lines, level_view::kMostOverlayLines);
    EXPECT_LT(lines, level_view::kMostOverlayLines + 64) << "the bound, give or take one marker";
}

}  // namespace
