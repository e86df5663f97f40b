/*
 * Builds a fixed test level and, alongside it, the values a reader of that level is expected to
 * decode. MakeCases creates one EntryCase per floor-data entry, holding its encoded words, its
 * expected decoded fields and its expected JSON text; EntryCases builds that list once and keeps
 * it. FloorWords joins every case's words after a leading zero word, and CaseStart gives each
 * case's offset within that joined list. Description points sector k of room 0 at case k's offset
 * and adds fixed camera, flyby, sound, AI, light, sprite, texture and item records through the
 * level_writer helpers.
 */
#include "hidden_level.h"

namespace hidden_level {
namespace {

using namespace level_writer;

// Function and sub-function are narrowed to 8 bits by a plain cast, so a value above 255 would
// wrap instead of being rejected.
EntryCase Entry(const char* label, std::vector<std::uint16_t> words, unsigned function, unsigned subFunction = 0) {
    EntryCase entry;
    entry.label = label;
    entry.words = std::move(words);
    entry.function = static_cast<std::uint8_t>(function);
    entry.subFunction = static_cast<std::uint8_t>(subFunction);
    return entry;
}

std::vector<std::uint16_t> TriggerWords(unsigned kind, unsigned timer, bool once, unsigned mask,
                                        const std::vector<ExpectedAction>& actions) {
    // The trigger header uses function 4 with the trigger kind as its sub-function, followed by
    // one setup word. Exactly one word gets the end flag: an action's own word when it is last and
    // has no timing word, or else its timing word. For the climb case (camera with timing, then
    // item), the words are header, setup, camera action, timing (not last), item action (end
    // flag), five in all.
    std::vector<std::uint16_t> words{FloorHeader(4, kind, true), TriggerSetup(timer, once, mask)};
    for (std::size_t a = 0; a < actions.size(); ++a) {
        const ExpectedAction& action = actions[a];
        const bool last = a + 1 == actions.size();
        words.push_back(ActionWord(action.action, action.parameter, last && !action.hasTiming));
        if (action.hasTiming) words.push_back(TimingWord(action.timer, action.once, last));
    }
    return words;
}

EntryCase Trigger(const char* label, unsigned kind, unsigned timer, bool once, unsigned mask,
                  std::vector<ExpectedAction> actions, std::string json) {
    // The expected sub-function is the trigger kind, matching the header written by TriggerWords.
    EntryCase entry = Entry(label, TriggerWords(kind, timer, once, mask, actions), 4, kind);
    entry.timer = static_cast<std::uint8_t>(timer);
    entry.once = once;
    entry.mask = static_cast<std::uint8_t>(mask);
    entry.actions = std::move(actions);
    entry.json = std::move(json);
    return entry;
}

EntryCase Split(const char* label, unsigned function, int h0, int h1, std::array<std::uint8_t, 4> corners,
                std::uint8_t diagonal, std::string json) {
    // Each corner fills one 4-bit slot, with corner 0 in the lowest bits, so every corner must be
    // at most 15 or it spills into its neighbour. For function 7 the corners {0,15,0,11} pack to
    // 0xB0F0.
    const auto packed = static_cast<std::uint16_t>(corners[0] | corners[1] << 4 | corners[2] << 8 | corners[3] << 12);
    EntryCase entry = Entry(label, {SplitHeader(function, h0, h1, true), packed}, function);
    entry.triangleHeights = {static_cast<std::int8_t>(h0), static_cast<std::int8_t>(h1)};
    entry.cornerHeights = corners;
    entry.diagonal = diagonal;
    entry.json = std::move(json);
    return entry;
}

EntryCase Plain(const char* label, unsigned function, unsigned subFunction, std::string json) {
    EntryCase entry = Entry(label, {FloorHeader(function, subFunction, true)}, function, subFunction);
    entry.json = std::move(json);
    return entry;
}

std::vector<EntryCase> MakeCases() {
    std::vector<EntryCase> cases;
    // An opening entry is its header followed by one word holding the room number, here 2.
    EntryCase opening = Entry("opening", {FloorHeader(1, 0, true), 2}, 1);
    opening.room = 2;
    opening.json = R"({"function":1,"name":"opening","room":2})";
    cases.push_back(opening);
    // The expected values read the low byte 0x03 as x = 3 and the high byte 0xFE as a signed z =
    // -2.
    EntryCase floorSlope = Entry("floor slope", {FloorHeader(2, 0, true), 0xFE03}, 2);
    floorSlope.slopeX = 3;
    floorSlope.slopeZ = -2;
    floorSlope.json = R"({"function":2,"name":"floor slope","x":3,"z":-2})";
    cases.push_back(floorSlope);
    // The same byte layout read the other way: a low byte of 0xFF gives x = -1, and a high byte of
    // 0x01 gives z = 1.
    EntryCase ceilingSlope = Entry("ceiling slope", {FloorHeader(3, 0, true), 0x01FF}, 3);
    ceilingSlope.slopeX = -1;
    ceilingSlope.slopeZ = 1;
    ceilingSlope.json = R"({"function":3,"name":"ceiling slope","x":-1,"z":1})";
    cases.push_back(ceilingSlope);
    cases.push_back(Plain("death", 5, 0, R"({"function":5,"name":"death"})"));
    cases.push_back(Plain("climbable walls", 6, 5, R"({"function":6,"name":"climbable walls","walls":["+z","-z"]})"));
    const char* splitNames[] = {"floor triangles", "ceiling triangles", "floor triangles, one an opening",
                                "ceiling triangles, one an opening"};
    // Functions 7 to 18 make twelve split entries. Floor entries are 7, 8 and 11 to 14, and the
    // rest are ceilings. The name index adds 2 from function 11 on and 1 for a ceiling, so
    // function 9 is "ceiling triangles" and function 15 is "ceiling triangles, one an opening".
    // Functions 8, 10, 13, 14, 17 and 18 set the diagonal flag.
    for (unsigned f = 7; f <= 18; ++f) {
        const bool floor = f <= 8 || (f >= 11 && f <= 14);
        const int name = (f >= 11 ? 2 : 0) + (floor ? 0 : 1);
        const std::uint8_t diagonal = (f == 8 || f == 10 || f == 13 || f == 14 || f == 17 || f == 18) ? 1 : 0;
        // The two heights run in opposite directions: h0 goes from -5 to 6 and h1 from 8 to -3.
        // Function 12 gives h0 = 0 and h1 = 3.
        const int h0 = static_cast<int>(f) - 12, h1 = 15 - static_cast<int>(f);
        // The outer corners run 0 to 11 and 11 to 0, so every corner fits the 4-bit slots used by
        // Split.
        const std::array<std::uint8_t, 4> corners{static_cast<std::uint8_t>(f - 7), 15, 0,
                                                  static_cast<std::uint8_t>(18 - f)};
        // The expected JSON is built from the same loop values, so the heights, corners and
        // diagonal in the text always match the packed words.
        cases.push_back(Split(splitNames[name], f, h0, h1, corners, diagonal,
                              R"({"function":)" + std::to_string(f) + R"(,"name":")" + splitNames[name] +
                                  R"(","heights":[)" + std::to_string(h0) + "," + std::to_string(h1) +
                                  R"(],"corners":[)" + std::to_string(f - 7) + ",15,0," + std::to_string(18 - f) +
                                  R"(],"diagonal":)" + std::to_string(diagonal) + "}"));
    }
    cases.push_back(Plain("monkey bars", 19, 0, R"({"function":19,"name":"monkey bars"})"));
    // Functions 20 and 21 only carry a placeholder name in the expected JSON.
    cases.push_back(Plain("function 20", 20, 0, R"({"function":20,"name":"function 20"})"));
    cases.push_back(Plain("function 21", 21, 0, R"({"function":21,"name":"function 21"})"));

    // Each trigger kind, each with one action of its own number (kinds 14
    // to 16 activate items); switches, key holes and pickups first name
    // their own item.
    const ExpectedAction self{0, 1};
    // Each trigger case below has a header, a setup word and its action words. The expected JSON
    // states the timer, once flag and mask separately from the encoded words.
    cases.push_back(Trigger("trigger: item", 0, 0, false, 31, {{0, 0}},
                            R"({"function":4,"name":"trigger","kind":"trigger","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"item","parameter":0}]})"));
    // This case is the only one that sets both once flags and a mask of 1. It is also the first
    // case with a timing word.
    cases.push_back(Trigger("pad: camera", 1, 5, true, 1, {{1, 0, true, 4, true}},
                            R"({"function":4,"name":"trigger","kind":"pad","timer":5,"once":true,"mask":1,)"
                            R"("actions":[{"action":"camera","parameter":0,"timer":4,"once":true}]})"));
    cases.push_back(Trigger("switch: current", 2, 0, false, 31, {self, {2, 2}},
                            R"({"function":4,"name":"trigger","kind":"switch","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"item","parameter":1},{"action":"current","parameter":2}]})"));
    cases.push_back(
        Trigger("key hole: alternate state", 3, 0, false, 31, {self, {3, 1}},
                R"({"function":4,"name":"trigger","kind":"key hole","timer":0,"once":false,"mask":31,)"
                R"("actions":[{"action":"item","parameter":1},{"action":"alternate state","parameter":1}]})"));
    cases.push_back(Trigger("pickup: alternate on", 4, 0, false, 31, {self, {4, 0}},
                            R"({"function":4,"name":"trigger","kind":"pickup","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"item","parameter":1},{"action":"alternate on","parameter":0}]})"));
    cases.push_back(Trigger("heavy: alternate off", 5, 0, false, 31, {{5, 0}},
                            R"({"function":4,"name":"trigger","kind":"heavy","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"alternate off","parameter":0}]})"));
    cases.push_back(Trigger("anti-pad: look at", 6, 0, false, 16, {{6, 1}},
                            R"({"function":4,"name":"trigger","kind":"anti-pad","timer":0,"once":false,"mask":16,)"
                            R"("actions":[{"action":"look at","parameter":1}]})"));
    cases.push_back(Trigger("combat: end of level", 7, 0, false, 31, {{7, 0}},
                            R"({"function":4,"name":"trigger","kind":"combat","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"end of level","parameter":0}]})"));
    cases.push_back(Trigger("dummy: music track", 8, 0, false, 31, {{8, 12}},
                            R"({"function":4,"name":"trigger","kind":"dummy","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"music track","parameter":12}]})"));
    cases.push_back(Trigger("anti-trigger: effect", 9, 0, false, 31, {{9, 3}},
                            R"({"function":4,"name":"trigger","kind":"anti-trigger","timer":0,"once":false,)"
                            R"("mask":31,"actions":[{"action":"effect","parameter":3}]})"));
    cases.push_back(Trigger("heavy switch: secret found", 10, 0, false, 31, {{10, 1}},
                            R"({"function":4,"name":"trigger","kind":"heavy switch","timer":0,"once":false,)"
                            R"("mask":31,"actions":[{"action":"secret found","parameter":1}]})"));
    cases.push_back(Trigger("heavy anti-trigger: clear bodies", 11, 0, false, 31, {{11, 0}},
                            R"({"function":4,"name":"trigger","kind":"heavy anti-trigger","timer":0,"once":false,)"
                            R"("mask":31,"actions":[{"action":"clear bodies","parameter":0}]})"));
    // The timing word is written even though its timer is 0 and its once flag is false, so having
    // a timing word does not depend on non-zero timing values.
    cases.push_back(Trigger("monkey: flyby", 12, 0, false, 31, {{12, 3, true, 0, false}},
                            R"({"function":4,"name":"trigger","kind":"monkey","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"flyby","parameter":3,"timer":0,"once":false}]})"));
    cases.push_back(Trigger("skeleton: cut scene", 13, 0, false, 31, {{13, 2}},
                            R"({"function":4,"name":"trigger","kind":"skeleton","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"cut scene","parameter":2}]})"));
    // A setup timer of 255 is the largest value the 8-bit expected field can hold.
    cases.push_back(Trigger("tightrope: item", 14, 255, false, 31, {{0, 2}},
                            R"({"function":4,"name":"trigger","kind":"tightrope","timer":255,"once":false,)"
                            R"("mask":31,"actions":[{"action":"item","parameter":2}]})"));
    // A mask of 0 together with once set checks the opposite extremes from the usual mask of 31.
    cases.push_back(Trigger("crawl: item", 15, 0, true, 0, {{0, 0}},
                            R"({"function":4,"name":"trigger","kind":"crawl","timer":0,"once":true,"mask":0,)"
                            R"("actions":[{"action":"item","parameter":0}]})"));
    // Only this case has two actions where the first carries timing, so it checks that the end
    // flag moves from the timing word to the final action word.
    cases.push_back(Trigger("climb: camera, then item", 16, 0, false, 31, {{1, 1, true, 255, false}, {0, 2}},
                            R"({"function":4,"name":"trigger","kind":"climb","timer":0,"once":false,"mask":31,)"
                            R"("actions":[{"action":"camera","parameter":1,"timer":255,"once":false},)"
                            R"({"action":"item","parameter":2}]})"));
    return cases;
}

std::vector<std::uint16_t> FloorWords() {
    std::vector<std::uint16_t> words{0};  // word 0 starts no list
    // Cases are appended in list order right after word 0, which is the layout CaseStart assumes.
    for (const EntryCase& entry : EntryCases()) words.insert(words.end(), entry.words.begin(), entry.words.end());
    return words;
}

// Each grid room gets the same height and two vertices; only its x position and sector counts
// differ.
RoomGeometry Grid(std::int32_t x, std::uint16_t across, std::uint16_t deep) {
    RoomGeometry room;
    room.x = x;
    room.yTop = -1024;
    room.vertices = {{0, 0, 0}, {kSpriteVertexX, kSpriteVertexY, kSpriteVertexZ}};
    room.numXSectors = across;
    room.numZSectors = deep;
    return room;
}

}  // namespace

// The list is built on the first call and then reused, so every caller sees the same cases and the
// same word offsets.
const std::vector<EntryCase>& EntryCases() {
    static const std::vector<EntryCase> cases = MakeCases();
    return cases;
}

// The offset starts at 1 to skip the leading zero word, then adds the word count of every earlier
// case. Case 0 (opening, 2 words) starts at 1, case 1 at 3 and case 2 at 5. Each call rescans the
// earlier cases, and k must not exceed the case count.
std::uint32_t CaseStart(std::size_t k) {
    std::uint32_t start = 1;
    for (std::size_t i = 0; i < k; ++i) start += static_cast<std::uint32_t>(EntryCases()[i].words.size());
    return start;
}

const std::vector<CameraRecord>& Cameras() {
    static const std::vector<CameraRecord> cameras{
        {{100, -200, 300}, 0, 0}, {{-5000, 0, 70000}, 1, 2}, {{512, 0, 512}, kSinkStrength, 0}};
    return cameras;
}

const std::vector<FlybyCameraRecord>& FlybyCameras() {
    static const std::vector<FlybyCameraRecord> cameras{
        {{20, 0, 0}, {0, 0, 1000}, 0, 2, 80, 0, 0, 0, 0, 0},
        {{900, -100, 0}, {900, 0, 1000}, 3, 7, 80, 0, 0, 0, 0, 1},
        {{0, 0, 0}, {0, 0, 1000}, 0, 0, 80, 0, 0, 0, 0, 0},
        {{10, 0, 0}, {10, 0, 1000}, 0, 1, 80, 0, 0, 0, 0, 0},
    };
    return cameras;
}

const std::vector<SoundSourceRecord>& SoundSources() {
    static const std::vector<SoundSourceRecord> sources{{{1, 2, 3}, 0, 0}, {{4096, -512, 2048}, 5, 0x80}};
    return sources;
}

const std::vector<AiObjectRecord>& AiObjects() {
    static const std::vector<AiObjectRecord> objects{{411, 1, {3000, 0, 1500}, 2, 0, 16384}};
    return objects;
}

const std::vector<LightRecord>& Lights() {
    static const std::vector<LightRecord> lights{
        {{0, -4096, 0}, {255, 255, 200}, 0, 31, 0, 0, 0, 0, {0.f, 1.f, 0.f}},
        {{1024, -512, 1024}, {255, 0, 0}, 1, 16, 512.f, 2048.f, 0, 0, {}},
        {{2048, -512, 1024}, {0, 255, 0}, 2, 16, 0.5f, 0.7f, 4096.f, 8192.f, {0.f, 0.f, 1.f}},
        {{3072, -512, 1024}, {0, 0, 255}, 3, 16, 100.f, 1000.f, 0, 0, {}},
        {{4096, -512, 1024}, {10, 20, 30}, 4, 16, 1024.f, 3072.f, 0, 0, {}},
    };
    return lights;
}

const std::vector<std::vector<std::uint16_t>>& AnimatedTextureGroups() {
    static const std::vector<std::vector<std::uint16_t>> groups{{0, 1}, {2, 3, 4}};
    return groups;
}

Level Description() {
    Level level;
    // Five object textures cover indices 0 to 4, which are the indices used by the animated
    // texture groups.
    level.objectTextures.resize(5);
    Room room0 = MakeRoom(Grid(0, kXSquares, kZSquares));
    // The loop writes sectors[0] to sectors[36] for the 37 cases, so kXSquares * kZSquares must be
    // at least that count. Sectors past the last case keep their default index.
    std::vector<Sector> sectors(kXSquares * kZSquares);
    for (std::size_t k = 0; k < EntryCases().size(); ++k)
        sectors[k].floorDataIndex = static_cast<std::uint16_t>(CaseStart(k));
    sectors[0].roomBelow = 1;
    sectors[0].roomAbove = 2;
    // Because shifts bind tighter than |, this value is 0x8000 | 0x50 | 3, which is 0x8053.
    sectors[0].box = 0x8000 | 5 << 4 | 3;
    sectors[0].floor = 2;
    sectors[0].ceiling = -6;
    sectors[1].floor = -127;
    sectors[1].ceiling = -127;
    room0.sectors = Sectors(sectors);
    room0.lights = level_writer::Lights(Lights());
    room0.sprites = RoomSprites({{1, 1}});
    room0.tailBytes = {kRoom0Tail[0], kRoom0Tail[1], kRoom0Tail[2]};
    // Rooms 1 and 2 are the targets of sector 0's roomBelow and roomAbove and of item 1's room.
    // They sit at x offsets of 8192 and 16384, each with 2 by 2 sectors.
    level.rooms = {room0, MakeRoom(Grid(8192, 2, 2)), MakeRoom(Grid(16384, 2, 2))};
    // The floor data is laid out by the same FloorWords call whose offsets CaseStart computed
    // above.
    level.floorData = FloorData(FloorWords());
    level.cameras = level_writer::Cameras(Cameras());
    level.flybyCameras = level_writer::FlybyCameras(FlybyCameras());
    level.soundSources = level_writer::SoundSources(SoundSources());
    level.aiObjects = level_writer::AiObjects(AiObjects());
    level.spriteTextures =
        SpriteTextures({{0, 0, 0, 0x3F00, 0x3F00, -64, -128, 64, 0}, {0, 64, 0, 0xFF, 0xFF, -8, -8, 8, 8}});
    level.spriteSequences = SpriteSequences({{kSpriteObject, 1, 0}});
    level.animatedTextures = level_writer::AnimatedTextures(AnimatedTextureGroups());
    // Only items 0 to 2 are given values, so kItems must be at least 3. Item 2 uses the sprite
    // object type that the sprite sequence above was registered for.
    std::vector<Item> items(kItems);
    items[0].type = 7;
    items[1].type = 8;
    items[1].room = 1;
    items[2].type = kSpriteObject;
    level.items = Items(items);
    // Sounds 0 and 5 play details 0 and 1; every other sound none.
    for (std::size_t s = 0; s < level.soundMap.size(); s += 2) level.soundMap[s] = level.soundMap[s + 1] = 0xFF;
    level.soundMap[0] = 0;
    level.soundMap[1] = 0;
    level.soundMap[10] = 1;
    level.soundMap[11] = 0;
    level.soundDetails = Filled(2, 8, 3);
    return level;
}

}  // namespace hidden_level
