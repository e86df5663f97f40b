/*
 * Words the refusal of an index outside the level's objects. For --static 5 with 3 statics it
 * reads "valid indices are 0 to 2"; when the level has none of that kind, the message says so
 * instead.
 */
#include "app/command_line/object_index_message.h"

namespace command_line {

std::string ObjectIndexOutOfRange(const char* what, std::int64_t index, std::size_t count) {
    std::string message = std::string("--") + what + " " + std::to_string(index) + " is out of range: ";
    if (count == 0) {
        return message + "the level has no " + (what[0] == 'm' ? "moveables" : "static meshes");
    }
    return message + "valid indices are 0 to " + std::to_string(count - 1);
}

}  // namespace command_line
