/*
 * Tests the open dialog and the message box. The open dialog's "name|pattern" filters are
 * converted to FLTK's form, and its choices come from RecordingResponder's queue. While a message
 * box is up, its owner, or the main form when no owner is given, takes no input, and is active
 * again afterwards. One test lets a real modal box appear and reads it from a timer, which also
 * closes the box.
 */
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>

#include "gui_test.h"
#include "recording_responder.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/open_dialog.h"

namespace {

TEST(OpenDialogTest, FilterPairsBecomeFltkEntries) {
    EXPECT_EQ(ui::OpenDialog::FltkFilter("Tomb Raider 4|*.tr4"), "Tomb Raider 4\t*.tr4");
    // Each "name|pattern" pair becomes "name<TAB>pattern", and pairs are separated by newlines.
    EXPECT_EQ(ui::OpenDialog::FltkFilter("Text|*.txt|All|*"), "Text\t*.txt\nAll\t*");
    EXPECT_EQ(ui::OpenDialog::FltkFilter(""), "");
}

TEST(OpenDialogTest, ExecuteGivesTheChosenPathOrNothingOnCancel) {
    RecordingResponder responder;
    // The first Execute gets the path; the second gets nullopt, meaning Cancel.
    responder.answers = {std::string("/levels/one.tr4"), std::nullopt};
    ui::OpenDialog dialog;
    dialog.Title = "Pick";
    dialog.Filter = "Levels|*.tr4";

    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/levels/one.tr4");
    EXPECT_FALSE(dialog.Execute());
    // A cancelled dialog leaves FileName empty.
    EXPECT_EQ(dialog.FileName(), "");

    ASSERT_EQ(responder.fileDialogs.size(), 2u);
    EXPECT_EQ(responder.fileDialogs[0].text, "Pick");
    // For file dialogs the responder stores the filter in the caption field, passed on
    // unconverted.
    EXPECT_EQ(responder.fileDialogs[0].caption, "Levels|*.tr4");
}

class MessageBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        owner = std::make_unique<ui::Form>(80, 80, 300, 200, "owner");
        app.CreateForm(*owner);
    }
    ui::Application app;
    std::unique_ptr<ui::Form> owner;
};

TEST_F(MessageBoxTest, OwnerTakesNoInputWhileTheBoxIsUp) {
    RecordingResponder responder;
    bool ownerActive = true;
    // Runs while the box is being recorded, so it sees the owner's state during the box.
    responder.whileMessageShown = [&] { ownerActive = owner->active(); };
    ui::ShowMessageBox("Hello", "", owner.get());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Hello");
    EXPECT_EQ(responder.messages[0].caption, "");
    EXPECT_FALSE(ownerActive);
    EXPECT_TRUE(owner->active());
}

TEST_F(MessageBoxTest, MainFormOwnsBoxesShownWithoutAnOwner) {
    RecordingResponder responder;
    bool ownerActive = true;
    responder.whileMessageShown = [&] { ownerActive = owner->active(); };
    // With no owner, the main form created by CreateForm is the one expected to be disabled.
    ui::ShowMessageBox("Hello", "", nullptr);
    EXPECT_FALSE(ownerActive);
    EXPECT_TRUE(owner->active());
}

// What the closer found in the real message box.
struct SeenBox {
    bool found = false;
    std::string caption;
    bool textShown = false;
    int visibleButtons = 0;
    std::string buttonLabel;
    bool ownerActive = true;
    Fl_Window* owner = nullptr;
    int attempts = 0;
};

// Timer callback that finds the modal box: while there is no modal window, or only the owner, it
// tries again every 0.1 s, up to 50 attempts (about five seconds). Once found, it records the
// caption, the owner's state, the text label and the visible buttons, then presses the last
// visible button, or hides the box when there is none.
void CloseRealBox(void* data) {
    SeenBox* seen = static_cast<SeenBox*>(data);
    Fl_Window* box = Fl::modal();
    if (box == nullptr || box == seen->owner) {
        if (++seen->attempts < 50) Fl::repeat_timeout(0.1, CloseRealBox, data);
        return;
    }
    seen->found = true;
    seen->caption = box->label() ? box->label() : "";
    seen->ownerActive = seen->owner->active();
    Fl_Button* ok = nullptr;
    for (int i = 0; i < box->children(); ++i) {
        Fl_Widget* child = box->child(i);
        if (child->label() && std::string(child->label()) == "Shown for real") seen->textShown = true;
        Fl_Button* button = dynamic_cast<Fl_Button*>(child);
        if (button && child->visible()) {
            ++seen->visibleButtons;
            seen->buttonLabel = child->label() ? child->label() : "";
            ok = button;
        }
    }
    if (ok) {
        // Runs the button's callback just as a click would, so the box closes the way it normally
        // does.
        ok->do_callback();
    } else {
        box->hide();
    }
}

TEST_F(MessageBoxTest, RealBoxShowsTextCaptionAndOneOkButton) {
    SeenBox seen;
    seen.owner = owner.get();
    // No RecordingResponder exists here, and the test expects a real modal box; the timer fires
    // while ShowMessageBox waits for it to close.
    Fl::add_timeout(0.1, CloseRealBox, &seen);
    ui::ShowMessageBox("Shown for real", "Notice", owner.get());
    // Drops the timer in case it is still pending.
    Fl::remove_timeout(CloseRealBox, &seen);

    ASSERT_TRUE(seen.found) << "no modal box appeared";
    EXPECT_EQ(seen.caption, "Notice");
    EXPECT_TRUE(seen.textShown);
    EXPECT_EQ(seen.visibleButtons, 1);
    EXPECT_EQ(seen.buttonLabel, "OK");
    EXPECT_FALSE(seen.ownerActive);
    EXPECT_TRUE(owner->active());
}

}  // namespace
