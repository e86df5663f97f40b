// Where the level view keeps what it remembers between runs: files in
// $XDG_CONFIG_HOME/tr4scope/, else ~/.config/tr4scope/.
#pragma once

#include <string>

namespace level_view {

// The path of the setting `name`; empty when neither XDG_CONFIG_HOME (an
// absolute one) nor HOME is set.
std::string SettingFile(const std::string& name);

}  // namespace level_view
