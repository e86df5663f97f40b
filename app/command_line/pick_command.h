// tr4scope --pick FILE --at X,Y: prints as one JSON object what the
// picture of --view FILE --level with the same size, camera and field of
// view shows at pixel (X, Y): the item, static mesh or room, and where the
// ray through the pixel meets it, for scripts and tests.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/option_parser.h"
#include "app/command_line/picture_options.h"
#include "app/command_line/view_arguments.h"
#include "base/result.h"

namespace command_line {

struct PickOptions {
    std::string file;
    PickPixel at;
    PictureOptions picture;
};

void DeclarePickOptions(OptionParser& parser);
base::Result<PickOptions> CheckPickOptions(const OptionParser& parser);
// 0 on success (also when the pixel shows nothing), 1 when the level
// cannot be opened or the answer cannot be written. Problems go to `err`
// as warnings.
int RunPickCommand(const PickOptions& options, std::ostream& err);

}  // namespace command_line
