// The level's texture pages as one GL texture array, a layer a page, with
// nearest filtering. Made in the current context.
#pragma once

#include "gl_name.h"
#include "world/page_set.h"

// Puts the pages into `texture`: at most `maxLayers` layers; the pages
// past them are left out and `*layers` says how many were made (at least
// one layer is allocated, so the array is complete even for a level
// without pages). An array made here before with `*layers` layers is
// written over when the pages need as many, without new storage;
// otherwise (or when `texture` is empty) a new array replaces it.
void FillPageArray(const PageSet& pages, int maxLayers, GlName* texture, int* layers);
