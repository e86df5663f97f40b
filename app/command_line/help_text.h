// What --help prints, made from the table of commands: the options of
// each command, its own first, and every form of every command.
#pragma once

#include <string>
#include <vector>

#include "app/command_line/command_table.h"

namespace command_line {

std::string HelpText(const std::vector<Command>& commands);

}  // namespace command_line
