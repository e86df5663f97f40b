#include "ui/toolkit_options.h"

#include <FL/Fl.H>

namespace ui {
namespace {

// The option values and their "read" flag are private statics of Fl. An
// explicit instantiation may name private members (access is not checked
// there), so this template hands out their addresses through two friends.
unsigned char* OptionValues();
unsigned char* OptionsReadFlag();

template <unsigned char* Values, unsigned char* ReadFlag>
struct ToolkitOptionStorage {
    friend unsigned char* OptionValues() { return Values; }
    friend unsigned char* OptionsReadFlag() { return ReadFlag; }
};
template struct ToolkitOptionStorage<Fl::options_, &Fl::options_read_>;

}  // namespace

void UseDefaultToolkitOptions() {
    unsigned char* values = OptionValues();
    values[Fl::OPTION_ARROW_FOCUS] = 0;
    values[Fl::OPTION_VISIBLE_FOCUS] = 1;
    values[Fl::OPTION_DND_TEXT] = 1;
    values[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    values[Fl::OPTION_FNFC_USES_GTK] = 1;
    *OptionsReadFlag() = 1;
}

}  // namespace ui
