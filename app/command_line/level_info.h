// Gathers the --info report from an opened level.
#pragma once

#include "app/command_line/info_report.h"
#include "objects/loaded_level.h"

namespace command_line {

LevelInfo CollectLevelInfo(const LoadedLevel& level);

}  // namespace command_line
