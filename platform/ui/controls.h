// The standard controls, placed in a parent (a form's client area or a
// group box) at a position relative to the parent's top-left corner.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>

#include <functional>
#include <initializer_list>
#include <string>

namespace ui {

struct Font {
    Fl_Font face;
    int height;  // character height in pixels
};
constexpr Font SansRegular(int height) {
    return {FL_HELVETICA, height};
}
constexpr Font SansBold(int height) {
    return {FL_HELVETICA_BOLD, height};
}

// Single-selection list of text entries with a fixed item height.
class ListBox : public Fl_Hold_Browser {
public:
    ListBox(Fl_Group& parent, int left, int top, int width, int height, Font font, int itemHeight);

    // Fired when the user clicks an entry or moves the selection.
    std::function<void()> OnClick;

    void Clear();
    void Add(const std::string& text);
    int Count() const { return size(); }
    std::string Item(int index) const;
    // Selected entry, -1 when none.
    int ItemIndex() const { return value() - 1; }
    int ItemHeight() const { return itemHeight_; }

protected:
    int item_height(void* item) const override;

private:
    static void Clicked(Fl_Widget* widget, void* data);
    int itemHeight_;
};

// Framed group of controls with a caption at its top-left.
class GroupBox : public Fl_Group {
public:
    GroupBox(Fl_Group& parent, int left, int top, int width, int height, const std::string& caption, Font font);
    std::string Caption() const { return label() ? label() : ""; }
    void SetCaption(const std::string& caption) {
        copy_label(caption.c_str());
        redraw();
    }
};

class Edit : public Fl_Input {
public:
    Edit(Fl_Group& parent, int left, int top, int width, int height, const std::string& text, Font font);
    std::string Text() const { return value(); }
    void SetText(const std::string& text) { value(text.c_str()); }

    // True while the keyboard types into the box.
    bool HasFocus() const;
    // Shows inline that the text is not what the box wants: the box turns
    // pink and the reason becomes its tooltip. MarkValid takes both back.
    void MarkInvalid(const std::string& reason);
    void MarkValid();
    bool MarkedInvalid() const { return !invalidReason_.empty(); }
    const std::string& InvalidReason() const { return invalidReason_; }

private:
    std::string invalidReason_;
};

// A caption in a box of a fixed size: drawn in the font's height, or in
// the largest height below it at which the caption fits the box whole
// (fonts differ in width from platform to platform), from the box's
// left edge.
class Label : public Fl_Box {
public:
    Label(Fl_Group& parent, int left, int top, int width, int height, const std::string& caption, Font font);

protected:
    void draw() override;
};

class ProgressBar : public Fl_Progress {
public:
    ProgressBar(Fl_Group& parent, int left, int top, int width, int height, int minimum, int maximum);
};

// Puts the children in this keyboard navigation order, ahead of the rest.
void SetTabOrder(Fl_Group& parent, std::initializer_list<Fl_Widget*> order);

// Adds a widget made outside the parent at a position relative to it.
void PlaceInParent(Fl_Group& parent, Fl_Widget& widget, int left, int top);

}  // namespace ui
