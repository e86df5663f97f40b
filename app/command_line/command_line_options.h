// The tr4scope command line: which mode to run and with what.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/command_line/camera_argument.h"
#include "app/command_line/exit_codes.h"
#include "app/command_line/hidden_data_json.h"
#include "app/command_line/view_arguments.h"

namespace command_line {

// The sides --thumbnail's -s takes, in pixels, and its default.
inline constexpr int kSmallestThumbnail = 128;
inline constexpr int kLargestThumbnail = 1024;
inline constexpr int kDefaultThumbnail = 256;

enum class RunMode { Viewer, Info, Render, View, Pick, Thumbnail, Export, ExportPages, ExportSounds, List };
enum class ObjectKind { Moveable, StaticMesh };

struct CommandLine {
    RunMode mode = RunMode::Viewer;
    std::string file;  // empty: the viewer starts without a level
    ObjectKind objectKind = ObjectKind::Moveable;
    std::int64_t objectIndex = 0;
    std::string outPath;  // --render, --view; --thumbnail's OUTPUT
    CameraValues camera;
    bool sixteenBit = false;
    ViewOptions view;          // --view, --pick
    PickPixel pick;            // --pick's --at
    bool exportLevel = false;  // --export --level: the whole level, not one object
    int thumbnailSide = kDefaultThumbnail;
    HiddenList list = HiddenList::Triggers;  // --list
    std::optional<std::int64_t> listRoom;    // --list's --room
};

struct ParsedCommandLine {
    bool run = false;  // false: stop with exitCode (help, version or a bad argument)
    int exitCode = 0;
    CommandLine commandLine;
};

// Help and version go to `out`, argument errors to `err`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace command_line
