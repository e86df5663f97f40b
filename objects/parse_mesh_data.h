// Walks the level's mesh data block into a new mesh list.
#pragma once

#include <cstdint>
#include <memory>

#include "level/problem_list.h"
#include "lista_mesh.h"

// 0 for an empty block (no list is made, *out untouched), else 1 with the
// new list in *out. Nothing outside the `size` bytes at `data` is read; a
// mesh that the block ends inside is left out and reported.
int32_t ParseMeshData(const uint8_t* data, uint32_t size, std::unique_ptr<Lista_Mesh>* out,
                      ProblemList* problems = nullptr);
