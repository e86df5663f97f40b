// tr4scope --render FILE (--moveable N | --static N) --out PICTURE.png:
// draws one object into a PNG of the 3D panel's size.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/object_arguments.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"
#include "objects/selected_object_frame.h"

namespace command_line {

struct RenderOptions {
    std::string file;
    ObjectChoice object;
    std::string outPath;
    CameraValues camera;
    bool sixteenBit = false;
};

void DeclareRenderOptions(OptionParser& parser);
base::Result<RenderOptions> CheckRenderOptions(const OptionParser& parser);
// 0 on success, 1 when the level cannot be opened or the picture cannot be
// made or written (a picture that was at the path before stays whole), 2
// when the output is the level itself or the object index is outside the
// level. Problems, and an object too heavy to draw in full, go to `err` as
// warnings.
int RunRenderCommand(const RenderOptions& options, std::ostream& err);

}  // namespace command_line
