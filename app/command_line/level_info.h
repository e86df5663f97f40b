// Gathers the --info report from an opened level: its object model, and
// the typed records of the same record; moveables' types named by `names`.
#pragma once

#include "app/command_line/info_report.h"
#include "objects/loaded_level.h"
#include "records/level_records.h"
#include "world/object_type_names.h"

namespace command_line {

LevelInfo CollectLevelInfo(const LoadedLevel& level, const records::LevelRecords& records,
                           const world::ObjectTypeNames& names);

}  // namespace command_line
