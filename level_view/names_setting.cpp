/*
 * Reads and writes the one-line file that remembers the chosen names table's path. Both directions
 * cap the size at kMostSettingBytes and refuse embedded newlines. The path plus one newline that
 * RememberNamesTable writes is therefore what RememberedNamesTable accepts back. Writing goes
 * through ReplacingFile's Open, Write and Commit steps in that order.
 */
#include "names_setting.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "file_output/replacing_file.h"
#include "settings_folder.h"

namespace level_view {

namespace {

// Longer than any path the system opens.
constexpr std::size_t kMostSettingBytes = 4096;

}  // namespace

std::string NamesSettingFile() {
    return SettingFile("object-names");
}

std::optional<std::string> RememberedNamesTable() {
    const std::string file = NamesSettingFile();
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Asks for one byte more than the limit. If the read reaches that extra byte, the file is too
    // long and is rejected rather than cut short.
    std::string text(kMostSettingBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMostSettingBytes) return std::nullopt;
    // Only one trailing newline is stripped. "a\n\n" leaves "a\n", which is then rejected.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty() || text.find('\n') != std::string::npos || text.find('\0') != std::string::npos)
        return std::nullopt;
    return text;
}

bool RememberNamesTable(const std::string& table, std::string* error) {
    const std::string file = NamesSettingFile();
    if (file.empty()) {
        *error = "there is no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    if (table.empty() || table.size() > kMostSettingBytes || table.find('\n') != std::string::npos) {
        *error = "the table's path cannot be remembered";
        return false;
    }
    std::error_code failure;
    // The error-code overload reports failure instead of throwing. A folder that already exists is
    // not a failure.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), failure);
    if (failure) {
        *error = "the folder of \"" + file + "\" cannot be made: " + failure.message();
        return false;
    }
    const std::string text = table + '\n';
    file_output::ReplacingFile out(file);
    // Each step runs only if the one before succeeded, and Commit comes last.
    return out.Open(error) && out.Write(text.data(), text.size(), error) && out.Commit(error);
}

}  // namespace level_view
