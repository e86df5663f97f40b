// How wide a text is drawn, in pixels, as FLTK measures it with a font:
// the sizes of panels, tabs and columns follow their texts so that none
// is cut off.
#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <vector>

namespace level_view {

// The width of `text` drawn in `font` at `size`: its widest line when it
// has several. Needs the display open (a window made).
int TextWidth(const std::string& text, Fl_Font font, Fl_Fontsize size);
// Its height: its lines, one above the other.
int TextHeight(const std::string& text, Fl_Font font, Fl_Fontsize size);

// The width of the widest of `texts`. Only the longest few (by bytes) are
// measured, so that a list of a hundred thousand rows costs one pass over
// their lengths, not a measure each.
int WidestTextWidth(const std::vector<const std::string*>& texts, Fl_Font font, Fl_Fontsize size);

}  // namespace level_view
