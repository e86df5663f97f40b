/*
 * Loads a table of object type names, laid over the built-in names, into the host. It is read once
 * at construction from the remembered path, and again whenever the user picks a file from the
 * menu. A notice from the construction read is held in pendingNotice_ and given to the host when a
 * level is shown; a menu read gives its notice at once.
 */
#include "object_names_tool.h"

#include <filesystem>

#include "level_view/names_setting.h"
#include "ui/open_dialog.h"
#include "world/object_type_names.h"

namespace level_view {

namespace {

constexpr const char* kTableFilter = "Tables of names (*.tsv, *.txt)|*.{tsv,txt}|All files|*";

// "names.tsv: 40 names; 2 lines skipped (line 3: ...; skipped)".
std::string ReadNotice(const std::string& path, const world::NameTable& table) {
    std::string said = "Object names " + std::filesystem::path(path).filename().string() + ": " +
                       std::to_string(table.names.Count()) + (table.names.Count() == 1 ? " name" : " names");
    // Only the first warning is quoted, whatever the number of lines skipped.
    if (table.linesSkipped > 0)
        said += "; " + std::to_string(table.linesSkipped) + (table.linesSkipped == 1 ? " line" : " lines") +
                " skipped (" + table.warnings.front() + ")";
    return said;
}

}  // namespace

ObjectNamesTool::ObjectNamesTool(ToolHost& host) : LevelTool(host) {
    if (const std::optional<std::string> remembered = RememberedNamesTable()) {
        const base::Result<world::NameTable> table = world::LoadNameTableFile(*remembered);
        // An unreadable remembered table leaves the host's names as they were, and its notice
        // waits for LevelShown.
        if (!table) {
            pendingNotice_ = "Cannot read the object names " + *remembered + ": " + table.error();
            return;
        }
        host_.SetTypeNames(world::WithBuiltInNames(table->names));
        // A clean read says nothing at startup; only skipped lines are reported.
        if (table->linesSkipped > 0) pendingNotice_ = ReadNotice(*remembered, *table);
    }
}

std::vector<MenuEntry> ObjectNamesTool::MenuEntries() const {
    return {{"View/Object names...", 0, 0, 0,
             "choose a table of object type names (one id, a tab and a name a line), kept for next time", ""}};
}

void ObjectNamesTool::Run(int, bool) {
    ui::OpenDialog dialog;
    dialog.Title = "Object names";
    dialog.Filter = kTableFilter;
    if (dialog.Execute()) UseTable(dialog.FileName(), true);
}

void ObjectNamesTool::LevelShown() {
    if (pendingNotice_.empty()) return;
    host_.ShowNotice(pendingNotice_);
    // Cleared so the notice shows once, not with every level.
    pendingNotice_.clear();
}

bool ObjectNamesTool::UseTable(const std::string& path, bool remember) {
    const base::Result<world::NameTable> table = world::LoadNameTableFile(path);
    if (!table) {
        host_.ShowNotice("Cannot read the object names " + std::filesystem::path(path).filename().string() + ": " +
                         table.error());
        return false;
    }
    host_.SetTypeNames(world::WithBuiltInNames(table->names));
    std::string said = ReadNotice(path, *table);
    std::string error;
    // The absolute path is kept, so the table is found again whatever the working directory. A
    // failure to keep it is added to the notice, and the names are used all the same.
    if (remember && !RememberNamesTable(std::filesystem::absolute(path).string(), &error))
        said += "; not kept for next time: " + error;
    host_.ShowNotice(said);
    return true;
}

}  // namespace level_view
