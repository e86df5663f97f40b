/*
 * Shows a one-button modal box through fl_message, or hands it to the test responder when one is
 * set. The given owner, or the default owner when none is given, is deactivated for the call.
 * Afterwards it is reactivated only if it was active before.
 */
#include "ui/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include "ui/dialog_responder.h"
#include "ui/message_text.h"

namespace ui {
namespace {

Fl_Window* defaultOwner = nullptr;

// Disables the owner for the lifetime of the box.
class OwnerDisabled {
public:
    explicit OwnerDisabled(Fl_Window* owner) : owner_(owner), wasActive_(owner && owner->active()) {
        if (wasActive_) owner_->deactivate();
    }
    ~OwnerDisabled() {
        if (wasActive_) owner_->activate();
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

private:
    Fl_Window* owner_;
    bool wasActive_;
};

}  // namespace

void SetDefaultMessageBoxOwner(Fl_Window* owner) {
    defaultOwner = owner;
}
Fl_Window* DefaultMessageBoxOwner() {
    return defaultOwner;
}

void ShowMessageBox(const std::string& text, const std::string& caption, Fl_Window* owner) {
    OwnerDisabled disabled(owner ? owner : defaultOwner);
    if (DialogResponder* responder = CurrentDialogResponder()) {
        responder->CloseMessageBox(text, caption);
        return;
    }
    // fl_message's window is modal to the whole application; its one
    // button reads "OK".
    const char* previousClose = fl_close;
    fl_close = "OK";
    fl_message_hotspot(0);
    fl_message_title(caption.c_str());
    // The text is passed through "%s" so any '%' in it is printed as it is, not read as a format.
    fl_message("%s", FitMessageText(text).c_str());
    // Restoring fl_close leaves other FLTK dialogs with their own button label.
    fl_close = previousClose;
}

}  // namespace ui
