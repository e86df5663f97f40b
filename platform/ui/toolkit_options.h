// FLTK's own options (visible focus, tooltips, text drag and drop, ...).
// The toolkit reads them, the first time any is asked for, from two
// preference files, and writes both back each time: one in the user's
// home, and /etc/fltk/fltk.org/fltk.prefs, which a viewer run as root
// would create there and make readable by all. FLTK 1.3 has no switch to
// stop that, so the viewer turns the option files off: it gives every
// option its documented default and marks them as read before anything
// asks, and the toolkit then opens no preference file.
#pragma once

namespace ui {

// Call before the first window or widget is made.
void UseDefaultToolkitOptions();

}  // namespace ui
