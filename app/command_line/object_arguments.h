// --moveable N and --static N (and, where a command takes it, --level):
// which of the level's objects a command works on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line/option_parser.h"
#include "base/result.h"
#include "world/level_part.h"

namespace command_line {

struct ObjectChoice {
    world::LevelPart::Kind kind = world::LevelPart::Kind::Moveable;  // Moveable or Static
    std::int64_t index = 0;                                          // checked against the level once it is read
};

// Declares --moveable N and --static N, described as `moveable` and
// `staticMesh`, and with a `wholeLevel` description --level too; one of
// them at a time.
void DeclareObjectOptions(OptionParser& parser, const std::string& moveable, const std::string& staticMesh,
                          const std::optional<std::string>& wholeLevel = std::nullopt);
// The object asked for; none for --level. Refused when none is asked for
// or its index is not a whole number.
base::Result<std::optional<ObjectChoice>> TakeObject(const OptionParser& parser);

}  // namespace command_line
