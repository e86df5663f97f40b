/*
 * Builds the coloured triangle with last corner index 2, so AddVertex takes three corners.
 */
#include "dx_triangulo.h"

dxTriangulo::dxTriangulo(uint32_t flags) : dxPoligono(flags, 2) {}
