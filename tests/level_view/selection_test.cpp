// What the level view shows of a selection, worked out from the world
// alone: the outlines, the details panel's text and links, the command
// that draws the view again, and the fly speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "level_view/fly_speed.h"
#include "level_view/highlight_lines.h"
#include "level_view/list_entries.h"
#include "level_view/selection_details.h"
#include "level_view/view_as_command.h"
#include "world_render/view_camera.h"

namespace {

// One room with a square floor face, a box mesh 100 units long in x, a
// static mesh of it turned a quarter turn, an item posed with the mesh
// raised 50 units, and an item of no moveable (a marker).
world::World SmallWorld() {
    world::World world;
    world::WorldRoom room;
    // The room's origin is (2048, 4096). Its floor is one 1024-unit square at height 0, and the
    // height range yTop to yBottom is what the room details show as "-1024 to 0".
    room.originX = 2048;
    room.originZ = 4096;
    room.yTop = -1024;
    room.yBottom = 0;
    for (const world::Vec3& corner : {world::Vec3{2048, 0, 4096}, world::Vec3{3072, 0, 4096},
                                      world::Vec3{3072, 0, 5120}, world::Vec3{2048, 0, 5120}}) {
        // Each corner also widens room.bounds. The Whole outline of the room is the 12 edges of
        // that box, flat here because every corner is at height 0.
        room.vertices.push_back(world::RoomVertex{corner, 0x7FFF});
        room.bounds.Add(corner);
    }
    world::WorldFace floor;
    // The corners index room.vertices 0 to 3. A corner index past them leaves the face with no
    // outline, as a later test shows.
    floor.corners = {0, 1, 2, 3};
    floor.cornerCount = 4;
    // Texture 0 is the one pushed below, whose page 2 and alpha test the room details report as
    // "Page" 2 and "alpha-tested".
    floor.objectTexture = 0;
    room.faces.push_back(floor);
    world.rooms.push_back(room);
    world::FaceTexture texture;
    texture.page = 2;
    texture.blend = world::BlendMode::AlphaTest;
    world.textures.push_back(texture);

    world::WorldMesh mesh;
    // The mesh box spans x 0 to 100, y -20 to 0 and z -10 to 10.
    for (const world::Vec3& corner : {world::Vec3{0, -20, -10}, world::Vec3{100, 0, 10}}) {
        mesh.vertices.push_back(corner);
        mesh.bounds.Add(corner);
    }
    world.meshes.push_back(mesh);

    world::StaticPlacement placed;
    placed.indexInRoom = 0;
    placed.staticMesh = 7;
    placed.position = {2500, 0, 4500};
    // 16384 of 65536 is a quarter turn, shown in the details as "90.0&deg; (16384)". The transform
    // turns the mesh first and then moves it to the placement's position.
    placed.rotation = 16384;
    placed.transform = world::Translation(placed.position) * world::RotationY(world::AngleRadians(16384, 65536));
    world.statics.push_back(placed);

    world::MoveablePose pose;
    // The pose raises mesh 0 by 50, so the item's box at (2200, 0, 4200) spans y -70 to -50, x
    // 2200 to 2300 and z 4190 to 4210.
    pose.meshes.push_back(world::PosedMesh{0, 0, world::Translation(0, -50, 0)});
    world.poses.push_back(pose);
    world::ItemPlacement item;
    item.item = 900;
    item.type = 355;
    item.moveable = 0;
    item.pose = 0;
    item.position = {2200, 0, 4200};
    item.flags = 0x2A00;  // mask bits 9 to 13: 1, 0, 1, 0, 1
    item.transform = world::Translation(item.position);
    world.items.push_back(item);
    // The marker has no moveable and no pose, so its outline is a box 96 units each way around its
    // position.
    world::ItemPlacement marker;
    marker.item = 901;
    marker.position = {3000, 0, 5000};
    marker.transform = world::Translation(marker.position);
    world.items.push_back(marker);
    return world;
}

// The face field matters only for room hits, where it picks the face, and it defaults to the first
// face.
world::RayHit Hit(world::HitKind kind, std::uint32_t index, std::uint32_t face = 0) {
    world::RayHit hit;
    hit.kind = kind;
    hit.index = index;
    hit.face = face;
    return hit;
}

// Around gives the box that holds both ends of every line, so a box test does not depend on the
// order in which the lines come.
world::Bounds Around(const std::vector<level_view::LineSegment>& lines) {
    world::Bounds box;
    for (const auto& line : lines) {
        box.Add(line.from);
        box.Add(line.to);
    }
    return box;
}

// Each of the six coordinates is checked within 0.01.
void ExpectBox(const world::Bounds& box, const world::Vec3& min, const world::Vec3& max) {
    EXPECT_NEAR(box.min.x, min.x, 0.01f);
    EXPECT_NEAR(box.min.y, min.y, 0.01f);
    EXPECT_NEAR(box.min.z, min.z, 0.01f);
    EXPECT_NEAR(box.max.x, max.x, 0.01f);
    EXPECT_NEAR(box.max.y, max.y, 0.01f);
    EXPECT_NEAR(box.max.z, max.z, 0.01f);
}

TEST(HighlightLines, OutlineAFaceAsItsPolygonAndAThingAsItsTurnedBox) {
    const world::World world = SmallWorld();
    using level_view::OutlineOf;

    // HitFace on a room gives one edge per corner of the hit face, in corner order.
    const auto face = level_view::HighlightLines(world, Hit(world::HitKind::Room, 0, 0), OutlineOf::HitFace);
    ASSERT_EQ(face.size(), 4u);
    for (std::size_t edge = 0; edge < 4; ++edge) {
        EXPECT_FLOAT_EQ(face[edge].from.x, world.rooms[0].vertices[edge].position.x);
        EXPECT_FLOAT_EQ(face[edge].from.z, world.rooms[0].vertices[edge].position.z);
        EXPECT_FLOAT_EQ(face[edge].to.x, face[(edge + 1) % 4].from.x) << "the polygon is closed";
    }
    const auto room = level_view::HighlightLines(world, Hit(world::HitKind::Room, 0), OutlineOf::Whole);
    // Whole on a room gives the 12 edges of the room's bounds rather than one face.
    EXPECT_EQ(room.size(), 12u);
    ExpectBox(Around(room), {2048, 0, 4096}, {3072, 0, 5120});

    // A quarter turn carries the mesh's x (0..100) to -z, and its z (-10..10) to x.
    const auto turned = level_view::HighlightLines(world, Hit(world::HitKind::Static, 0), OutlineOf::HitFace);
    EXPECT_EQ(turned.size(), 12u);
    // The placement is at (2500, 0, 4500). The turned x of 0 to 100 reaches z 4400 to 4500, and
    // the turned z of -10 to 10 gives x 2490 to 2510.
    ExpectBox(Around(turned), {2490, -20, 4400}, {2510, 0, 4500});

    // An item's box is its posed meshes', raised as the pose raises them;
    // a marker's stands around its position.
    ExpectBox(Around(level_view::HighlightLines(world, Hit(world::HitKind::Item, 0), OutlineOf::Whole)),
              {2200, -70, 4190}, {2300, -50, 4210});
    // These are 3000 and 5000 each less and plus 96, with y -96 to 96, and HitBounds gives the
    // same box for the marker.
    ExpectBox(Around(level_view::HighlightLines(world, Hit(world::HitKind::Item, 1), OutlineOf::Whole)),
              {2904, -96, 4904}, {3096, 96, 5096});
    ExpectBox(level_view::HitBounds(world, Hit(world::HitKind::Item, 1)), {2904, -96, 4904}, {3096, 96, 5096});

    // Whatever names nothing the world holds outlines nothing.
    EXPECT_TRUE(level_view::HighlightLines(world, Hit(world::HitKind::Room, 0, 1), OutlineOf::HitFace).empty());
    EXPECT_TRUE(level_view::HighlightLines(world, Hit(world::HitKind::Room, 1), OutlineOf::Whole).empty());
    EXPECT_TRUE(level_view::HighlightLines(world, Hit(world::HitKind::Static, 1), OutlineOf::Whole).empty());
    EXPECT_TRUE(level_view::HighlightLines(world, Hit(world::HitKind::Item, 2), OutlineOf::Whole).empty());
    EXPECT_TRUE(level_view::HitBounds(world, Hit(world::HitKind::Item, 2)).empty());

    // An item drawn as a sprite: the box its picture (128 wide, 192 high,
    // standing on its place) turns in, not the marker's.
    world::World sprited = SmallWorld();
    world::WorldSprite sprite;
    sprite.item = 1;
    sprite.position = sprited.items[1].position;
    sprite.left = -64;
    sprite.right = 40;
    sprite.top = -192;
    sprite.bottom = 0;
    sprited.sprites.push_back(sprite);
    // The left edge of -64 reaches farther than the right edge of 40, so the box reaches 64 each
    // way in x and z around (3000, 5000): x 2936 to 3064 and z 4936 to 5064. It runs from the top
    // at -192 to the bottom at 0.
    ExpectBox(level_view::HitBounds(sprited, Hit(world::HitKind::Item, 1)), {2936, -192, 4936}, {3064, 0, 5064});
}

TEST(HighlightLines, AFaceWithACornerPastTheVerticesIsNotOutlined) {
    world::World world = SmallWorld();
    // Corner 2 now names vertex 4, which is one past the room's four vertices.
    world.rooms[0].faces[0].corners[2] = 4;
    EXPECT_TRUE(
        level_view::HighlightLines(world, Hit(world::HitKind::Room, 0, 0), level_view::OutlineOf::HitFace).empty());
}

TEST(SelectionDetails, NameWhatIsStoredAndLinkWhatTheyName) {
    const world::World world = SmallWorld();
    // The heading carries the item's stored number, 900, while its link target names index 0. The
    // flags are shown in hex and as the five mask bits.
    const std::string item = level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Item, 0));
    for (const char* expected :
         {"<h3>Item 900</h3>", "object id 355", "<a href=\"room:0\">room 0</a>", "2200, 0, 4200", "0x2A00", "10101"})
        EXPECT_NE(item.find(expected), std::string::npos) << expected << " in " << item;

    const std::string placed = level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Static, 0));
    for (const char* expected : {"Static mesh</b></td><td>7", "90.0&deg; (16384)", "2500, 0, 4500"})
        EXPECT_NE(placed.find(expected), std::string::npos) << expected << " in " << placed;

    const std::string room = level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Room, 0, 0));
    // The room lists each item by its index in the link and by its number in the text, and each
    // static by its index.
    for (const char* expected :
         {"<h3>Room 0</h3>", "-1024 to 0", "<a href=\"item:0\">item 900</a>", "<a href=\"item:1\">item 901</a>",
          "<a href=\"static:0\">0</a>", "alpha-tested", "Page</b></td><td>2"})
        EXPECT_NE(room.find(expected), std::string::npos) << expected << " in " << room;

    // An index past the world's items gives the fixed "nothing" text and not an error.
    EXPECT_EQ(level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Item, 5)), "<p>Nothing is selected.</p>");
}

// The details and the list row of an item say its fields alike; the
// details read the listed row (the stored numbers exactly, a position no
// float holds too) and escape markup in a type's name.
TEST(SelectionDetails, AnItemSaysWhatItsListRowSays) {
    const world::World world = SmallWorld();
    world::ObjectTypeNames names;
    names.Set(355, "GATE<2> & KEY");
    world::LevelListing listing;
    // The listing is sized so that its entry 900 exists. The details find the row by the item's
    // number, 900, and not by its placement index, 0.
    listing.items.resize(901);
    listing.items[900] = world::ItemRowOf(world.items[0], 0);
    // 2147483647 has no exact float value, so seeing it in full proves the details print the row's
    // integer.
    listing.items[900].position.x = 2147483647;
    // The placement itself has no turn, so a 90-degree angle in the details can come only from the
    // row.
    listing.items[900].angle = 16384;
    listing.items[900].angleDegrees = 90;

    const std::string details =
        level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Item, 0), &listing, nullptr, &names);
    for (const char* expected : {"object id 355 GATE&lt;2&gt; &amp; KEY", "2147483647, 0, 4200", "90.0&deg; (16384)",
                                 "<a href=\"room:0\">room 0</a>", "0x2A00", "10101"})
        EXPECT_NE(details.find(expected), std::string::npos) << expected << " in " << details;

    const std::vector<level_view::ListEntry> rows =
        level_view::ListEntries(listing, world, level_view::ListKind::Items, names);
    ASSERT_EQ(rows.size(), 901u);
    // The list row holds the raw type name, and only the HTML escapes it.
    EXPECT_EQ(rows[900].cells,
              (std::vector<std::string>{"900", "355 GATE<2> & KEY", "0", "2147483647, 0, 4200", "90", "0", "10101"}));
    EXPECT_EQ(rows[900].filterKeys.typeName, "GATE<2> & KEY");
    // Without the listed row, the placement's numbers.
    const std::string placed =
        level_view::SelectionDetailsHtml(world, Hit(world::HitKind::Item, 0), nullptr, nullptr, &names);
    EXPECT_NE(placed.find("2200, 0, 4200"), std::string::npos) << placed;
}

TEST(SelectionDetails, ALinkSelectsOnlyWhatTheWorldHolds) {
    // Only an exact "kind:index" with an index inside the world is taken. A trailing space, a
    // sign, an empty or overflowing number, and any other scheme all give nothing.
    const world::World world = SmallWorld();
    const struct {
        const char* link;
        bool found;
        world::HitKind kind;
        std::uint32_t index;
    } cases[] = {
        {"item:1", true, world::HitKind::Item, 1},
        {"room:0", true, world::HitKind::Room, 0},
        {"static:0", true, world::HitKind::Static, 0},
        {"room:1", false, {}, 0},
        {"item:2", false, {}, 0},
        {"item:-1", false, {}, 0},
        {"item:1 ", false, {}, 0},
        {"item:", false, {}, 0},
        {"file:/etc/passwd", false, {}, 0},
        {"item:99999999999999999999999", false, {}, 0},
        {"http://example.com", false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const auto hit = level_view::HitOfLink(world, c.link);
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_EQ(hit->kind, c.kind);
        EXPECT_EQ(hit->index, c.index);
    }
}

// The numbers after an option in a command line.
std::vector<float> Numbers(const std::string& command, const std::string& option) {
    // Words are skipped up to the option, and the word after it is the one split. If the option is
    // missing, the list comes back empty.
    std::istringstream words(command);
    std::string word;
    while (words >> word)
        if (word == option) break;
    std::vector<float> numbers;
    if (!(words >> word)) return numbers;
    std::istringstream list(word);
    std::string part;
    // A word holding 'x', such as "800x600", is split at 'x', and any other word is split at
    // commas.
    while (std::getline(list, part, word.find('x') != std::string::npos ? 'x' : ','))
        numbers.push_back(std::stof(part));
    return numbers;
}

TEST(ViewAsCommand, DrawsTheSameCameraAgain) {
    world_render::ViewCamera camera;
    camera.focus = {5000.25f, -1536.5f, 20480.0f};
    camera.yaw = 2.5f;
    camera.pitch = -0.4f;
    camera.distance = 3000.0f;
    camera.fovY = base::DegreesToRadians(75.0f);
    // The path's quote must be written as '\'' inside the single-quoted shell word.
    const std::string command = level_view::ViewAsCommand("/levels/it's here.tr4", camera, 800, 600);
    // rfind from position 0 checks that the command starts with this text.
    EXPECT_EQ(command.rfind("tr4scope --view '/levels/it'\\''s here.tr4' --level --eye ", 0), 0u) << command;
    // Numbers are printed short: 20480.0 as "20480", and the field of view in degrees as "75".
    EXPECT_NE(command.find(" --target 5000.25,-1536.5,20480 --fov 75 --size 800x600 --out view.png"), std::string::npos)
        << command;

    const std::vector<float> eye = Numbers(command, "--eye"), target = Numbers(command, "--target");
    ASSERT_EQ(eye.size(), 3u);
    ASSERT_EQ(target.size(), 3u);
    // The camera is built again from the printed eye and target alone, to show the command draws
    // the same view.
    const auto again = world_render::CameraLookingAt({eye[0], eye[1], eye[2]}, {target[0], target[1], target[2]},
                                                     base::DegreesToRadians(Numbers(command, "--fov")[0]));
    ASSERT_TRUE(again.has_value());
    // Yaw is compared with whole turns removed, since a rebuilt angle may differ from the first by
    // a multiple of 2 pi.
    EXPECT_NEAR(std::remainder(again->yaw - camera.yaw, 2 * 3.14159265f), 0.0f, 1e-4f);
    EXPECT_NEAR(again->pitch, camera.pitch, 1e-4f);
    EXPECT_NEAR(again->distance, camera.distance, 0.05f);
    EXPECT_NEAR(again->fovY, camera.fovY, 1e-6f);
    EXPECT_EQ(Numbers(command, "--size"), (std::vector<float>{800, 600}));
}

TEST(FlySpeed, FollowsTheDistanceWithinASquareAndAQuarterOfTheLevel) {
    world::Bounds big;
    big.Add(world::Vec3{0, 0, 0});
    big.Add(world::Vec3{100000, 0, 0});
    world::Bounds small;
    small.Add(world::Vec3{0, 0, 0});
    small.Add(world::Vec3{2048, 0, 0});
    const struct {
        const world::Bounds* level;
        float distance, speed;
    } cases[] = {
        {&big, 10, 1024},   {&big, 5000, 5000}, {&big, 1e6f, 25000},    {&small, 5000, 3072},
        {&small, 10, 1024}, {&big, NAN, 1024},  {&big, INFINITY, 1024}, {nullptr, 2000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(level_view::FlySpeed(c.level ? *c.level : world::Bounds{}, c.distance), c.speed);
    }
}

}  // namespace
