#include "sample_level.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level_records.h"
#include "mesh_shapes.h"
#include "sample_rooms.h"
#include "texture_atlas.h"
#include "texture_pages.h"

namespace {

using level_writer::Level;
using Axis = level_writer::KeyframeRotation::Axis;

constexpr std::uint16_t kLetterPage = 0;
constexpr std::uint16_t kCheckerPage = 1;
constexpr std::uint16_t kMaterialPage = 2;
// Triangles take the page from the tile's low 15 bits; the top bit is a flag.
constexpr std::uint16_t kTriangleFlag = 0x8000;

// The object textures the meshes use.
struct Textures {
    explicit Textures(TextureAtlas& pages) : atlas(pages) {
        for (int i = 0; i < 16; ++i) {
            const int x = (i % 4) * 64;
            const int y = (i / 4) * 64;
            letters[i] = atlas.Region(kLetterPage, x, y, x + 63, y + 63);
        }
        for (int q = 0; q < 4; ++q) {
            const int x = (q % 2) * 128;
            const int y = (q / 2) * 128;
            checker[q] = atlas.Region(kCheckerPage, x, y, x + 127, y + 127);
        }
        wholeChecker = atlas.Region(kCheckerPage, 0, 0, 255, 255);
        wholeLetters = atlas.Region(kLetterPage, 0, 0, 255, 255);
        crate = atlas.Region(kMaterialPage, 0, 0, 127, 127);
        stone = atlas.Region(kMaterialPage, 128, 0, 255, 127);
        leaf = atlas.Region(kMaterialPage, 0, 128, 127, 255);
        tyre = atlas.Region(kMaterialPage, 128, 128, 255, 255);
    }

    // Six letter tiles in a row from `first`, for the faces of a box.
    BoxTextures LetterBox(int first) const {
        const auto tile = [&](int k) { return letters[(first + k) % 16]; };
        return {tile(0), tile(1), tile(2), tile(3), tile(4), tile(5)};
    }

    // A cap triangle of a round solid: the centre and two rim points of a
    // circle drawn on the page, mirrored for the far cap, which is seen
    // from behind.
    std::uint16_t CapTriangle(std::uint16_t page, int cx, int cy, int r, int side, int sides, bool farCap) {
        const double pi = std::acos(-1.0);
        const auto rim = [&](int k) {
            const double angle = 2 * pi * k / sides;
            const double across = farCap ? -std::cos(angle) : std::cos(angle);
            return PixelCorner{static_cast<std::uint8_t>(std::lround(cx + r * across)),
                               static_cast<std::uint8_t>(std::lround(cy - r * std::sin(angle)))};
        };
        const PixelCorner centre{static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy)};
        // Corner order as the builder stores it: the near cap's winding is
        // flipped (centre, k + 1, k), the far cap's kept (centre, k, k + 1).
        const PixelCorner first = farCap ? rim(side) : rim(side + 1);
        const PixelCorner second = farCap ? rim(side + 1) : rim(side);
        return atlas.Index(static_cast<std::uint16_t>(page | kTriangleFlag), {{centre, first, second, centre}});
    }

    TextureAtlas& atlas;
    std::uint16_t letters[16] = {};
    std::uint16_t checker[4] = {};
    std::uint16_t wholeChecker = 0, wholeLetters = 0, crate = 0, stone = 0, leaf = 0, tyre = 0;
};

// Adds meshes and the mesh pointer slots that name them.
class MeshTable {
public:
    int Add(const MeshBuilder& mesh) {
        meshes.push_back(mesh.Finish());
        return static_cast<int>(meshes.size()) - 1;
    }
    // A new slot in the mesh pointers for mesh `mesh`; returns the slot.
    std::uint16_t Slot(int mesh) {
        slots.push_back(mesh);
        return static_cast<std::uint16_t>(slots.size() - 1);
    }

    std::vector<level_writer::Mesh> meshes;
    std::vector<int> slots;
};

// A moveable's meshes after the first: how each hangs off its parent.
struct Joint {
    int mesh;
    std::uint32_t flags;  // 0 previous mesh, 2 push, 1 pop, 3 top of stack
    Point offset;         // from the parent, view terms
};

// A rotation in a keyframe of `degrees` about one axis (level axes).
level_writer::KeyframeRotation Turn(level_writer::KeyframeRotation::Axis axis, double degrees) {
    const long units = std::lround(degrees * 4096 / 360);
    return level_writer::KeyframeRotation::About(axis, static_cast<std::uint16_t>((units % 4096 + 4096) % 4096));
}
const level_writer::KeyframeRotation kStill = level_writer::KeyframeRotation::Angles(0, 0, 0);

// The resting keyframe: the first mesh lifted by `lift` (so that the
// moveable stands on its item's position), each mesh turned as given.
level_writer::Keyframe Rest(int lift, std::vector<level_writer::KeyframeRotation> rotations) {
    level_writer::Keyframe keyframe;
    keyframe.offset = {0, static_cast<std::int16_t>(-lift), 0};
    keyframe.rotations = std::move(rotations);
    return keyframe;
}

// Three angles of a keyframe turn, in degrees (level axes): Z turns
// first, then X, then Y.
level_writer::KeyframeRotation Turns(double x, double y, double z) {
    const auto units = [](double degrees) {
        const long u = std::lround(degrees * 1024 / 360);
        return static_cast<std::uint16_t>((u % 1024 + 1024) % 1024);
    };
    return level_writer::KeyframeRotation::Angles(units(x), units(y), units(z));
}

// An animation of the sample: its record (ticks, next animation) and
// keyframes.
struct SampleAnimation {
    level_writer::Animation record;
    std::vector<level_writer::Keyframe> keyframes;
};

// The moveable's resting keyframe alone, or, when `animations` are given,
// those animations (the first keyframe of the first one is the resting one).
void AddMoveable(Level& level, MeshTable& table, std::uint32_t objectId, int rootMesh, const std::vector<Joint>& joints,
                 const level_writer::Keyframe& rest, const std::vector<SampleAnimation>& animations = {}) {
    level_writer::Moveable moveable;
    moveable.objectId = objectId;
    moveable.numMeshes = static_cast<std::uint16_t>(joints.size() + 1);
    moveable.startingMesh = table.Slot(rootMesh);
    moveable.meshTree = static_cast<std::uint32_t>(level.meshTrees.size());
    for (const Joint& joint : joints) {
        table.Slot(joint.mesh);
        // Mesh tree words hold level axes: (-X, -Y, Z).
        level.meshTrees.push_back(joint.flags);
        level.meshTrees.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(-joint.offset.x))));
        level.meshTrees.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(-joint.offset.y))));
        level.meshTrees.push_back(static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(joint.offset.z))));
    }
    if (animations.empty()) {
        level_writer::AddRestingKeyframe(level, moveable, rest);
    } else {
        moveable.frameOffset = static_cast<std::uint32_t>(level.frames.bytes.size());
        moveable.animation = static_cast<std::uint16_t>(level.animations.count);
        for (const SampleAnimation& animation : animations)
            level_writer::AppendAnimation(level, animation.record, animation.keyframes);
    }
    level.moveables.push_back(moveable);
}

// A static mesh record whose boxes are its mesh's bounds.
void AddStaticMesh(Level& level, MeshTable& table, std::uint32_t id, int mesh) {
    level_writer::BoundingBox box{32767, -32768, 32767, -32768, 32767, -32768};
    for (const level_writer::MeshVertex& v : table.meshes.at(static_cast<std::size_t>(mesh)).vertices) {
        box = {std::min(box.minX, v.x), std::max(box.maxX, v.x), std::min(box.minY, v.y),
               std::max(box.maxY, v.y), std::min(box.minZ, v.z), std::max(box.maxZ, v.z)};
    }
    level.staticMeshes.push_back(level_writer::StaticMeshRecord(id, table.Slot(mesh), box, box));
}

MeshBuilder Box(Point low, Point high, const BoxTextures& textures, bool shades) {
    MeshBuilder mesh(shades);
    AddBox(mesh, low, high, textures);
    return mesh;
}

// The figure's meshes: hips, left thigh and shin, right thigh and shin,
// torso, left upper and lower arm, right upper and lower arm, head.
// At rest: arms a little out from the body, the elbows and a knee bent,
// the head turned.
level_writer::Keyframe FigureRest() {
    return Rest(400, {kStill, Turn(Axis::X, -15), Turn(Axis::X, 20), kStill, kStill, kStill, Turn(Axis::Z, 20),
                      Turn(Axis::X, -35), Turn(Axis::Z, -20), Turn(Axis::X, -10), Turn(Axis::Y, 25)});
}

// One step of the walk: `swing` from -1 (right leg forward) to 1 (left leg
// forward); the arms swing against the legs, the hips bob.
level_writer::Keyframe WalkStep(double swing) {
    const double leg = 25 * swing;
    const auto knee = [](double behind) { return Turn(Axis::X, 5 + 35 * std::max(0.0, behind)); };
    return Rest(400 - static_cast<int>(std::lround(12 * std::abs(swing))),
                {kStill, Turn(Axis::X, -leg), knee(swing), Turn(Axis::X, leg), knee(-swing), kStill, Turns(leg, 0, 15),
                 Turn(Axis::X, -25), Turns(-leg, 0, -15), Turn(Axis::X, -25), kStill});
}

// The right arm raised, its forearm turned `wave` degrees.
level_writer::Keyframe WaveStep(double raise, double wave) {
    return Rest(400, {kStill, Turn(Axis::X, -5), Turn(Axis::X, 5), kStill, kStill, kStill, Turn(Axis::Z, 15),
                      Turn(Axis::X, -25), Turn(Axis::Z, -20 - raise), Turn(Axis::Z, wave), Turn(Axis::Y, -15)});
}

// Animation 0, the rest and back; 1, a walk cycle that loops; 2, a wave
// that goes on with the rest. Ticks are numbered on through the level, as
// the game numbers them.
std::vector<SampleAnimation> FigureAnimations() {
    SampleAnimation rest{{}, {FigureRest()}};
    rest.record.frameStart = rest.record.frameEnd = 0;
    SampleAnimation walk{{}, {WalkStep(0), WalkStep(1), WalkStep(0), WalkStep(-1), WalkStep(0)}};
    walk.record.state = 1;
    walk.record.frameRate = 6;
    walk.record.frameStart = 1;
    walk.record.frameEnd = 25;
    walk.record.nextAnimation = 1;
    walk.record.nextFrame = 1;
    SampleAnimation wave{{},
                         {WaveStep(0, 0), WaveStep(140, 0), WaveStep(140, 35), WaveStep(140, -35), WaveStep(140, 35),
                          WaveStep(140, 0), WaveStep(0, 0)}};
    wave.record.state = 2;
    wave.record.frameRate = 5;
    wave.record.frameStart = 26;
    wave.record.frameEnd = 56;
    wave.record.nextAnimation = 0;
    wave.record.nextFrame = 0;
    return {rest, walk, wave};
}

void AddFigure(Level& level, MeshTable& table, const Textures& t) {
    const int hips = table.Add(Box({-80, -40, -45}, {80, 40, 45}, t.LetterBox(0), false));
    const int thigh = table.Add(Box({-30, -170, -30}, {30, 0, 30}, t.LetterBox(6), true));
    MeshBuilder shinMesh(false);
    AddBox(shinMesh, {-25, -170, -25}, {25, 0, 25}, t.LetterBox(7));
    AddBox(shinMesh, {-25, -190, -25}, {25, -170, 55}, t.LetterBox(8));  // foot
    const int shin = table.Add(shinMesh);
    const int torso = table.Add(Box({-90, 0, -45}, {90, 230, 45}, t.LetterBox(1), true));
    const int upperArm = table.Add(Box({-25, -160, -25}, {25, 10, 25}, t.LetterBox(9), false));
    const int lowerArm = table.Add(Box({-22, -150, -22}, {22, 0, 22}, t.LetterBox(10), true));
    const int head = table.Add(Box({-55, 10, -55}, {55, 140, 55}, t.LetterBox(12), false));
    // Legs hang off the hips (pushed, then reused from the top of the
    // stack), the torso pops the hips, the arms push the torso and the
    // head pops it.
    AddMoveable(level, table, 1, hips,
                {{thigh, 2, {-50, -40, 0}},
                 {shin, 0, {0, -170, 0}},
                 {thigh, 3, {50, -40, 0}},
                 {shin, 0, {0, -170, 0}},
                 {torso, 1, {0, 40, 0}},
                 {upperArm, 2, {-120, 220, 0}},
                 {lowerArm, 0, {0, -160, 0}},
                 {upperArm, 3, {120, 220, 0}},
                 {lowerArm, 0, {0, -160, 0}},
                 {head, 1, {0, 230, 0}}},
                FigureRest(), FigureAnimations());
}

int Wheel(MeshTable& table, Textures& t) {
    MeshBuilder wheel(true);
    AddPrism(wheel, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 70, 30, 10, t.tyre,
             [&](int side, bool farCap) { return t.CapTriangle(kMaterialPage, 192, 192, 63, side, 10, farCap); });
    return table.Add(wheel);
}

void AddVehicle(Level& level, MeshTable& table, Textures& t) {
    const BoxTextures bodyFaces{t.checker[0], t.checker[1], t.checker[2], t.checker[3], t.letters[15], t.letters[14]};
    const int body = table.Add(Box({-300, -60, -140}, {300, 40, 140}, bodyFaces, false));
    const BoxTextures cabinFaces{t.wholeLetters, t.wholeChecker, t.letters[2],
                                 t.letters[3],   t.letters[4],   t.letters[5]};
    const int cabin = table.Add(Box({-130, 0, -120}, {130, 130, 120}, cabinFaces, true));
    const int antenna = table.Add(Box({-6, 0, -6}, {6, 150, 6}, BoxTextures::All(t.letters[11]), false));
    const int siren = table.Add(Box({-20, 0, -20}, {20, 30, 20}, BoxTextures::All(t.checker[0]), true));
    const int wheel = Wheel(table, t);
    // Cabin pushes the body, antenna pushes the cabin, the siren pops the
    // cabin; three wheels use the body on top of the stack, the last pops it.
    AddMoveable(level, table, 2, body,
                {{cabin, 2, {-40, 40, 0}},
                 {antenna, 2, {100, 130, 0}},
                 {siren, 1, {-90, 130, 0}},
                 {wheel, 3, {200, -60, 150}},
                 {wheel, 3, {200, -60, -150}},
                 {wheel, 3, {-200, -60, 150}},
                 {wheel, 1, {-200, -60, -150}}},
                // The antenna leans back; the wheels stand turned.
                Rest(134, {kStill, kStill, Turn(Axis::Z, 20), kStill, Turn(Axis::X, 30), Turn(Axis::X, 60),
                           Turn(Axis::X, 90), Turn(Axis::X, 120)}));
}

void AddSignboard(Level& level, MeshTable& table, const Textures& t) {
    MeshBuilder sign(false);
    AddBox(sign, {-15, -350, -15}, {15, 0, 15}, BoxTextures::All(t.stone));
    AddBox(sign, {-150, 0, -10}, {150, 300, 10},
           {t.wholeChecker, t.wholeLetters, t.letters[0], t.letters[1], t.letters[2], t.letters[3]});
    AddMoveable(level, table, 3, table.Add(sign), {}, Rest(350, {Turn(Axis::Y, 10)}));
}

void AddCraneArm(Level& level, MeshTable& table, const Textures& t) {
    const int base = table.Add(Box({-100, -340, -100}, {100, -300, 100}, BoxTextures::All(t.crate), false));
    const int segment = table.Add(Box({-30, 0, -30}, {30, 120, 30}, t.LetterBox(4), true));
    std::vector<Joint> joints{{segment, 0, {0, -300, 0}}};
    for (int k = 0; k < 5; ++k) {
        joints.push_back({segment, 0, {40, 120, 0}});
    }
    // Each segment bends a little more: the arm curves over.
    std::vector<level_writer::KeyframeRotation> bends{kStill};
    for (std::size_t k = 1; k < joints.size() + 1; ++k) bends.push_back(Turn(Axis::Z, 12));
    AddMoveable(level, table, 4, base, joints, Rest(340, bends));
}

void AddStaticMeshes(Level& level, MeshTable& table, Textures& t, int sharedHead) {
    AddStaticMesh(level, table, 10,
                  table.Add(Box({-250, -250, -250}, {250, 250, 250}, BoxTextures::All(t.crate), false)));

    MeshBuilder pillar(true);
    AddBox(pillar, {-120, -380, -120}, {120, -320, 120}, BoxTextures::All(t.stone));
    // across x up = axis: Z x X = Y, a column standing on the base.
    AddPrism(pillar, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 80, 320, 8, t.stone,
             [&](int side, bool farCap) { return t.CapTriangle(kMaterialPage, 192, 64, 60, side, 8, farCap); });
    AddBox(pillar, {-120, 320, -120}, {120, 380, 120}, BoxTextures::All(t.stone));
    AddStaticMesh(level, table, 11, table.Add(pillar));

    MeshBuilder plant(false);
    const double diagonal = std::sqrt(0.5);
    AddTwoSidedPanel(plant, {0, 20, 0}, {diagonal, 0, diagonal}, 420, 540, t.leaf);
    AddTwoSidedPanel(plant, {0, 20, 0}, {diagonal, 0, -diagonal}, 420, 540, t.leaf);
    AddBox(plant, {-90, -330, -90}, {90, -250, 90}, BoxTextures::All(t.stone));  // pot
    AddStaticMesh(level, table, 12, table.Add(plant));

    AddStaticMesh(
        level, table, 13,
        table.Add(Box({-260, -260, -8}, {260, 260, 8},
                      {t.wholeLetters, t.wholeChecker, t.letters[0], t.letters[1], t.letters[2], t.letters[3]}, true)));
    AddStaticMesh(level, table, 14, sharedHead);
}

}  // namespace

level_writer::Level BuildSampleLevel() {
    Level level;
    const std::vector<Page> pages = DrawSamplePages();
    level.tex32 = Encode32BitPages(pages);
    level.tex16 = Encode16BitPages(pages);
    level.numRoomPages = 1;
    level.numObjectPages = 2;

    TextureAtlas atlas;
    Textures textures(atlas);
    MeshTable table;

    AddFigure(level, table, textures);
    const int head = static_cast<int>(table.meshes.size()) - 1;  // the figure's last mesh
    AddVehicle(level, table, textures);
    AddSignboard(level, table, textures);
    AddCraneArm(level, table, textures);
    AddStaticMeshes(level, table, textures, head);

    std::vector<std::uint32_t> meshOffsets;
    level_writer::EncodeMeshes(table.meshes, &meshOffsets);
    std::vector<std::uint32_t> pointers;
    for (int mesh : table.slots) {
        pointers.push_back(meshOffsets.at(static_cast<std::size_t>(mesh)));
    }
    level.meshes = table.meshes;
    level.meshPointers = pointers;
    AddSampleRooms(level, atlas, {1, 2, 3, 4, 10, 11, 12, 13, 14});
    level.objectTextures = atlas.Textures();
    return level;
}
