/*
 * Builds small synthetic levels and writes them, or raw bytes, as files into one temporary folder
 * shared by the whole test process. The folder's name carries the process id, so test processes
 * running at once use different folders. TestFolder makes the folder on its first call through a
 * function-local static and removes it, with everything in it, when the program ends. Write,
 * WriteBytes and MissingFile all build their paths through TestFolder, so every path lands in that
 * folder.
 */
#include "test_levels.h"

#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace test_levels {
namespace {

// The folder's life is tied to the static in TestFolder: it is created on construction and removed
// on destruction.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tr4_main_window_test_" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        // The error_code overload of remove_all reports failure through `ignored` instead of
        // throwing while the program is ending.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& TestFolder() {
    // Made on the first call, so a test that never asks for a level file creates no folder.
    static Folder folder;
    return folder.path;
}

}  // namespace

level_writer::Level RedSquareLevel(int moveables, int staticMeshes) {
    level_writer::Level level;
    level.numObjectPages = 1;
    // One page of 256 x 256 pixels at 4 bytes each, stored in the byte order the comments below
    // name.
    level.tex32.resize(256 * 256 * 4);
    for (size_t i = 0; i < level.tex32.size(); i += 4) {
        level.tex32[i + 0] = 0x00;  // blue
        level.tex32[i + 1] = 0x00;  // green
        level.tex32[i + 2] = 0xFF;  // red
        level.tex32[i + 3] = 0xFF;  // alpha
    }
    // The same page at 2 bytes per pixel; 0x7C00 is stored low byte first, as 0x00 then 0x7C.
    level.tex16.resize(256 * 256 * 2);
    for (size_t i = 0; i < level.tex16.size(); i += 2) {
        level.tex16[i + 0] = 0x00;  // 0x7C00: X1R5G5B5 red
        level.tex16[i + 1] = 0x7C;
    }
    level.misc.assign(64, 0);

    level_writer::Mesh square;
    square.radius = 150;
    square.vertices = {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}};
    square.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    // Two rectangles over the same four corners, the second in reverse order, so the square faces
    // both ways.
    square.rectangles = {{{0, 1, 2, 3}, 0, 0}, {{3, 2, 1, 0}, 0, 0}};
    level.meshes = {square};

    level_writer::ObjectTexture texture;
    texture.corners = {{{0, 0, 0, 0}, {0, 255, 0, 0}, {0, 255, 0, 255}, {0, 0, 0, 255}}};
    level.objectTextures = {texture};

    // Ids run from 0 to moveables - 1, each moveable with one mesh; a count of 0 or less adds
    // none.
    for (int i = 0; i < moveables; ++i) {
        level_writer::Moveable moveable;
        moveable.objectId = static_cast<uint32_t>(i);
        moveable.numMeshes = 1;
        level.moveables.push_back(moveable);
    }
    for (int j = 0; j < staticMeshes; ++j) {
        level_writer::StaticMesh staticMesh;
        staticMesh.id = static_cast<uint32_t>(j);
        level.staticMeshes.push_back(staticMesh);
    }
    return level;
}

std::string Write(const std::string& name, const level_writer::Level& level, const level_writer::Damage& damage) {
    // Files of the same name overwrite each other, since every test writes into the one shared
    // folder.
    const std::string path = (TestFolder() / name).string();
    level_writer::WriteFile(path, level_writer::BuildLevelFile(level, damage));
    return path;
}

std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (TestFolder() / name).string();
    level_writer::WriteFile(path, bytes);
    return path;
}

std::string MissingFile() {
    // No writer here uses this name, so the path stays absent unless a test writes to it.
    return (TestFolder() / "no_such_level.tr4").string();
}

}  // namespace test_levels
