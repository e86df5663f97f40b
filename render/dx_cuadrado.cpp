/*
 * Builds a coloured quadrilateral, passing its flags and 3 to the base.
 */
#include "dx_cuadrado.h"

dxCuadrado::dxCuadrado(uint32_t flags) : dxPoligono(flags, 3) {}
