// Layout, start-up and shut-down of the main window.
#include <FL/Fl.H>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>

#include "main_window_fixture.h"
#include "platform/d3d8/direct3d_settings.h"
#include "platform/d3d8/d3dx8.h"
#include "test_levels.h"
#include "ui/number_format.h"

namespace {

using LayoutTest = MainWindowTest;

// The window's geometry and menu come from the form description; x and y are checked once the
// window is shown.
TEST_F(LayoutTest, WindowHasItsCaptionSizeAndMenu) {
    EXPECT_STREQ(form->label(), "PROTOTIPO");
    EXPECT_EQ(form->Width(), 956);
    EXPECT_EQ(form->Height(), 640);
    EXPECT_EQ(form->x(), 196);
    EXPECT_EQ(form->y(), 156);

    const Fl_Menu_Item* open = form->MainMenu1.find_item("File/Open Source");
    const Fl_Menu_Item* exit = form->MainMenu1.find_item("File/Exit");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(open->flags & FL_MENU_DIVIDER) << "no separator between Open Source and Exit";
    EXPECT_FALSE(exit->flags & FL_MENU_DIVIDER);
    // The divider is a flag on the Open Source entry, not an item of its own labelled "-".
    EXPECT_EQ(form->MainMenu1.find_item("File/-"), nullptr);
}

TEST_F(LayoutTest, ComponentsSitWhereTheFormDescriptionPutsThem) {
    // The y positions in the table are measured below the menu bar, so each expected y adds its
    // height; x positions are not shifted.
    const int top = ui::Form::MenuBarHeight;
    const struct {
        const char* name;
        Fl_Widget* widget;
        Fl_Widget* parent;
        int left, top, width, height;
    } cases[] = {
        {"ProgressBar1", &form->ProgressBar1, &form->Client(), 24, 8, 265, 25},
        {"ProgressBar2", &form->ProgressBar2, &form->Client(), 624, 8, 297, 25},
        {"GroupBox1", &form->GroupBox1, &form->Client(), 24, 48, 249, 521},
        {"ListBox1", &form->ListBox1, &form->GroupBox1, 24 + 8, 48 + 24, 233, 225},
        {"ListBox2", &form->ListBox2, &form->GroupBox1, 24 + 8, 48 + 312, 233, 193},
        {"GroupBox2", &form->GroupBox2, &form->Client(), 640, 48, 257, 521},
        {"ListBox4", &form->ListBox4, &form->GroupBox2, 640 + 8, 48 + 24, 241, 225},
        {"ListBox3", &form->ListBox3, &form->GroupBox2, 640 + 8, 48 + 312, 241, 193},
        {"Label1", &form->Label1, &form->Client(), 408, 80, 54, 13},
        {"Edit1", &form->Edit1, &form->Client(), 464, 80, 57, 21},
        {"Panel1", &form->Panel1, &form->Client(), 296, 112, 321, 385},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent check shows that the list boxes sit inside their group boxes, whose
        // coordinates are still window-relative, e.g. ListBox1 at 24 + 8.
        EXPECT_EQ(c.widget->parent(), c.parent);
        EXPECT_EQ(c.widget->x(), c.left);
        EXPECT_EQ(c.widget->y(), top + c.top);
        EXPECT_EQ(c.widget->w(), c.width);
        EXPECT_EQ(c.widget->h(), c.height);
    }
    EXPECT_TRUE(form->Panel1.as_gl_window() != nullptr) << "Panel1 must be a child GL window";
}

TEST_F(LayoutTest, TextsFontsAndItemHeights) {
    EXPECT_EQ(form->GroupBox1.Caption(), "Source:");
    EXPECT_EQ(form->GroupBox2.Caption(), "Target:");
    EXPECT_STREQ(form->Label1.label(), "Spin Factor");
    EXPECT_EQ(form->Edit1.Text(), "1.2");
    EXPECT_STREQ(form->Panel1.label(), "Panel1");

    const struct {
        const char* name;
        ui::ListBox* list;
        Fl_Font font;
        int size;
        int itemHeight;
    } lists[] = {
        {"ListBox1", &form->ListBox1, FL_HELVETICA, 11, 13},
        {"ListBox2", &form->ListBox2, FL_HELVETICA_BOLD, 13, 16},
        {"ListBox3", &form->ListBox3, FL_HELVETICA_BOLD, 13, 16},
        {"ListBox4", &form->ListBox4, FL_HELVETICA_BOLD, 13, 16},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list->textfont(), c.font);
        EXPECT_EQ(c.list->textsize(), c.size);
        EXPECT_EQ(c.list->ItemHeight(), c.itemHeight);
        // No level is open yet, so every list starts empty.
        EXPECT_EQ(c.list->Count(), 0);
    }
    EXPECT_EQ(form->GroupBox1.labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(form->GroupBox1.labelsize(), 13);
    EXPECT_EQ(form->GroupBox2.labelfont(), FL_HELVETICA_BOLD);
    // At most the font's height: smaller where the caption would not fit
    // its box (text_fit_test.cpp).
    EXPECT_LE(form->Label1.labelsize(), 11);
    EXPECT_EQ(form->Edit1.textsize(), 11);
}

TEST_F(LayoutTest, TabOrderFollowsTheFormDescription) {
    Fl_Group& client = form->Client();
    const Fl_Widget* order[] = {&form->Panel1,    &form->ProgressBar1, &form->ProgressBar2,
                                &form->GroupBox1, &form->GroupBox2,    &form->Edit1};
    // Child order in an FLTK group is its focus order, so the first six children must match the
    // tab order.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(client.child(i), order[i]) << "tab position " << i;
    EXPECT_EQ(form->GroupBox2.child(0), &form->ListBox3);
    EXPECT_EQ(form->GroupBox2.child(1), &form->ListBox4);
    EXPECT_EQ(form->GroupBox1.child(0), &form->ListBox1);
}

D3DXMATRIX ExpectedProjection(float aspect) {
    D3DXMATRIX m;
    // A quarter of pi is a 45° vertical field of view, with the near plane at 1 and the far plane
    // at 3000.
    D3DXMatrixPerspectiveFovLH(&m, 0.785398185f, aspect, 1.0f, 3000.0f);
    return m;
}

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
    // Each of the 16 entries may differ by 1e-5, allowing for float rounding between the two
    // computations.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5f) << r << "," << c;
}

using StartUpTest = MainWindowTest;

// Start-up creates the device, the mouse camera and the global Form1, and the first idle frame
// leaves the panel all white.
TEST_F(StartUpTest, MakesTheDeviceAndControllerAndDrawsWhite) {
    ASSERT_TRUE(TForm1::DeviceReady());
    ASSERT_NE(mouseCamera, nullptr);
    EXPECT_EQ(Form1, form.get());
    // The camera starts at zoom 6.
    EXPECT_FLOAT_EQ(cameraState.zoom, 6.0f);
    EXPECT_FLOAT_EQ(form->AspectRatio(), 1.0f);  // 956 div 640
    ExpectMatrixNear(d3dDevice->GetProjection(), ExpectedProjection(1.0f));
    EXPECT_TRUE(responder.messages.empty());

    Idle();
    const std::vector<uint32_t> pixels = PanelPixels();
    // The front buffer matches Panel1's 321 × 385 size from the layout test, so it holds the
    // panel's picture, not the window's.
    ASSERT_EQ(pixels.size(), 321u * 385u);
    EXPECT_EQ(CountNotWhite(pixels), 0);
}

// When the window is wider than tall, the aspect is the whole quotient: 1000/640 gives 1 and
// 1300/640 gives 2 (2.03 cut down); a taller window gives the true ratio.
TEST_F(StartUpTest, AspectComesFromTheWindowSizeOfTheMoment) {
    const struct {
        int width, height;
        float aspect;
    } cases[] = {
        {956, 640, 1.0f},
        {1000, 640, 1.0f},
        {1300, 640, 2.0f},
        {500, 700, 500.0f / 700.0f},  // taller than wide: the true ratio
    };
    for (const auto& c : cases) {
        form->size(c.width, c.height);
        EXPECT_FLOAT_EQ(form->AspectRatio(), c.aspect) << c.width << " x " << c.height;
    }
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added, seconds and microseconds separately, for the processor time
    // the whole process has used.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// With an object shown and nothing happening, the viewer draws a frame when
// it runs out of messages and then sleeps: a second of it costs next to no
// processor time.
TEST_F(StartUpTest, AnIdleViewerLeavesTheProcessorAlone) {
    // Selecting an object gives the viewer something to draw during the idle second.
    OpenThroughMenu(test_levels::Write("idle.tr4", test_levels::RedSquareLevel(2, 1)));
    ClickEntry(form->ListBox1, 0);
    Fl::add_timeout(
        1.0, [](void* window) { static_cast<TForm1*>(window)->Close(); }, form.get());
    const double before = ProcessCpuSeconds();
    app->Run();
    EXPECT_FALSE(form->shown());
    // Under 0.3 s of processor time in one second of wall time rules out a loop that keeps
    // redrawing.
    EXPECT_LT(ProcessCpuSeconds() - before, 0.3);
}

class StartUpUnderCommaLocaleTest : public MainWindowTest {
public:
    // Starting later lets the test change the number format before FormCreate reads Edit1.
    StartUpUnderCommaLocaleTest() { startLater = true; }
};

TEST_F(StartUpUnderCommaLocaleTest, SpinFactorReadsWithAPointWhateverTheFormatBefore) {
    ui::SetNumberFormat(',', '.');  // as regional settings with a comma give
    Start();
    EXPECT_EQ(ui::FormatSettings().DecimalSeparator, '.');
    EXPECT_EQ(ui::FormatSettings().ThousandSeparator, ',');
    EXPECT_TRUE(responder.messages.empty());
    ASSERT_NE(mouseCamera, nullptr);
    EXPECT_FLOAT_EQ(mouseCamera->DragRotY(0), 0.0f);
    // No drag gives no rotation, and one unit gives 1200, so Edit1's "1.2" was read as 1.2 despite
    // the comma format set before.
    EXPECT_FLOAT_EQ(mouseCamera->DragRotY(1), 1200.0f);  // spin factor 1.2
}

// Without a Direct3D object, or with one that can make no device, the
// user is told once; a sound level then opens without any warning, its
// objects are listed and selectable, and nothing is drawn.
class NoDeviceTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {
public:
    NoDeviceTest() {
        startLater = true;
        const bool direct3dMissing = GetParam();
        // With the parameter true there is no Direct3D object; with false the object exists but
        // refuses to create devices.
        direct3dSettings = Direct3DSettings{.unavailable = direct3dMissing, .refuseDevices = !direct3dMissing};
    }
};

TEST_P(NoDeviceTest, TellsOnceAndRunsWithoutDrawing) {
    Start();
    ASSERT_EQ(responder.messages.size(), 1u);
    // This is the single "No 3D device" message; later steps must not add another.
    EXPECT_NE(responder.messages[0].text.find("No 3D device"), std::string::npos);
    EXPECT_FALSE(TForm1::DeviceReady());

    Idle();
    OpenThroughMenu(test_levels::Write("nodevice.tr4", test_levels::RedSquareLevel(2, 1)));
    EXPECT_EQ(form->ListBox1.Count(), 2);
    ClickEntry(form->ListBox1, 0);
    EXPECT_EQ(selectedMoveable, moveableObjects[0].get());
    Idle();
    ASSERT_EQ(responder.messages.size(), 2u) << responder.messages.back().text;
    // The only message after opening is the colour notice, checked by its prefix with rfind at 0,
    // so the level opened with no warning.
    EXPECT_EQ(responder.messages[1].text.rfind("Se renderiza con", 0), 0u);
    Fl::handle(FL_CLOSE, form.get());
    EXPECT_FALSE(form->shown());
}

// The suffix names each instance after the case it covers, instead of a bare 0 or 1.
INSTANTIATE_TEST_SUITE_P(NoDirect3DOrNoDevice, NoDeviceTest, ::testing::Bool(),
                         [](const auto& testInfo) { return testInfo.param ? "NoDirect3D" : "NoDevice"; });

using ShutDownTest = MainWindowTest;

TEST_F(ShutDownTest, CloseBoxReleasesEverythingAndTheDeviceBeforeDirect3D) {
    OpenThroughMenu(test_levels::Write("close.tr4", test_levels::RedSquareLevel(2, 1)));
    ClickEntry(form->ListBox1, 0);
    ASSERT_NE(levelTextures, nullptr);
    IDirect3DDevice8* device = d3dDevice->GetD3DDevice();
    IDirect3D8* direct3d = d3dMain->GetD3D();
    ASSERT_NE(device, nullptr);
    ASSERT_NE(direct3d, nullptr);
    // The extra reference keeps the device alive past the close, so Release returning 0 below
    // proves the close dropped every other reference.
    device->AddRef();

    EXPECT_EQ(Fl::handle(FL_CLOSE, form.get()), 1);
    EXPECT_FALSE(form->shown());
    EXPECT_EQ(d3dDevice, nullptr);
    EXPECT_EQ(mouseCamera, nullptr);
    EXPECT_EQ(levelMeshes, nullptr);
    EXPECT_EQ(levelTextures, nullptr);
    EXPECT_TRUE(moveableObjects.empty());
    EXPECT_TRUE(staticMeshObjects.empty());
    EXPECT_EQ(selectedMoveable, nullptr);
    EXPECT_EQ(currentLevel.moveables.data(), nullptr);
    // Only this test still holds the device, while Direct3D lives on.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3dMain->GetD3D(), direct3d);
    // Direct3D goes only now, after the device, and d3dMain is left empty.
    FinalizeMainUnit();
    EXPECT_FALSE(d3dMain.has_value());
}

TEST_F(ShutDownTest, ExitClosesLikeTheCloseBoxAndReleasesOnce) {
    int closes = 0;
    // The original handler is kept and wrapped so each close is counted but still releases
    // everything.
    auto release = form->OnClose;
    form->OnClose = [&](ui::CloseAction& action) {
        ++closes;
        release(action);
    };
    EXPECT_TRUE(Choose("File/Exit"));
    EXPECT_FALSE(form->shown());
    EXPECT_EQ(d3dDevice, nullptr);
    EXPECT_EQ(mouseCamera, nullptr);
    // A second close box and a second Close must not run OnClose again, so closes stays at 1.
    Fl::handle(FL_CLOSE, form.get());
    form->Close();
    EXPECT_EQ(closes, 1);
    // The form is already hidden, so the event loop has no window to wait for.
    app->Run();  // returns at once
}

}  // namespace
