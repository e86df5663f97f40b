// tr4scope --info on the sample level and on files it cannot open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "hidden_level.h"
#include "json_value.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

using level_writer::BuildLevelFile;

const std::vector<std::string> kTopKeys{"meshes",    "pages",        "objectTextures", "rooms",
                                        "moveables", "staticMeshes", "level",          "problems"};

std::vector<int> Numbers(const JsonValue& list) {
    std::vector<int> numbers;
    for (const JsonValue& item : list.items) {
        numbers.push_back(static_cast<int>(item.number));
    }
    return numbers;
}

TEST(InfoCommand, DescribesTheSampleLevel) {
    Tr4scopeProgram program;
    const level_writer::Level sample = BuildSampleLevel();
    const ProgramResult run = program.Run({"--info", program.WriteLevel("sample.tr4", BuildLevelFile(sample))});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const JsonValue json = ParseJson(run.out);
    EXPECT_EQ(json.Keys(), kTopKeys);
    EXPECT_EQ(json["meshes"].number, static_cast<double>(sample.meshes.size()));
    EXPECT_EQ(json["pages"].number, sample_level::kPages);
    EXPECT_EQ(json["objectTextures"].number, static_cast<double>(sample.objectTextures.size()));
    EXPECT_EQ(json["rooms"].number, sample_level::kRooms);
    EXPECT_TRUE(json["problems"].items.empty());

    const JsonValue& moveables = json["moveables"];
    ASSERT_EQ(moveables.items.size(), static_cast<std::size_t>(sample_level::kMoveables));
    for (std::size_t i = 0; i < moveables.items.size(); ++i) {
        const JsonValue& m = moveables.items[i];
        EXPECT_EQ(m.Keys(), (std::vector<std::string>{"index", "type", "typeName", "meshes", "offsets", "animations"}));
        EXPECT_EQ(m["index"].number, static_cast<double>(i));
        EXPECT_EQ(m["type"].number, sample.moveables[i].objectId);
        // The sample's types (1 to 4) have no built-in names.
        EXPECT_EQ(m["typeName"].kind, JsonValue::Kind::Null);
        EXPECT_EQ(m["meshes"].items.size(), sample.moveables[i].numMeshes);
        EXPECT_EQ(m["offsets"].items.size(), sample.moveables[i].numMeshes);
        EXPECT_EQ(m["animations"].number, i == sample_level::kFigure ? sample_level::kFigureAnimations : 1);
    }
    // The figure's legs share one thigh and one shin mesh; the arms share theirs.
    const std::vector<int> figureMeshes = Numbers(moveables.items[sample_level::kFigure]["meshes"]);
    ASSERT_EQ(figureMeshes.size(), 11u);
    EXPECT_EQ(figureMeshes[1], figureMeshes[3]);
    EXPECT_EQ(figureMeshes[2], figureMeshes[4]);
    EXPECT_NE(figureMeshes[1], figureMeshes[2]);

    // Offsets after the mesh tree's pushes and pops, divided by 10 and y
    // flipped: the right thigh comes from the stack top (the hips), the
    // torso pops the hips, the head pops the torso.
    const auto offset = [&](int moveable, int mesh) {
        return Numbers(
            moveables.items[static_cast<std::size_t>(moveable)]["offsets"].items[static_cast<std::size_t>(mesh)]);
    };
    EXPECT_EQ(offset(sample_level::kFigure, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(offset(sample_level::kFigure, 2), (std::vector<int>{5, -21, 0}));
    EXPECT_EQ(offset(sample_level::kFigure, 3), (std::vector<int>{-5, -4, 0}));
    EXPECT_EQ(offset(sample_level::kFigure, 5), (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(offset(sample_level::kFigure, 8), (std::vector<int>{-12, 26, 0}));
    EXPECT_EQ(offset(sample_level::kFigure, 10), (std::vector<int>{0, 27, 0}));
    // The vehicle nests two deep: the antenna on the cabin on the body, the
    // siren pops back to the cabin, the wheels hang off the body.
    EXPECT_EQ(offset(sample_level::kVehicle, 2), (std::vector<int>{-6, 17, 0}));
    EXPECT_EQ(offset(sample_level::kVehicle, 3), (std::vector<int>{13, 17, 0}));
    EXPECT_EQ(offset(sample_level::kVehicle, 7), (std::vector<int>{20, -6, -15}));
    EXPECT_EQ(offset(sample_level::kCraneArm, 6), (std::vector<int>{-20, 30, 0}));

    const JsonValue& statics = json["staticMeshes"];
    ASSERT_EQ(statics.items.size(), static_cast<std::size_t>(sample_level::kStaticMeshes));
    for (std::size_t j = 0; j < statics.items.size(); ++j) {
        EXPECT_EQ(statics.items[j].Keys(), (std::vector<std::string>{"index", "mesh"}));
        EXPECT_GE(statics.items[j]["mesh"].number, 0) << j;
    }
    EXPECT_EQ(statics.items[sample_level::kHead]["mesh"].number, figureMeshes[10]) << "shares the figure's head";
}

// The level as the level view sees it: every face, static and item of the
// sample resolves; a face naming a missing vertex is not counted and is
// reported once.
// --names names the moveables' types from the user's table, beside the
// built-in names; a type the table does not name stays null.
TEST(InfoCommand, NamesTableNamesTheMoveablesTypes) {
    Tr4scopeProgram program;
    const level_writer::Level sample = BuildSampleLevel();
    const std::string text = "1\tFIGURE\n3\tSIGN_POST\n";
    const std::string table = program.WriteLevel("names.tsv", std::vector<std::uint8_t>(text.begin(), text.end()));
    const ProgramResult run =
        program.Run({"--info", program.WriteLevel("sample.tr4", BuildLevelFile(sample)), "--names", table});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue json = ParseJson(run.out);
    const JsonValue& moveables = json["moveables"];
    ASSERT_EQ(moveables.items.size(), sample.moveables.size());
    for (std::size_t i = 0; i < moveables.items.size(); ++i) {
        SCOPED_TRACE(i);
        const std::uint32_t type = sample.moveables[i].objectId;
        const JsonValue& name = moveables.items[i]["typeName"];
        if (type == 1 || type == 3) {
            EXPECT_EQ(name.text, type == 1 ? "FIGURE" : "SIGN_POST");
        } else {
            EXPECT_EQ(name.kind, JsonValue::Kind::Null);
        }
    }
}

TEST(InfoCommand, CountsTheLevelAfterItsChecks) {
    Tr4scopeProgram program;
    level_writer::Level sample = BuildSampleLevel();
    double faces = 0, statics = 0;
    for (const level_writer::Room& room : sample.rooms) {
        faces += room.rectangles.count + room.triangles.count;
        statics += room.statics.count;
    }
    const auto level = [&](const std::string& name) {
        const ProgramResult run = program.Run({"--info", program.WriteLevel(name, BuildLevelFile(sample))});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ParseJson(run.out);
    };

    JsonValue json = level("sample.tr4");
    const JsonValue& whole = json["level"];
    EXPECT_EQ(whole.Keys(),
              (std::vector<std::string>{"rooms", "roomFaces", "placedStatics", "items", "itemsDrawn", "alternateRooms",
                                        "triggers", "cameras", "sinks", "flybySequences", "soundSources", "lights",
                                        "aiObjects", "roomSprites"}));
    EXPECT_EQ(whole["rooms"].number, sample_level::kRooms);
    EXPECT_EQ(whole["roomFaces"].number, faces);
    EXPECT_EQ(whole["placedStatics"].number, statics);
    EXPECT_EQ(whole["items"].number, sample.items.count);
    EXPECT_EQ(whole["itemsDrawn"].number, sample.items.count) << "every item's moveable has meshes";
    EXPECT_EQ(whole["alternateRooms"].number, 1);

    // Rectangle 0 of room 0 names vertex 40000: its first corner word.
    sample.rooms[0].rectangles.bytes[0] = 0x40;
    sample.rooms[0].rectangles.bytes[1] = 0x9C;
    json = level("damaged.tr4");
    EXPECT_EQ(json["level"]["roomFaces"].number, faces - 1);
    ASSERT_EQ(json["problems"].items.size(), 1u);
    EXPECT_NE(json["problems"].items[0].text.find("room 0, rectangle 0: vertex 40000 of"), std::string::npos)
        << json["problems"].items[0].text;
}

TEST(InfoCommand, AFileThatCannotBeOpenedExits1WithAMessage) {
    Tr4scopeProgram program;
    const std::string missing = program.Path("no such level.tr4");
    const ProgramResult run = program.Run({"--info", missing});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Cannot open"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
}

// A named pipe is refused at once, without being opened for reading (that
// would wait for a writer). Should the program open it anyway, a level is
// written into the pipe so that the run ends with a level read instead of
// hanging the test.
TEST(InfoCommand, ANamedPipeIsRefusedAtOnceWithExit1) {
    Tr4scopeProgram program;
    const std::string pipe = program.Path("pipe.tr4");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        const std::vector<std::uint8_t> level = BuildLevelFile({});
        while (!finished) {
            // Succeeds only while a reader has the pipe open.
            const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                EXPECT_EQ(write(fd, level.data(), level.size()), static_cast<ssize_t>(level.size()));
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const ProgramResult run = program.Run({"--info", pipe});
    finished = true;
    writer.join();
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\"" + pipe + "\": it is a named pipe (FIFO), not a regular file"), std::string::npos)
        << run.err;
}

TEST(InfoCommand, AnEmptyLevelGivesZeroCountsAndEmptyLists) {
    Tr4scopeProgram program;
    const ProgramResult run = program.Run({"--info", program.WriteLevel("empty.tr4", BuildLevelFile({}))});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue json = ParseJson(run.out);
    EXPECT_EQ(json.Keys(), kTopKeys);
    for (const char* key : {"meshes", "pages", "objectTextures", "rooms"}) {
        EXPECT_EQ(json[key].number, 0) << key;
    }
    EXPECT_TRUE(json["moveables"].items.empty());
    EXPECT_TRUE(json["staticMeshes"].items.empty());
    for (const std::string& key : json["level"].Keys()) {
        EXPECT_EQ(json["level"][key].number, 0) << key;
    }
}

// The object model checks every mesh and the world the meshes it places:
// a problem both meet is listed once, counted as the object model counts it.
TEST(InfoCommand, AMeshProblemBothModelsMeetIsListedOnce) {
    Tr4scopeProgram program;
    level_writer::Level sample = BuildSampleLevel();
    std::size_t damaged = 0;
    for (level_writer::Mesh& mesh : sample.meshes) {
        if (mesh.rectangles.empty()) continue;
        mesh.rectangles[0].vertices[0] = 9999;
        ++damaged;
    }
    ASSERT_GT(damaged, 1u);
    const ProgramResult run = program.Run({"--info", program.WriteLevel("meshes.tr4", BuildLevelFile(sample))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue json = ParseJson(run.out);
    std::size_t lines = 0;
    for (const JsonValue& line : json["problems"].items) {
        if (line.text.rfind("Face refers to a vertex its mesh does not have", 0) != 0) continue;
        ++lines;
        EXPECT_NE(line.text.find(std::to_string(damaged) + " times"), std::string::npos) << line.text;
    }
    EXPECT_EQ(lines, 1u) << run.out;
}

// The counts of what the level does, on a level that holds one of each.
TEST(InfoCommand, CountsTriggersCamerasSinksFlybysSoundsLightsAiAndSprites) {
    Tr4scopeProgram program;
    const ProgramResult run =
        program.Run({"--info", program.WriteLevel("hidden.tr4", BuildLevelFile(hidden_level::Description()))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const JsonValue level = ParseJson(run.out)["level"];
    std::size_t triggers = 0;
    for (const hidden_level::EntryCase& entry : hidden_level::EntryCases()) triggers += entry.function == 4 ? 1 : 0;
    EXPECT_EQ(level["triggers"].number, static_cast<double>(triggers));
    EXPECT_EQ(level["cameras"].number, hidden_level::kCameras - 1);
    EXPECT_EQ(level["sinks"].number, 1);
    EXPECT_EQ(level["flybySequences"].number, 2);
    EXPECT_EQ(level["soundSources"].number, static_cast<double>(hidden_level::SoundSources().size()));
    EXPECT_EQ(level["lights"].number, static_cast<double>(hidden_level::Lights().size()));
    EXPECT_EQ(level["aiObjects"].number, static_cast<double>(hidden_level::AiObjects().size()));
    EXPECT_EQ(level["roomSprites"].number, 1);
}

}  // namespace
