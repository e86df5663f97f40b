// Gathers the --info report from an opened level: its object model, and
// the typed records of the same record.
#pragma once

#include "app/command_line/info_report.h"
#include "objects/loaded_level.h"
#include "records/level_records.h"

namespace command_line {

LevelInfo CollectLevelInfo(const LoadedLevel& level, const records::LevelRecords& records);

}  // namespace command_line
