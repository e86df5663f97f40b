// A form: a top-level window with a menu bar strip at the top and a
// client area under it, in which controls are placed. Width and Height are
// the window's own size; controls keep their place when it is resized.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>

#include <functional>
#include <string>
#include <vector>

#include "ui/file_drops.h"

namespace ui {

enum class CloseAction { None, Hide };

class Form : public Fl_Double_Window {
public:
    static constexpr int MenuBarHeight = 24;

    Form(int left, int top, int width, int height, const char* caption);
    ~Form() override;

    std::function<void()> OnCreate;
    // Fired after the window has been drawn by the system (exposed,
    // resized), outside of FLTK's drawing.
    std::function<void()> OnPaint;
    // May set the action to None to keep the form open.
    std::function<void(CloseAction& action)> OnClose;
    // While set, files dragged onto any part of the form are taken; this
    // fires with their paths once the drop is over (see FileDrops).
    FilesDroppedHandler OnFilesDropped;

    int Width() const { return w(); }
    int Height() const { return h(); }

    // Parent of the controls: its origin is the top-left corner of the
    // area under the menu bar.
    Fl_Group& Client() { return client_; }

    // Closes the form as its close box does: OnClose, then hidden. Does
    // nothing when the form is already closed.
    void Close();

    // The busy (wait) pointer over the whole form.
    void SetBusy(bool busy);
    bool Busy() const { return busy_; }

    // Asks for OnPaint to run once the current event is handled, as after
    // an exposure; several requests before it runs make one paint.
    void PostPaint();

    // Fires OnCreate, once; called by the application.
    void Created();

protected:
    void draw() override;
    int handle(int event) override;

private:
    static void CloseBoxPressed(Fl_Widget* widget, void* data);
    static void PaintPosted(void* data);

    Fl_Group client_;
    bool created_ = false;
    bool paintPosted_ = false;
    bool busy_ = false;
    FileDrops drops_{*this, OnFilesDropped};
};

// Busy pointer for the lifetime of the object.
class BusyCursor {
public:
    explicit BusyCursor(Form& form) : form_(form), wasBusy_(form.Busy()) { form_.SetBusy(true); }
    ~BusyCursor() { form_.SetBusy(wasBusy_); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Form& form_;
    bool wasBusy_;
};

}  // namespace ui
