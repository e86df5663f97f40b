/*
 * Builds each control detached at (0,0) with its final size; PlaceInParent then adds it to the
 * given group and moves it to the parent's origin plus the offset, because FLTK widget coordinates
 * are relative to the window. ListBox forwards selection callbacks and sets its own row height.
 * Edit keeps a reason string that switches its colour and tooltip. Label shrinks its caption's
 * font until the text fits. Handlers run through RunGuarded, so their exceptions are reported
 * instead of reaching FLTK.
 */
#include "ui/controls.h"

#include <FL/Fl.H>

#include "ui/exception_report.h"
// Last: the platform header brings X11's macros.
#include <FL/fl_draw.H>
#include <FL/x.H>

namespace ui {

namespace {

// A caption is not made smaller than this to fit its box.
constexpr int kLeastCaptionSize = 8;

}  // namespace

void PlaceInParent(Fl_Group& parent, Fl_Widget& widget, int left, int top) {
    parent.add(widget);
    widget.position(parent.x() + left, parent.y() + top);
}

ListBox::ListBox(Fl_Group& parent, int left, int top, int width, int height, Font font, int itemHeight)
    : Fl_Hold_Browser(0, 0, width, height), itemHeight_(itemHeight) {
    PlaceInParent(parent, *this, left, top);
    textfont(font.face);
    textsize(font.height);
    format_char(0);  // entries are plain text, no '@' formatting
    // The callback fires whether or not the selection changed, so clicking the entry already
    // selected also reaches OnClick.
    when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
    callback(Clicked, this);
}

void ListBox::Clear() {
    clear();
}

void ListBox::Add(const std::string& text) {
    add(text.c_str());
}

std::string ListBox::Item(int index) const {
    if (index < 0 || index >= size()) return "";
    const char* line = text(index + 1);
    return line ? line : "";
}

int ListBox::item_height(void* item) const {
    // Hidden lines keep their zero height.
    return Fl_Hold_Browser::item_height(item) == 0 ? 0 : itemHeight_;
}

void ListBox::Clicked(Fl_Widget*, void* data) {
    ListBox* list = static_cast<ListBox*>(data);
    if (list->OnClick) RunGuarded(list->OnClick);
}

GroupBox::GroupBox(Fl_Group& parent, int left, int top, int width, int height, const std::string& caption, Font font)
    : Fl_Group(0, 0, width, height) {
    // The Fl_Group constructor makes this group current; ending it at once keeps widgets created
    // afterwards from being added to it implicitly.
    end();
    PlaceInParent(parent, *this, left, top);
    box(FL_ENGRAVED_FRAME);
    align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    labelfont(font.face);
    labelsize(font.height);
    SetCaption(caption);
    resizable(nullptr);
}

Edit::Edit(Fl_Group& parent, int left, int top, int width, int height, const std::string& text, Font font)
    : Fl_Input(0, 0, width, height) {
    PlaceInParent(parent, *this, left, top);
    textfont(font.face);
    textsize(font.height);
    SetText(text);
}

bool Edit::HasFocus() const {
    return Fl::focus() == this;
}

void Edit::MarkInvalid(const std::string& reason) {
    if (reason.empty() || reason == invalidReason_) return;
    invalidReason_ = reason;
    color(fl_rgb_color(255, 200, 200));
    copy_tooltip(reason.c_str());
    redraw();
}

void Edit::MarkValid() {
    if (invalidReason_.empty()) return;
    invalidReason_.clear();
    color(FL_BACKGROUND2_COLOR);
    tooltip(nullptr);
    redraw();
}

Label::Label(Fl_Group& parent, int left, int top, int width, int height, const std::string& caption, Font font)
    : Fl_Box(0, 0, width, height) {
    PlaceInParent(parent, *this, left, top);
    copy_label(caption.c_str());
    labelfont(font.face);
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    // fl_measure needs an open display connection, which may not exist yet while a form is being
    // built.
    fl_open_display();
    int size = font.height;
    // Tries each size from the font height downward. For example, with height 14 and a box too
    // narrow at 14 and 13 but wide enough at 12, the loop ends at 12. When no size fits, it stops
    // at kLeastCaptionSize.
    for (; size > kLeastCaptionSize; --size) {
        int captionWidth = 0, captionHeight = 0;
        fl_font(font.face, size);
        fl_measure(caption.c_str(), captionWidth, captionHeight, 0);
        if (captionWidth <= width && captionHeight <= height) break;
    }
    labelsize(size);
}

void Label::draw() {
    draw_box();
    // The whole box is the caption's: no inset from its sides.
    draw_label(x(), y(), w(), h(), align());
}

ProgressBar::ProgressBar(Fl_Group& parent, int left, int top, int width, int height, int minimum, int maximum)
    : Fl_Progress(0, 0, width, height) {
    PlaceInParent(parent, *this, left, top);
    this->minimum(static_cast<float>(minimum));
    this->maximum(static_cast<float>(maximum));
    value(static_cast<float>(minimum));
}

void SetTabOrder(Fl_Group& parent, std::initializer_list<Fl_Widget*> order) {
    int position = 0;
    for (Fl_Widget* widget : order) parent.insert(*widget, position++);
}

}  // namespace ui
