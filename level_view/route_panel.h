// The Route panel: the waypoints in order (number, kind, title, room, done,
// and what became of each on this level), buttons to add the selection,
// remove, move up and down (rows can be dragged too), mark done and go to;
// the current waypoint's title and note to edit; and the figures: the
// route's length, the current leg's, how many are done.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace level_view {

// A list whose rows can be dragged to another place.
class DraggableList : public Fl_Hold_Browser {
public:
    using Fl_Hold_Browser::Fl_Hold_Browser;
    // A row dragged from `from` to `to` (both counted from 0).
    std::function<void(std::size_t from, std::size_t to)> onDrag;

    int handle(int event) override;

private:
    int pressed_ = 0;  // the row pressed, from 1; 0 for none
};

class RoutePanel : public Fl_Group {
public:
    RoutePanel(int x, int y, int width, int height);

    struct Row {
        std::string kind, title, status;
        std::uint32_t room = 0;
        bool done = false;
    };
    // The rows and the current one.
    void SetRows(const std::vector<Row>& rows, std::optional<std::size_t> current);
    // The current waypoint's title and note (nothing: none is current).
    void SetEditing(const std::optional<std::pair<std::string, std::string>>& titleAndNote);
    void SetFigures(const std::string& text);

    // Each row as plain words: "2 item Golden key 3 done moved".
    const std::vector<std::string>& RowTexts() const { return rowTexts_; }
    const std::string& Figures() const { return figures_; }

    std::function<void(std::size_t row)> onPick;  // a row chosen
    std::function<void()> onAdd, onRemove, onUp, onDown, onDone, onGo;
    std::function<void(std::size_t from, std::size_t to)> onDrag;
    std::function<void(const std::string&)> onTitle, onNote;  // edited, on Enter or leaving the field

private:
    static void Clicked(Fl_Widget* widget, void* data);

    DraggableList* list_;
    Fl_Button *add_, *remove_, *up_, *down_, *done_, *go_;
    Fl_Input* title_;
    Fl_Multiline_Input* note_;
    Fl_Box* figuresBox_;
    std::string figures_;
    std::vector<std::string> rowTexts_;
};

}  // namespace level_view
