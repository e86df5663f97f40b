/*
 * Tests the ui controls inside a shown form: positions relative to the parent below the menu bar,
 * list selection by click, exceptions thrown from click handlers, typing in an edit, mouse events
 * with buttons and modifiers, the mapping of FLTK state flags, main menu choices and the busy
 * cursor. Events are simulated by setting FLTK's Fl::e_* fields and calling Fl::handle on the
 * form, so FLTK passes them to the child under the pointer. Controls are created inside each other
 * before CreateForm shows the form.
 */
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "gui_test.h"
#include "recording_responder.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/mouse_events.h"

namespace {

// A box that reports its mouse events, as a 3D panel does.
class MouseBox : public Fl_Box {
public:
    // Created at the origin, then placed by PlaceInParent relative to the parent's area, as the
    // other controls are.
    MouseBox(Fl_Group& parent, int left, int top) : Fl_Box(0, 0, 100, 80) {
        ui::PlaceInParent(parent, *this, left, top);
    }
    // Anything HandleMouseEvent leaves unhandled (a zero result) goes to the box's own handling.
    int handle(int event) override { return ui::HandleMouseEvent(*this, event, events) || Fl_Box::handle(event); }
    ui::MouseEvents events;
};

// A small form with one of each control, shown on the display.
class ControlsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        form = std::make_unique<ui::Form>(50, 60, 400, 300, "controls");
        // The group sits in the form's client area and the list inside the group, so their offsets
        // add up: the list's x is 10 + 8.
        group = std::make_unique<ui::GroupBox>(form->Client(), 10, 20, 200, 250, "Source:", ui::SansBold(13));
        list = std::make_unique<ui::ListBox>(*group, 8, 24, 150, 100, ui::SansRegular(11), 13);
        edit = std::make_unique<ui::Edit>(form->Client(), 220, 20, 60, 21, "1.2", ui::SansRegular(11));
        mouse = std::make_unique<MouseBox>(form->Client(), 220, 60);
        app.CreateForm(*form);
    }

    // Sends a real mouse event to the form at a point of its client area.
    void SendMouse(int event, int x, int y, int state, int button = 0) {
        Fl::e_x = x;
        Fl::e_y = y;
        // The root coordinates are the form's screen position plus the window coordinates, as FLTK
        // would report them.
        Fl::e_x_root = form->x() + x;
        Fl::e_y_root = form->y() + y;
        Fl::e_state = state;
        // FLTK reports the pressed mouse button as FL_Button plus its number; 0 is used for moves.
        Fl::e_keysym = FL_Button + button;
        Fl::handle(event, form.get());
    }

    ui::Application app;
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<ui::GroupBox> group;
    std::unique_ptr<ui::ListBox> list;
    std::unique_ptr<ui::Edit> edit;
    std::unique_ptr<MouseBox> mouse;
};

TEST_F(ControlsTest, PositionsAreRelativeToTheParentUnderTheMenuBar) {
    EXPECT_EQ(form->Client().y(), ui::Form::MenuBarHeight);
    EXPECT_EQ(group->x(), 10);
    EXPECT_EQ(group->y(), ui::Form::MenuBarHeight + 20);
    EXPECT_EQ(list->x(), 10 + 8);
    // Menu bar height, plus the group's 20, plus the list's 24 within the group.
    EXPECT_EQ(list->y(), ui::Form::MenuBarHeight + 20 + 24);
    EXPECT_EQ(list->w(), 150);
    EXPECT_EQ(list->h(), 100);
    EXPECT_EQ(list->parent(), group.get());
    EXPECT_EQ(group->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(group->labelsize(), 13);
    EXPECT_EQ(list->textfont(), FL_HELVETICA);
    EXPECT_EQ(list->textsize(), 11);
}

TEST_F(ControlsTest, ResizingTheFormKeepsControlsInPlace) {
    // Width grows and height shrinks, yet the list keeps the place and size it had.
    form->size(600, 250);
    EXPECT_EQ(form->Width(), 600);
    EXPECT_EQ(form->Height(), 250);
    EXPECT_EQ(list->x(), 18);
    EXPECT_EQ(list->y(), ui::Form::MenuBarHeight + 44);
    EXPECT_EQ(list->w(), 150);
    EXPECT_EQ(list->h(), 100);
}

TEST_F(ControlsTest, ListClickSelectsTheEntryUnderThePointer) {
    for (int i = 0; i < 5; ++i) list->Add("Entry:" + std::to_string(i));
    Fl::flush();
    EXPECT_EQ(list->Item(3), "Entry:3");
    // An index past the end gives an empty string, and -1 means that nothing is selected.
    EXPECT_EQ(list->Item(5), "");
    EXPECT_EQ(list->ItemIndex(), -1);
    std::vector<int> clicked;
    list->OnClick = [&] { clicked.push_back(list->ItemIndex()); };

    // Entry 2 spans item heights 2*13 .. 3*13 below the list's inner top.
    const int x = list->x() + 20;
    // The inner top is the list's y plus its box border; entry 2 covers 26 to 39 pixels below it
    // (item height 13), and +6 hits 32, inside that entry.
    const int y = list->y() + Fl::box_dy(list->box()) + 2 * 13 + 6;
    SendMouse(FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendMouse(FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(clicked.back(), 2);
    EXPECT_EQ(list->ItemIndex(), 2);

    // Clearing also drops the selection back to -1.
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ControlsTest, EntryTextIsNotFormatted) {
    // '@' starts FLTK's browser formatting; the entry is expected back exactly as added.
    list->Add("@b@cplain");
    EXPECT_EQ(list->Item(0), "@b@cplain");
}

TEST_F(ControlsTest, ExceptionFromAClickHandlerIsReported) {
    RecordingResponder responder;
    list->Add("one");
    Fl::flush();
    list->OnClick = [] { throw std::runtime_error("click failed"); };
    const int x = list->x() + 20;
    // 6 pixels below the inner top lies within entry 0.
    const int y = list->y() + Fl::box_dy(list->box()) + 6;
    SendMouse(FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    SendMouse(FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
    ASSERT_FALSE(responder.messages.empty());
    EXPECT_EQ(responder.messages[0].text, "click failed");
    // The exception is reported through the responder and the form stays open.
    EXPECT_TRUE(form->shown());
}

TEST_F(ControlsTest, TypingReplacesTheEditText) {
    Fl::focus(edit.get());
    // Selecting all the text makes the typed key replace "1.2".
    edit->position(0, edit->size());  // select all
    Fl::e_keysym = '7';
    Fl::e_text = const_cast<char*>("7");
    Fl::e_length = 1;
    Fl::handle(FL_KEYBOARD, form.get());
    EXPECT_EQ(edit->Text(), "7");
}

TEST_F(ControlsTest, MouseEventsCarryButtonsModifiersAndPanelCoordinates) {
    struct Move {
        unsigned flags;
        int x, y;
    };
    std::vector<Move> moves;
    std::vector<ui::MouseButton> releases;
    mouse->events.OnMouseMove = [&](ui::ShiftState shift, int x, int y) { moves.push_back({shift.flags, x, y}); };
    mouse->events.OnMouseUp = [&](ui::MouseButton button, ui::ShiftState, int, int) { releases.push_back(button); };

    const int left = mouse->x();
    const int top = mouse->y();
    // Coordinates are given in the form, and the handlers are expected to receive them relative to
    // the mouse box: 5 and 6 here.
    SendMouse(FL_MOVE, left + 5, top + 6, 0);
    SendMouse(FL_PUSH, left + 5, top + 6, FL_BUTTON3 | FL_CTRL, FL_RIGHT_MOUSE);
    // Shift is added during the drag; the expected drag flags are ssRight, ssCtrl and ssShift.
    SendMouse(FL_DRAG, left + 9, top + 4, FL_BUTTON3 | FL_CTRL | FL_SHIFT);
    SendMouse(FL_RELEASE, left + 9, top + 4, 0, FL_RIGHT_MOUSE);
    SendMouse(FL_PUSH, left + 1, top + 1, FL_BUTTON1 | FL_ALT, FL_LEFT_MOUSE);
    SendMouse(FL_RELEASE, left + 1, top + 1, 0, FL_LEFT_MOUSE);

    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[0].flags, 0u);
    EXPECT_EQ(moves[0].x, 5);
    EXPECT_EQ(moves[0].y, 6);
    const unsigned dragFlags = ui::ssRight | ui::ssCtrl | ui::ssShift;
    bool dragSeen = false;
    // The drag is searched for instead of read at a fixed index, because more move events than the
    // two sent may be recorded.
    for (const Move& move : moves) {
        if (move.flags == dragFlags && move.x == 9 && move.y == 4) dragSeen = true;
    }
    EXPECT_TRUE(dragSeen) << "the right-button drag did not arrive in panel coordinates";
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0], ui::MouseButton::mbRight);
    EXPECT_EQ(releases[1], ui::MouseButton::mbLeft);
}

TEST(ShiftStateTest, EveryFltkFlagMapsToItsShiftFlag) {
    const struct {
        int fltk;
        ui::ShiftFlag flag;
    } cases[] = {{FL_SHIFT, ui::ssShift},  {FL_ALT, ui::ssAlt},        {FL_CTRL, ui::ssCtrl},
                 {FL_BUTTON1, ui::ssLeft}, {FL_BUTTON2, ui::ssMiddle}, {FL_BUTTON3, ui::ssRight}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::ShiftStateFromFltk(c.fltk).flags, unsigned{c.flag}) << c.fltk;
    }
    // The lock keys map to no flag.
    EXPECT_EQ(ui::ShiftStateFromFltk(FL_NUM_LOCK | FL_CAPS_LOCK).flags, 0u);
}

class MenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        form = std::make_unique<ui::Form>(50, 60, 300, 200, "menu");
        menu = std::make_unique<ui::MainMenu>(*form, ui::SansRegular(11));
        menu->Add(file);
        file.Add(open);
        file.Add(separator);
        file.Add(exit);
        // Rebuild runs after the whole item tree is built.
        menu->Rebuild();
        app.CreateForm(*form);
    }

    ui::Application app;
    std::unique_ptr<ui::Form> form;
    std::unique_ptr<ui::MainMenu> menu;
    // A "-" label makes a separator.
    ui::MenuItem file{"File"}, open{"Open Source"}, separator{"-"}, exit{"Exit"};
};

TEST_F(MenuTest, EntriesFireTheirItemsAndTheSeparatorIsALine) {
    std::vector<std::string> chosen;
    open.OnClick = [&] { chosen.push_back("open"); };
    exit.OnClick = [&] { chosen.push_back("exit"); };
    EXPECT_TRUE(menu->Choose("File/Open Source"));
    EXPECT_TRUE(menu->Choose("File/Exit"));
    // Choosing the separator or a path that does not exist returns false.
    EXPECT_FALSE(menu->Choose("File/-"));
    EXPECT_FALSE(menu->Choose("File/Missing"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"open", "exit"}));

    const Fl_Menu_Item* openEntry = menu->find_item("File/Open Source");
    ASSERT_NE(openEntry, nullptr);
    // The separator is turned into a divider line below the entry before it.
    EXPECT_TRUE(openEntry->flags & FL_MENU_DIVIDER);
    EXPECT_EQ(menu->y(), 0);
    EXPECT_EQ(menu->h(), ui::Form::MenuBarHeight);
}

TEST_F(MenuTest, AnInactiveFormTakesNoMenuChoice) {
    int opened = 0;
    open.OnClick = [&] { ++opened; };
    // While the form is inactive, Choose returns false and OnClick does not run.
    form->deactivate();
    EXPECT_FALSE(menu->Choose("File/Open Source"));
    form->activate();
    EXPECT_TRUE(menu->Choose("File/Open Source"));
    EXPECT_EQ(opened, 1);
}

TEST_F(MenuTest, BusyCursorLastsForItsScope) {
    EXPECT_FALSE(form->Busy());
    {
        // The form is busy only while this object exists.
        ui::BusyCursor busy(*form);
        EXPECT_TRUE(form->Busy());
    }
    EXPECT_FALSE(form->Busy());
}

}  // namespace
