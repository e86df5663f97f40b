/*
 * Builds a bar's five transport buttons and maps a widget back to its step. Add asks the row for
 * each left edge, so the buttons sit left to right, 30 pixels wide, after whatever the row already
 * holds. The step word goes into the tooltips: "tick" gives "One tick back (Left)".
 */
#include "transport_buttons.h"

namespace level_view {

TransportButtons TransportButtons::Add(BarRow& row, const std::string& step) {
    const auto button = [&](const char* symbol, const std::string& tooltip) {
        // FLTK adds a widget to the group currently being built, and that group owns it.
        auto* made = new Fl_Button(row.Place(30), row.Top(), 30, row.High(), symbol);
        made->copy_tooltip(tooltip.c_str());
        return made;
    };
    TransportButtons buttons{};
    buttons.first = button("@|<", "First " + step + " (Home)");
    buttons.back = button("@<|", "One " + step + " back (Left)");
    buttons.play = button("@>", "Play or pause (Space)");
    buttons.forward = button("@|>", "One " + step + " forward (Right)");
    buttons.last = button("@>|", "Last " + step + " (End)");
    return buttons;
}

TransportStep TransportButtons::Of(const Fl_Widget* widget) const {
    if (widget == first) return TransportStep::First;
    if (widget == back) return TransportStep::Back;
    if (widget == play) return TransportStep::PlayOrPause;
    if (widget == forward) return TransportStep::Forward;
    if (widget == last) return TransportStep::Last;
    // None lets a callback shared with other widgets ignore them.
    return TransportStep::None;
}

}  // namespace level_view
