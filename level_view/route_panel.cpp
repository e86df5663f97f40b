/*
 * Builds and runs the route panel: two rows of buttons, a list of waypoints that can be dragged to
 * reorder them, title and note inputs, and a box of figures. Every widget's callback goes through
 * the static Clicked, which hands the event to whichever std::function the owner has set, if any.
 * The list counts lines from 1, and every index given to a callback counts from 0. SetEditing
 * turns the editing controls on or off. SetRows rebuilds the list while keeping its scroll
 * position.
 */
#include "route_panel.h"

#include <FL/Fl.H>

namespace level_view {

namespace {

constexpr int kButtonHeight = 25;
constexpr int kFiguresHeight = 64;
constexpr int kNoteHeight = 60;
constexpr int kLabelWidth = 40;

// FLTK reads '@' at a cell's start as a format ("@." ends the formats);
// '\t' splits the columns.
std::string Cell(const std::string& text) {
    // The leading "@." stops text that starts with '@' being read as a format. Tabs and newlines
    // become spaces so the text stays in one column on one line.
    std::string cell = "@.";
    for (char c : text) cell += c == '\t' || c == '\n' ? ' ' : c;
    return cell;
}

}  // namespace

int DraggableList::handle(int event) {
    switch (event) {
        case FL_PUSH:
            // Reset on every press, so a right click, or a press below the last item, leaves no
            // drag to finish.
            pressed_ = 0;
            if (Fl::event_button() == FL_LEFT_MOUSE)
                if (void* item = find_item(Fl::event_y())) pressed_ = lineno(item);
            break;
        case FL_RELEASE: {
            const int from = pressed_;
            pressed_ = 0;
            void* item = find_item(Fl::event_y());
            const int to = item != nullptr ? lineno(item) : (Fl::event_y() > y() ? size() : 1);
            // A press and release on the same row is a plain click, which falls through to the
            // base handler to select the row. A real drag returns 1, so the base handler never
            // sees that release.
            if (from > 0 && to > 0 && from != to && onDrag) {
                onDrag(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - 1));
                return 1;
            }
            break;
        }
        default:
            break;
    }
    return Fl_Hold_Browser::handle(event);
}

RoutePanel::RoutePanel(int x, int y, int width, int height) : Fl_Group(x, y, width, height) {
    // With a width of 200, third is 66 and the right button gets 200 - 132 = 68, so each row fills
    // the width.
    const int third = width / 3;
    int top = y;
    const auto button = [&](int left, int w, const char* label, const char* tip) {
        Fl_Button* made = new Fl_Button(left, top, w, kButtonHeight, label);
        made->tooltip(tip);
        made->callback(Clicked, this);
        return made;
    };
    add_ = button(x, third, "Add", "Add the selection after the current waypoint");
    remove_ = button(x + third, third, "Remove", "Remove the current waypoint");
    go_ = button(x + 2 * third, width - 2 * third, "Go to", "Glide the view to the current waypoint");
    top += kButtonHeight;
    up_ = button(x, third, "Up", "Move the current waypoint up");
    down_ = button(x + third, third, "Down", "Move the current waypoint down");
    done_ = button(x + 2 * third, width - 2 * third, "Done", "Mark the current waypoint done, or not done");
    top += kButtonHeight;

    // The list gets what is left after three button heights (two button rows and the title), the
    // note, the figures, and the two 2-pixel gaps.
    const int listHeight = height - 3 * kButtonHeight - kNoteHeight - kFiguresHeight - 4;
    list_ = new DraggableList(x, top, width, listHeight);
    // The trailing 0 ends FLTK's column-width array.
    static const int kColumns[] = {28, 52, 104, 36, 40, 0};
    list_->column_widths(kColumns);
    list_->column_char('\t');
    list_->callback(Clicked, this);
    list_->onDrag = [this](std::size_t from, std::size_t to) {
        if (onDrag) onDrag(from, to);
    };
    top += listHeight + 2;

    title_ = new Fl_Input(x + kLabelWidth, top, width - kLabelWidth, kButtonHeight, "Title");
    // The title is reported when Enter is pressed and when the field is released.
    title_->when(FL_WHEN_ENTER_KEY | FL_WHEN_RELEASE);
    title_->callback(Clicked, this);
    top += kButtonHeight;
    note_ = new Fl_Multiline_Input(x + kLabelWidth, top, width - kLabelWidth, kNoteHeight, "Note");
    note_->when(FL_WHEN_RELEASE);
    note_->callback(Clicked, this);
    top += kNoteHeight + 2;

    figuresBox_ = new Fl_Box(x + 2, top, width - 4, kFiguresHeight);
    figuresBox_->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    figuresBox_->labelsize(12);
    end();
    // When the panel is resized, only the list grows or shrinks.
    resizable(list_);
    // The panel starts with no waypoint being edited.
    SetEditing(std::nullopt);
}

void RoutePanel::Clicked(Fl_Widget* widget, void* data) {
    RoutePanel& panel = *static_cast<RoutePanel*>(data);
    const auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    if (widget == panel.add_) call(panel.onAdd);
    if (widget == panel.remove_) call(panel.onRemove);
    if (widget == panel.up_) call(panel.onUp);
    if (widget == panel.down_) call(panel.onDown);
    if (widget == panel.done_) call(panel.onDone);
    if (widget == panel.go_) call(panel.onGo);
    // A value of 0 means no line is selected, so nothing is picked.
    if (widget == panel.list_ && panel.list_->value() > 0 && panel.onPick)
        panel.onPick(static_cast<std::size_t>(panel.list_->value() - 1));
    if (widget == panel.title_ && panel.onTitle) panel.onTitle(panel.title_->value());
    if (widget == panel.note_ && panel.onNote) panel.onNote(panel.note_->value());
}

void RoutePanel::SetRows(const std::vector<Row>& rows, std::optional<std::size_t> current) {
    // The top line is read before clear() and restored only if it is still within the new list, so
    // rebuilding does not jump the scroll back to the top.
    const int top = list_->topline();
    list_->clear();
    rowTexts_.clear();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Row& row = rows[n];
        // Done rows are drawn grey, missing ones red.
        const std::string style = row.done ? "@C39" : row.status == "missing" ? "@C1" : "";
        const auto cell = [&](const std::string& text) { return style + Cell(text); };
        const std::string line = cell(std::to_string(n + 1)) + "\t" + cell(row.kind) + "\t" + cell(row.title) + "\t" +
                                 cell(std::to_string(row.room)) + "\t" + cell(row.done ? "done" : "") + "\t" +
                                 cell(row.status);
        list_->add(line.c_str());
        rowTexts_.push_back(std::to_string(n + 1) + " " + row.kind + " " + row.title + " " + std::to_string(row.room) +
                            (row.done ? " done" : "") + (row.status.empty() ? "" : " " + row.status));
    }
    if (top >= 1 && top <= list_->size()) list_->topline(top);
    // If current is out of range, the freshly cleared list is left with nothing selected.
    if (current && *current < rows.size()) {
        list_->value(static_cast<int>(*current + 1));
        list_->make_visible(static_cast<int>(*current + 1));
    }
}

void RoutePanel::SetEditing(const std::optional<std::pair<std::string, std::string>>& titleAndNote) {
    // Add is not in this list, so it stays active even with no waypoint being edited.
    for (Fl_Widget* widget :
         {static_cast<Fl_Widget*>(remove_), static_cast<Fl_Widget*>(up_), static_cast<Fl_Widget*>(down_),
          static_cast<Fl_Widget*>(done_), static_cast<Fl_Widget*>(go_), static_cast<Fl_Widget*>(title_),
          static_cast<Fl_Widget*>(note_)}) {
        if (titleAndNote)
            widget->activate();
        else
            widget->deactivate();
    }
    title_->value(titleAndNote ? titleAndNote->first.c_str() : "");
    note_->value(titleAndNote ? titleAndNote->second.c_str() : "");
}

void RoutePanel::SetFigures(const std::string& text) {
    figures_ = text;
    // copy_label lets the box keep its own copy of the text.
    figuresBox_->copy_label(text.c_str());
    figuresBox_->redraw();
}

}  // namespace level_view
