// A level as stable lines of text, for git's textconv and for people: a
// header and the counts, then a line per page, mesh, moveable, static
// mesh, room (and its lights, statics and squares that hold floor data,
// in words), item, camera, flyby camera, sound source, AI object, sprite
// texture and sequence, animated texture group and sound sample, and a
// line of hashes for the arrays no line shows. The same level gives the
// same text, and one change changes the lines of what changed only
// (an item moved, its line; a page, its hash), so a line diff of two
// texts reads as what differs. Entries of the lists where one is often
// inserted (meshes, lights, statics, items, cameras, sound sources, AI
// objects, samples) carry no index: one inserted is one line added.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "comparison/compared_level.h"
#include "world/object_type_names.h"

namespace comparison {

enum class TextEnd : std::uint8_t {
    Whole,
    Cut,          // the text reached `mostBytes`; its last line says how many lines were left out
    WriteFailed,  // `write` refused a piece; nothing more was handed on
};

// Hands the text to `write` in pieces of some kilobytes. A square's floor
// data is cut in its line past a kilobyte, and the whole text at
// `mostBytes`: a small file whose squares all name one long trigger would
// otherwise make gigabytes. Moveables', items' and AI objects' types are
// named by `names` ("object 0 LARA").
TextEnd WriteLevelText(const ComparedLevel& level, std::uint64_t mostBytes,
                       const std::function<bool(std::string_view)>& write,
                       const world::ObjectTypeNames& names = world::ObjectTypeNames::BuiltIn());

}  // namespace comparison
