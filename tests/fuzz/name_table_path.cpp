/*
 * Puts the input bytes through the name-table reader and checks what it returns: a bounded count
 * of warnings, each type within its id bound, and each name non-empty, short enough and printable.
 * The names are then written back one per line as type, tab, name and read again, which must give
 * the same table with no warnings. Each name's first word, used as a type filter, must also match
 * a row of that type.
 */
#include "name_table_path.h"

#include <string>
#include <string_view>

#include "checking_device.h"
#include "world/list_filter.h"
#include "world/object_type_names.h"

namespace load_path {

std::optional<std::size_t> RunNameTablePath(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const base::Result<world::NameTable> read = world::ReadNameTable(text);
    if (!read) return std::nullopt;
    // A warning is only allowed alongside a skipped line, so more warnings than skipped lines is a
    // fault.
    if (read->warnings.size() > world::kMostNameTableWarnings || read->warnings.size() > read->linesSkipped)
        checking_d3d::Fault("a name table's warnings past their bound", read->warnings.size());
    std::string again;
    for (const auto& [type, name] : read->names.All()) {
        if (type > world::kMostTypeId || name.empty() || name.size() > world::kMostTypeNameBytes)
            checking_d3d::Fault("a type name past its bounds", type);
        for (const char c : name)
            if (c < 0x20 || c > 0x7E) checking_d3d::Fault("a type name holds a byte not printable", type);
        again += std::to_string(type) + '\t' + name + '\n';
    }
    const base::Result<world::NameTable> back = world::ReadNameTable(again);
    if (!back || !back->warnings.empty() || !(back->names == read->names))
        checking_d3d::Fault("a name table written does not read back the same");
    // Every name is found by the filter through its own first word.
    const world::ObjectTypeNames names = world::WithBuiltInNames(read->names);
    for (const auto& [type, name] : read->names.All()) {
        const std::vector<std::string> words = world::NameWords(name);
        if (words.empty()) continue;
        world::ItemRow row;
        row.type = static_cast<std::int16_t>(type);
        // A type that does not fit std::int16_t, such as 40000, changes when narrowed and is left
        // out.
        if (row.type != static_cast<std::int64_t>(type)) continue;
        if (!world::ListFilter("type " + words.front()).Matches(world::KeysOf(row, &names)))
            checking_d3d::Fault("a type's name is not found by its own word", type);
    }
    return read->names.Count();
}

}  // namespace load_path
