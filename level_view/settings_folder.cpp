#include "settings_folder.h"

#include <cstdlib>
#include <filesystem>

namespace level_view {

std::string SettingFile(const std::string& name) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is to be ignored, as the convention says.
    if (config != nullptr && config[0] == '/') return (std::filesystem::path(config) / "tr4scope" / name).string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return (std::filesystem::path(home) / ".config" / "tr4scope" / name).string();
    return "";
}

}  // namespace level_view
