// tr4scope --thumbnail [-s SIZE] INPUT OUTPUT.png: a square thumbnail of
// the level for file managers (thumbnail/), headless.
#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

// The sides -s takes, in pixels, and its default.
inline constexpr int kSmallestThumbnail = 128;
inline constexpr int kLargestThumbnail = 1024;
inline constexpr int kDefaultThumbnail = 256;

struct ThumbnailOptions {
    std::string file;
    std::string outPath;
    int side = kDefaultThumbnail;
};

void DeclareThumbnailOptions(OptionParser& parser);
base::Result<ThumbnailOptions> CheckThumbnailOptions(const OptionParser& parser);
// 0 on success; 1 when the level cannot be opened, holds nothing to draw,
// or the picture cannot be made or written; 2 when the output is the level
// itself. Nothing is written unless the whole picture is. Problems of a
// level that opens go to `err` as warnings.
int RunThumbnailCommand(const ThumbnailOptions& options, std::ostream& err);

}  // namespace command_line
