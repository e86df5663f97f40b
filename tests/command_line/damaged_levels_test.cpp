// Every kind of damage the level writer can make, through --info and
// --render: a clear message and an exit code, never a crash or a hang.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "json_value.h"
#include "level_writer.h"
#include "sample_level.h"
#include "tr4scope_program.h"

namespace {

using level_writer::Chunk;
using level_writer::Damage;
using level_writer::Field;

struct DamageCase {
    std::string name;
    Damage damage;
    bool level = true;  // false: so little is left that it is no level at all
};

void PrintTo(const DamageCase& damageCase, std::ostream* os) {
    *os << damageCase.name;
}

const char* ChunkName(Chunk chunk) {
    switch (chunk) {
        case Chunk::Tex32:
            return "Tex32";
        case Chunk::Tex16:
            return "Tex16";
        case Chunk::Misc:
            return "Misc";
        case Chunk::LevelData:
            return "LevelData";
    }
    return "Chunk";
}

std::vector<DamageCase> DamageCases() {
    std::vector<DamageCase> cases;
    for (Field field : level_writer::AllFields()) {
        for (std::uint32_t value : {0u, 1u, 0xFFFFu, 0xFFFFFFFFu}) {
            Damage damage;
            damage.fieldValues[field] = value;
            cases.push_back({std::string(level_writer::FieldName(field)) + "_" + std::to_string(value), damage});
        }
    }
    const std::size_t whole = level_writer::BuildLevelFile(BuildSampleLevel()).size();
    for (std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{9}, std::size_t{20}, std::size_t{2000},
                           whole / 2, whole - 200, whole - 5}) {
        Damage damage;
        damage.truncateAt = at;
        cases.push_back({"TruncatedAt_" + std::to_string(at), damage, at >= 4});
    }
    for (Chunk chunk : {Chunk::Tex32, Chunk::Tex16, Chunk::Misc, Chunk::LevelData}) {
        Damage empty;
        empty.emptyStreams.insert(chunk);
        cases.push_back({std::string("EmptyStream_") + ChunkName(chunk), empty});
        Damage garbage;
        garbage.garbage.push_back({chunk, 40, std::vector<std::uint8_t>(64, 0xA5)});
        cases.push_back({std::string("Garbage_") + ChunkName(chunk), garbage});
        Damage header;
        header.garbage.push_back({chunk, 0, {0xFF, 0xFF}});
        cases.push_back({std::string("BrokenZlibHeader_") + ChunkName(chunk), header});
        Damage extra;
        extra.declaredExtra[chunk] = 1000;
        cases.push_back({std::string("DeclaredLarger_") + ChunkName(chunk), extra});
    }
    return cases;
}

class DamagedLevel : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLevel, InfoAndRenderEndWithAMessageAndAnExitCode) {
    Tr4scopeProgram program;
    const std::string path =
        program.WriteLevel("damaged.tr4", level_writer::BuildLevelFile(BuildSampleLevel(), GetParam().damage));

    const ProgramResult info = program.Run({"--info", path});
    ASSERT_TRUE(info.exited) << "killed by signal " << info.signal << "\n" << info.err;
    if (!GetParam().level) {
        // Cut inside the version word: refused as a file that cannot be opened.
        EXPECT_EQ(info.exitCode, 1);
        EXPECT_EQ(info.out, "");
        EXPECT_NE(info.err.find("it is not a .tr4 level"), std::string::npos) << info.err;
        const ProgramResult render =
            program.Run({"--render", path, "--moveable", "0", "--out", program.Path("picture.png")});
        EXPECT_EQ(render.exitCode, 1) << render.err;
        return;
    }
    // A damaged file still opens: what could be read is reported, with the
    // damage among the problems.
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const JsonValue json = ParseJson(info.out);
    EXPECT_EQ(json.Keys(), (std::vector<std::string>{"meshes", "pages", "objectTextures", "rooms", "moveables",
                                                     "staticMeshes", "level", "problems"}));
    // Every problem is also a warning on standard error.
    for (const JsonValue& problem : json["problems"].items) {
        EXPECT_NE(info.err.find("tr4scope: warning: " + problem.text), std::string::npos) << problem.text;
    }

    // Moveable 0 in the 32-bit path and static mesh 0 in the 16-bit path.
    for (const bool moveable : {true, false}) {
        std::vector<std::string> args{"--render", path,    moveable ? "--moveable" : "--static",
                                      "0",        "--out", program.Path("picture.png")};
        if (!moveable) {
            args.push_back("--16bit");
        }
        const ProgramResult render = program.Run(args);
        ASSERT_TRUE(render.exited) << "killed by signal " << render.signal << "\n" << render.err;
        // Exit 2 exactly when the damage left no object of that index.
        const size_t objects = json[moveable ? "moveables" : "staticMeshes"].items.size();
        EXPECT_EQ(render.exitCode, objects == 0 ? 2 : 0) << render.err;
        if (objects == 0) {
            EXPECT_NE(render.err.find("out of range"), std::string::npos) << render.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedLevel, ::testing::ValuesIn(DamageCases()), [](const auto& testInfo) {
    std::string name = testInfo.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

}  // namespace
