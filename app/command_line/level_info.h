// Gathers the --info report from an opened level.
#pragma once

#include "app/command_line/headless_level.h"
#include "app/command_line/info_report.h"

LevelInfo CollectLevelInfo(const HeadlessLevel& level);
