/*
 * Builds the real main window for each test and drives it the way a user would. SetUp points
 * XDG_CONFIG_HOME at a temporary folder for this process, initialises the main unit with
 * direct3dSettings, and creates the application and form. It then starts them unless startLater is
 * set. The input helpers fill FLTK's global event fields (Fl::e_x, e_state, e_keysym, e_text) and
 * pass the event to the form, whose handlers read those fields. PanelPixels reads the front buffer
 * that Start told the device to keep. TearDown undoes SetUp in reverse order and removes the
 * config folder.
 */
#include "main_window_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "ui/exception_report.h"

namespace {

// What the level view remembers (the recent levels) goes to a folder of
// the test process's own, never the user's.
std::filesystem::path ConfigFolder() {
    // The process id keeps concurrent test runs apart, and SetUp and TearDown each rebuild the
    // same path because the pid does not change.
    return std::filesystem::temp_directory_path() / ("tr4scope-test-config-" + std::to_string(::getpid()));
}

}  // namespace

void MainWindowTest::SetUp() {
    GuiTest::SetUp();
    // When GuiTest skips the test, nothing below is made, and app and form stay null.
    if (IsSkipped()) return;
    // This is set before the main unit and the form exist, so everything they read from the config
    // folder comes from here; the 1 overwrites any value already set.
    setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
    InitializeMainUnit(direct3dSettings);
    ui::SetApplicationTitle("tr4scope");
    app = std::make_unique<ui::Application>();
    form = std::make_unique<TForm1>();
    // Fixtures that must change state first (the number format, the Direct3D settings) set
    // startLater in their constructor and call Start themselves.
    if (!startLater) Start();
}

void MainWindowTest::Start() {
    app->CreateForm(*form);
    // Keeping the presented pixels is what lets PanelPixels read them; this is skipped when there
    // is no device, as in NoDeviceTest.
    if (d3dDevice && d3dDevice->GetD3DDevice()) d3dDevice->GetD3DDevice()->KeepFrontBufferPixels(TRUE);
}

void MainWindowTest::TearDown() {
    if (form) {
        // The form goes before the application and before FinalizeMainUnit, the reverse of the
        // order in which SetUp made them.
        form->Close();
        form.reset();
    }
    app.reset();
    FinalizeMainUnit();
    std::error_code failure;
    // The error_code overload keeps a missing folder or a failed delete from throwing during
    // teardown.
    std::filesystem::remove_all(ConfigFolder(), failure);
}

void MainWindowTest::Idle() {
    app->ProcessMessages();
    app->DoIdle();
}

bool MainWindowTest::Choose(const std::string& path) {
    return form->MainMenu1.Choose(path);
}

void MainWindowTest::OpenThroughMenu(const std::string& path) {
    responder.answers.push_back(path);
    ASSERT_TRUE(Choose("File/Open Source"));
}

void MainWindowTest::SendToForm(int event, int windowX, int windowY, int state, int button) {
    Fl::e_x = windowX;
    Fl::e_y = windowY;
    Fl::e_x_root = form->x() + windowX;
    Fl::e_y_root = form->y() + windowY;
    Fl::e_state = state;
    // FLTK reports the mouse button of a push or release as FL_Button plus the button's number.
    Fl::e_keysym = FL_Button + button;
    Fl::handle(event, form.get());
}

void MainWindowTest::ClickEntry(ui::ListBox& list, int index) {
    Fl::flush();  // the list lays its entries out when drawn
    const int x = list.x() + 20;
    // This is the middle of row index, below the box's top border: with a border of b and item
    // height 13, entry 1 sits at y + b + 13 + 6.
    const int y = list.y() + Fl::box_dy(list.box()) + index * list.ItemHeight() + list.ItemHeight() / 2;
    SendToForm(FL_PUSH, x, y, FL_BUTTON1, FL_LEFT_MOUSE);
    // The release carries state 0 because no button is held once it is let go.
    SendToForm(FL_RELEASE, x, y, 0, FL_LEFT_MOUSE);
}

void MainWindowTest::MoveOverPanel(int x, int y, int state) {
    // A held button turns the motion into FL_DRAG, as FLTK does; modifier bits pass through but do
    // not choose the event.
    const int buttons = state & (FL_BUTTON1 | FL_BUTTON2 | FL_BUTTON3);
    SendToForm(buttons ? FL_DRAG : FL_MOVE, form->Panel1.x() + x, form->Panel1.y() + y, state, 0);
}

void MainWindowTest::PressOnPanel(int x, int y, int state, int button) {
    SendToForm(FL_PUSH, form->Panel1.x() + x, form->Panel1.y() + y, state, button);
}

void MainWindowTest::ReleaseOnPanel(int x, int y, int button) {
    SendToForm(FL_RELEASE, form->Panel1.x() + x, form->Panel1.y() + y, 0, button);
}

void MainWindowTest::TypeIntoEdit(const std::string& text) {
    form->Edit1.take_focus();
    form->Edit1.position(0, form->Edit1.size());  // select all: typing replaces it
    Fl::e_keysym = FL_BackSpace;
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
    // With everything selected and no text, this BackSpace empties Edit1 before the new keys
    // arrive.
    Fl::handle(FL_KEYBOARD, form.get());
    TypeKeys(text);
}

void MainWindowTest::TypeKeys(const std::string& text) {
    for (char c : text) {
        char typed[2] = {c, '\0'};
        Fl::e_keysym = static_cast<unsigned char>(c);
        Fl::e_text = typed;
        Fl::e_length = 1;
        Fl::handle(FL_KEYBOARD, form.get());
    }
    // Reset because typed is a local array that dies with the loop, and later events must not see
    // its text.
    Fl::e_text = const_cast<char*>("");
    Fl::e_length = 0;
}

std::vector<uint32_t> MainWindowTest::PanelPixels() {
    std::vector<DWORD> pixels;
    if (!d3dDevice || !d3dDevice->GetD3DDevice()) return {};
    UINT width = 0;
    UINT height = 0;
    if (FAILED(d3dDevice->GetD3DDevice()->GetFrontBufferPixels(&width, &height, &pixels))) return {};
    // One uint32_t per pixel, row after row; width and height are dropped, so callers check the
    // count, e.g. 321 × 385 for Panel1.
    return std::vector<uint32_t>(pixels.begin(), pixels.end());
}

int MainWindowTest::CountNotWhite(const std::vector<uint32_t>& pixels) {
    int count = 0;
    for (uint32_t pixel : pixels) {
        // Alpha is masked off, so only the 24 colour bits decide whether a pixel is white.
        if ((pixel & 0xFFFFFFu) != 0xFFFFFFu) ++count;
    }
    return count;
}

std::vector<std::string> MainWindowTest::MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : responder.messages) texts.push_back(message.text);
    return texts;
}
