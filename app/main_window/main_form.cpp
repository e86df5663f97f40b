/*
 * Builds and wires the main window, then owns its device's start and end. The constructor lays out
 * the menu, panel, lists and spin box, sets tab order and binds each event to its member handler;
 * it sets Form1 last. FormCreate then makes the Direct3D device on Panel1 and the mouse camera.
 * FormClose, or the destructor when the form goes without closing, releases the objects shared
 * through main_unit.
 */
#include "main_form.h"

#include <string>
#include <vector>

#include "level_view_link.h"
#include "main_unit.h"
#include "render/standard_view.h"
#include "ui/application.h"
#include "ui/exception_report.h"
#include "ui/message_box.h"
#include "ui/number_format.h"
#include "ui/text_conversion.h"

namespace {

// Shown once, from FormCreate, when no usable device exists; the lists and Open Source still work.
const char* const kNoDeviceText =
    "No 3D device could be made on this display: the viewer goes on, but the 3D panel stays empty.";

}  // namespace

TForm1::TForm1()
    : ui::Form(196, 156, 956, 640, "PROTOTIPO"),
      MainMenu1(*this, ui::SansRegular(11)),
      File1("File"),
      Open1("Open Source"),
      N1("-"),
      Exit1("Exit"),
      View1("View"),
      Level1("Level"),
      Panel1(*this, Client(), 296, 112, 321, 385, "Panel1"),
      ProgressBar1(Client(), 24, 8, 265, 25, 0, 100),
      ProgressBar2(Client(), 624, 8, 297, 25, 0, 100),
      GroupBox1(Client(), 24, 48, 249, 521, "Source:", ui::SansBold(13)),
      GroupBox2(Client(), 640, 48, 257, 521, "Target:", ui::SansBold(13)),
      ListBox1(GroupBox1, 8, 24, 233, 225, ui::SansRegular(11), 13),
      ListBox2(GroupBox1, 8, 312, 233, 193, ui::SansBold(13), 16),
      ListBox3(GroupBox2, 8, 312, 241, 193, ui::SansBold(13), 16),
      ListBox4(GroupBox2, 8, 24, 241, 225, ui::SansBold(13), 16),
      Edit1(Client(), 464, 80, 57, 21, "1.2", ui::SansRegular(11)),
      Label1(Client(), 408, 80, 54, 13, "Spin Factor", ui::SansRegular(11)) {
    MainMenu1.Add(File1);
    File1.Add(Open1);
    File1.Add(N1);
    File1.Add(Exit1);
    // The level view: its own window beside this one.
    MainMenu1.Add(View1);
    View1.Add(Level1);
    // Ctrl+L opens the level view, the same as View > Level.
    Level1.ShortCut = FL_CTRL + 'l';
    MainMenu1.Rebuild();

    ui::SetTabOrder(Client(), {&Panel1, &ProgressBar1, &ProgressBar2, &GroupBox1, &GroupBox2, &Edit1});
    ui::SetTabOrder(GroupBox1, {&ListBox1, &ListBox2});
    ui::SetTabOrder(GroupBox2, {&ListBox3, &ListBox4});

    // Each lambda captures the form and passes the form or the clicked widget as Sender, so the
    // handlers keep their widget-event signatures.
    OnCreate = [this] { FormCreate(this); };
    OnPaint = [this] { FormPaint(this); };
    OnClose = [this](ui::CloseAction& action) { FormClose(this, action); };
    Open1.OnClick = [this] { Open1Click(&MainMenu1); };
    Exit1.OnClick = [this] { Exit1Click(&MainMenu1); };
    Level1.OnClick = [] { ShowLevelView(); };
    // A level file dropped on the window opens as if chosen with Open Source;
    // of several dropped files, the first.
    OnFilesDropped = [this](const std::vector<std::string>& paths) { OpenLevel(paths.front()); };
    ListBox1.OnClick = [this] { ListBox1Click(&ListBox1); };
    ListBox2.OnClick = [this] { ListBox2Click(&ListBox2); };
    Panel1.mouse.OnMouseMove = [this](ui::ShiftState shift, int x, int y) { Panel1MouseMove(&Panel1, shift, x, y); };
    Panel1.mouse.OnMouseUp = [this](ui::MouseButton button, ui::ShiftState shift, int x, int y) {
        Panel1MouseUp(&Panel1, button, shift, x, y);
    };
    // Set only after every member is built; the destructor releases the shared objects only while
    // Form1 still names this form.
    Form1 = this;
}

TForm1::~TForm1() {
    // The idle handler captures this form, so it is cleared first and the application cannot call
    // into a form being destroyed.
    if (ui::Application* app = ui::CurrentApplication()) app->OnIdle = nullptr;
    // The device draws into Panel1: when the form goes without having
    // closed (an exception ended the program), the device goes first.
    if (Form1 == this) {
        ReleaseSharedObjects();
        Form1 = nullptr;
    }
}

bool TForm1::DeviceReady() {
    // Both the wrapper and the device inside it must exist; static because it reads only globals.
    return d3dDevice != nullptr && d3dDevice->GetD3DDevice() != nullptr;
}

float TForm1::AspectRatio() const {
    if (Height() <= 0) return 1.0f;
    // Integer division: a 956 by 640 window gives 1 (1.49 truncated), and the projection uses 1.0.
    const int whole = Width() / Height();
    // A window taller than wide has the whole-number ratio 0, which no
    // projection can use: its true ratio serves instead.
    if (whole == 0) return static_cast<float>(Width()) / static_cast<float>(Height());
    return static_cast<float>(whole);
}

void TForm1::FormCreate([[maybe_unused]] Fl_Widget* Sender) {
    ui::SetNumberFormat('.', ',');
    d3dMain->InitDirect3D();
    if (ui::Application* app = ui::CurrentApplication()) {
        app->OnIdle = [this](bool& done) { MyIdleHandler(this, done); };
    }
    // May leave d3dDevice null; background and projection are set only when it was made.
    d3dMain->MakeDevice(&Panel1, true, &d3dDevice);
    if (d3dDevice) {
        standard_view::SetBackground(d3dDevice.get());
        standard_view::SetProjection(d3dDevice.get(), AspectRatio());
    }
    spinFactor_ = static_cast<float>(ui::StrToFloat(Edit1.Text()));
    // Made whether or not a device exists, so mouse drags still update cameraState.
    mouseCamera = std::make_unique<MouseD3D>(spinFactor_, 6.0f);
    if (!DeviceReady()) ui::ShowMessageBox(kNoDeviceText, ui::ApplicationTitle(), this);
}

void TForm1::Exit1Click([[maybe_unused]] Fl_Widget* Sender) {
    Close();
}

void TForm1::FormClose([[maybe_unused]] Fl_Widget* Sender, [[maybe_unused]] ui::CloseAction& Action) {
    // The level view goes first, with its GL objects, and then the level, device and camera.
    CloseLevelView();
    ReleaseSharedObjects();
}
