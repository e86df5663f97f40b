// Decodes the world (world.h) from a loaded level record and its mesh list.
#pragma once

#include "level/problem_list.h"
#include "level/tr_level.h"
#include "objects/lista_mesh.h"
#include "world.h"

// Reads only inside the level's arrays, checking every index; what does not
// resolve is left out (or drawn untextured, or as a marker) and reported in
// `problems`, one line per kind (see world_problems.h). `meshes` may be null
// (a level without mesh data): then nothing mesh-based is placed, and items
// are markers. Time and memory are linear in the level's size.
World DecodeWorld(const trLevel& level, const Lista_Mesh* meshes, ProblemList* problems = nullptr);
