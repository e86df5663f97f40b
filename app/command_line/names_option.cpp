/*
 * Declares --names and turns its table into the type names that commands print. DeclareNamesOption
 * adds the option to a parser. Once the options are parsed, TakeTypeNames reads the file and lays
 * it over the built-in names. The warnings it gathers are kept for PrintNameWarnings to say when
 * the command runs, and TypeNameJson looks a type up for JSON output.
 */
#include "app/command_line/names_option.h"

#include <ostream>

#include "text_output/program_message.h"

namespace command_line {

void DeclareNamesOption(OptionParser& parser) {
    parser.Value("--names", "TABLE",
                 "a table of object type names, one \"id<TAB>name\" a line, shown beside the types' numbers");
}

base::Result<TypeNames> TakeTypeNames(const OptionParser& parser) {
    TypeNames taken;
    // Without --names the built-in names from TypeNames' default stand, with no warnings.
    if (!parser.Given("--names")) return taken;
    const std::string& file = parser.Text("--names");
    const base::Result<world::NameTable> table = world::LoadNameTableFile(file);
    if (!table)
        return base::Result<TypeNames>::Failure("cannot read the names of --names \"" + file + "\": " + table.error());
    taken.names = world::WithBuiltInNames(table->names);
    for (const std::string& warning : table->warnings) taken.warnings.push_back(file + ": " + warning);
    // The table may skip more lines than it has warnings for, and the rest are counted in one last
    // warning: 12 lines skipped with 10 warnings adds "2 more malformed lines skipped".
    if (table->linesSkipped > table->warnings.size())
        taken.warnings.push_back(file + ": " + std::to_string(table->linesSkipped - table->warnings.size()) +
                                 " more malformed lines skipped");
    return taken;
}

void PrintNameWarnings(const TypeNames& names, std::ostream& err) {
    for (const std::string& warning : names.warnings) text_output::PrintWarning(err, warning);
}

nlohmann::ordered_json TypeNameJson(const world::ObjectTypeNames& names, std::int64_t type) {
    const std::optional<std::string_view> name = names.NameOf(type);
    return name ? nlohmann::ordered_json(std::string(*name)) : nlohmann::ordered_json(nullptr);
}

}  // namespace command_line
