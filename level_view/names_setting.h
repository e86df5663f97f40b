// Where the level view remembers the table of object type names the user
// chose: the file `object-names` in $XDG_CONFIG_HOME/tr4scope/ (else
// ~/.config/tr4scope/), holding the table's path on one line. It is
// written only when the user chooses a table, and read when the view opens.
#pragma once

#include <optional>
#include <string>

namespace level_view {

// The setting's file; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string NamesSettingFile();
// The table's path remembered; nothing when none is (or the setting does
// not read as one path).
std::optional<std::string> RememberedNamesTable();
// Remembers `table` (its folder made first); false with the reason in `error`.
bool RememberNamesTable(const std::string& table, std::string* error);

}  // namespace level_view
