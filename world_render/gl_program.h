// Building a shader program in the current context.
#pragma once

#include <string>

#include "gl_name.h"

namespace world_render {

// The program of the two stages' sources, linked; empty with the
// compiler's or linker's words in `error` when it cannot be built.
GlName LinkProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace world_render
