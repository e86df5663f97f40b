// Frames, list selection, the spin factor box, right-button drags and the
// device reset after a failed present.
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fill_rate_level.h"
#include "main_window_fixture.h"
#include "platform/d3d8/direct3d_settings.h"
#include "platform/d3d8/d3dx8.h"
#include "test_levels.h"

namespace {

class FrameInputTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped()) return;
        OpenThroughMenu(test_levels::Write("frames.tr4", test_levels::RedSquareLevel(2, 2)));
        responder.messages.clear();
    }

    // A right-button drag over the panel: press, then moves through the
    // points, with the modifier state given.
    void RightDrag(std::initializer_list<std::pair<int, int>> points, int modifiers) {
        bool first = true;
        for (const auto& [x, y] : points) {
            if (first) PressOnPanel(x, y, FL_BUTTON3 | modifiers, FL_RIGHT_MOUSE);
            first = false;
            MoveOverPanel(x, y, FL_BUTTON3 | modifiers);
        }
    }
};

TEST_F(FrameInputTest, SelectingAMoveableDrawsItAtScaleSix) {
    Idle();
    EXPECT_EQ(CountNotWhite(PanelPixels()), 0) << "white before a selection";

    ClickEntry(form->ListBox1, 1);
    EXPECT_EQ(selectedMoveable, moveableObjects[1].get());
    EXPECT_EQ(selectedStaticMesh, nullptr);
    Idle();
    const std::vector<uint32_t> pixels = PanelPixels();
    const int drawn = CountNotWhite(pixels);
    EXPECT_GT(drawn, 100);
    EXPECT_LT(drawn, static_cast<int>(pixels.size()) / 2);
    // The square is red and sits in the middle of the panel.
    const uint32_t centre = pixels[(385 / 2) * 321 + 321 / 2];
    EXPECT_EQ(centre & 0xFFFFFFu, 0xFF0000u) << std::hex << centre;
}

TEST_F(FrameInputTest, SelectingAStaticMeshAfterAMoveableShowsOnlyItAndResetsTheCamera) {
    ClickEntry(form->ListBox1, 0);
    RightDrag({{100, 100}, {103, 100}}, 0);
    EXPECT_NE(cameraState.rotY, 0.0f);

    ClickEntry(form->ListBox2, 1);
    EXPECT_EQ(selectedMoveable, nullptr);
    EXPECT_EQ(selectedStaticMesh, staticMeshObjects[1].get());
    EXPECT_EQ(form->ListBox1.ItemIndex(), 0) << "the other list keeps its highlight";
    EXPECT_FLOAT_EQ(cameraState.rotY, 0.0f);
    EXPECT_FLOAT_EQ(cameraState.zoom, 6.0f);
    Idle();
    EXPECT_GT(CountNotWhite(PanelPixels()), 100);
}

TEST_F(FrameInputTest, RightDragsRotateZoomAndPan) {
    ClickEntry(form->ListBox1, 0);

    // Rotate: the first move records, one pixel right turns by 1200.
    RightDrag({{100, 100}, {101, 100}}, 0);
    EXPECT_FLOAT_EQ(cameraState.rotY, 1200.0f);
    EXPECT_FLOAT_EQ(cameraState.rotX, 0.0f);
    ReleaseOnPanel(101, 100, FL_RIGHT_MOUSE);

    // Pan with Shift: -24 per pixel to the right.
    RightDrag({{100, 100}, {101, 100}, {103, 100}}, FL_SHIFT);
    EXPECT_FLOAT_EQ(cameraState.panX, -72.0f);
    EXPECT_FLOAT_EQ(cameraState.panY, 0.0f);
    EXPECT_FLOAT_EQ(cameraState.rotY, 1200.0f);
    ReleaseOnPanel(103, 100, FL_RIGHT_MOUSE);

    // Zoom with Ctrl: down below 0 gives 0.001, up raises by 1.2 a pixel.
    RightDrag({{50, 0}, {50, 6}}, FL_CTRL);
    EXPECT_FLOAT_EQ(cameraState.zoom, 0.001f);
    MoveOverPanel(50, 2, FL_BUTTON3 | FL_CTRL);
    EXPECT_FLOAT_EQ(cameraState.zoom, 0.001f + 4.8f);
    ReleaseOnPanel(50, 2, FL_RIGHT_MOUSE);

    // Ctrl and Shift together zoom.
    RightDrag({{50, 10}, {50, 9}}, FL_CTRL | FL_SHIFT);
    EXPECT_FLOAT_EQ(cameraState.zoom, 0.001f + 4.8f + 1.2f);
    EXPECT_FLOAT_EQ(cameraState.panX, -72.0f);
}

TEST_F(FrameInputTest, ZoomBelowOneDrawsNothingAndBackToSixDrawsAgain) {
    ClickEntry(form->ListBox1, 0);
    RightDrag({{50, 0}, {50, 6}}, FL_CTRL);
    ReleaseOnPanel(50, 6, FL_RIGHT_MOUSE);
    Idle();
    EXPECT_EQ(CountNotWhite(PanelPixels()), 0) << "scale 0 shrinks the object to nothing";
    RightDrag({{50, 6}, {50, 1}}, FL_CTRL);  // 0.001 + 6.0
    Idle();
    EXPECT_GT(CountNotWhite(PanelPixels()), 100);
}

TEST_F(FrameInputTest, OnlyTheRightButtonDrags) {
    ClickEntry(form->ListBox1, 0);
    PressOnPanel(100, 100, FL_BUTTON1, FL_LEFT_MOUSE);
    MoveOverPanel(100, 100, FL_BUTTON1);
    MoveOverPanel(140, 130, FL_BUTTON1);
    ReleaseOnPanel(140, 130, FL_LEFT_MOUSE);
    MoveOverPanel(150, 150, 0);
    MoveOverPanel(160, 150, FL_ALT);
    EXPECT_FLOAT_EQ(cameraState.rotY, 0.0f);
    EXPECT_FLOAT_EQ(cameraState.rotX, 0.0f);
    EXPECT_FLOAT_EQ(cameraState.zoom, 6.0f);
    EXPECT_FLOAT_EQ(cameraState.panX, 0.0f);

    // Left and right together drag like the right button alone.
    RightDrag({{100, 100}, {101, 100}}, FL_BUTTON1);
    EXPECT_FLOAT_EQ(cameraState.rotY, 1200.0f);
}

TEST_F(FrameInputTest, EveryReleaseEndsTheDrag) {
    ClickEntry(form->ListBox1, 0);
    RightDrag({{100, 100}, {101, 100}}, 0);
    ASSERT_FLOAT_EQ(cameraState.rotY, 1200.0f);
    // A left release ends the drag too: the next move only records.
    ReleaseOnPanel(101, 100, FL_LEFT_MOUSE);
    RightDrag({{150, 100}}, 0);
    EXPECT_FLOAT_EQ(cameraState.rotY, 1200.0f);
    MoveOverPanel(151, 100, FL_BUTTON3);
    EXPECT_FLOAT_EQ(cameraState.rotY, 2400.0f);
}

TEST_F(FrameInputTest, SpinFactorIsReadBeforeEveryFrame) {
    ClickEntry(form->ListBox1, 0);
    TypeIntoEdit("2");
    EXPECT_EQ(form->Edit1.Text(), "2");
    Idle();
    RightDrag({{100, 100}, {101, 100}}, 0);
    EXPECT_FLOAT_EQ(cameraState.rotY, 2000.0f);
    ReleaseOnPanel(101, 100, FL_RIGHT_MOUSE);

    TypeIntoEdit("0");
    Idle();
    RightDrag({{100, 100}, {130, 120}}, 0);
    EXPECT_FLOAT_EQ(cameraState.rotY, 2000.0f) << "a spin factor of 0 freezes the view";
}

TEST_F(FrameInputTest, TextThatIsNotANumberIsReportedOnceAndNothingIsDrawn) {
    ClickEntry(form->ListBox1, 0);
    Idle();
    const std::vector<uint32_t> before = PanelPixels();

    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        responder.messages.clear();
        TypeIntoEdit(c.text);
        ClickEntry(form->ListBox2, 0);  // the frame would show the static mesh
        Idle();
        Idle();
        ASSERT_EQ(responder.messages.size(), 1u) << "one report for each text";
        EXPECT_EQ(responder.messages[0].text, c.message);
        EXPECT_EQ(responder.messages[0].caption, "tr4scope");
        EXPECT_EQ(PanelPixels(), before) << "the failed frame was presented";
        EXPECT_TRUE(form->shown());
    }
    TypeIntoEdit("1.2");
    responder.messages.clear();
    Idle();
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(FrameInputTest, TheSpinFactorBoxTakesTextThatIsNotANumberYetWithoutADialog) {
    ClickEntry(form->ListBox1, 0);
    Idle();
    int x = 100;
    // One pixel of drag to the right: rotY moves by 1000 x the factor in use.
    const auto turnOnePixel = [&] {
        const float before = cameraState.rotY;
        RightDrag({{x, 100}, {x + 1, 100}}, 0);
        ReleaseOnPanel(x + 1, 100, FL_RIGHT_MOUSE);
        x += 1;
        return cameraState.rotY - before;
    };

    TypeIntoEdit("-");
    Idle();
    EXPECT_TRUE(responder.messages.empty()) << "no dialog while typing";
    EXPECT_TRUE(form->Edit1.MarkedInvalid());
    EXPECT_EQ(form->Edit1.InvalidReason(), "'-' is not a valid floating point value");
    EXPECT_STREQ(form->Edit1.tooltip(), "'-' is not a valid floating point value");
    EXPECT_FLOAT_EQ(turnOnePixel(), 1200.0f) << "the last number stays in use";
    EXPECT_GT(CountNotWhite(PanelPixels()), 100) << "frames go on";

    TypeKeys("2");
    Idle();
    EXPECT_EQ(form->Edit1.Text(), "-2");
    EXPECT_FALSE(form->Edit1.MarkedInvalid());
    EXPECT_FLOAT_EQ(turnOnePixel(), -2000.0f) << "applied once it is a number";

    TypeIntoEdit("1e");
    Idle();
    EXPECT_TRUE(form->Edit1.MarkedInvalid());
    EXPECT_FLOAT_EQ(turnOnePixel(), -2000.0f);

    TypeKeys("38");
    Idle();
    EXPECT_FALSE(form->Edit1.MarkedInvalid());
    turnOnePixel();
    EXPECT_TRUE(std::isfinite(cameraState.rotY)) << "1000 x 1e38 is beyond a float";
    EXPECT_FLOAT_EQ(cameraState.rotY, 2147483520.0f) << "the turn stops at the largest value";

    TypeIntoEdit("");
    Idle();
    Idle();
    EXPECT_TRUE(responder.messages.empty()) << "an empty box while typing is no error yet";
    EXPECT_TRUE(form->Edit1.MarkedInvalid());

    ClickEntry(form->ListBox2, 0);  // the user leaves the box
    ASSERT_FALSE(form->Edit1.HasFocus());
    Idle();
    Idle();
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{"'' is not a valid floating point value"})
        << "one report when the focus leaves";
    EXPECT_EQ(responder.messages[0].caption, "tr4scope");

    TypeIntoEdit("1.2");
    Idle();
    EXPECT_FALSE(form->Edit1.MarkedInvalid());
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_FLOAT_EQ(turnOnePixel(), 1200.0f);
}

TEST_F(FrameInputTest, AnObjectTooHeavyToDrawInFullIsDrawnInPartAndReportedOncePerSelection) {
    OpenThroughMenu(test_levels::Write("fill.tr4", fill_rate_level::Build()));
    responder.messages.clear();
    ClickEntry(form->ListBox1, 0);
    Idle();
    Idle();
    const std::string report =
        "Moveable:0 is too heavy to draw in full: only its first 511 of 256000 polygons are shown.";
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{report});
    EXPECT_EQ(PanelPixels()[(385 / 2) * 321 + 321 / 2] & 0xFFFFFFu, 0xFF0000u) << "what fits is drawn";

    ClickEntry(form->ListBox1, 0);
    Idle();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{report, report})) << "chosen again, told again";
}

TEST_F(FrameInputTest, ClicksWithoutAnEntryDoNothing) {
    ClickEntry(form->ListBox1, 0);
    trMoveableD3D* selected = selectedMoveable;
    RightDrag({{100, 100}, {101, 100}}, 0);
    // Below the last entry: no entry is under the pointer.
    ClickEntry(form->ListBox1, 10);
    EXPECT_EQ(form->ListBox1.ItemIndex(), -1);
    EXPECT_EQ(selectedMoveable, selected);
    EXPECT_FLOAT_EQ(cameraState.rotY, 1200.0f);
    form->ListBox1Click(&form->ListBox1);  // the handler itself, with index -1
    EXPECT_EQ(selectedMoveable, selected);
}

TEST_F(FrameInputTest, AFailedPresentResetsTheDeviceWithTheWindowOfTheMoment) {
    ClickEntry(form->ListBox1, 0);
    Idle();
    const std::vector<uint32_t> drawn = PanelPixels();
    ASSERT_GT(CountNotWhite(drawn), 100);

    form->size(1300, 640);
    ASSERT_TRUE(FailNextPresent(d3dDevice->GetD3DDevice()));
    RightDrag({{100, 100}, {101, 100}}, 0);  // the lost frame would show it turned
    // One frame alone: events waiting on the display (an expose when another
    // window on the server closes) would paint the panel again, and that
    // second frame would present.
    app->DoIdle();
    EXPECT_EQ(PanelPixels(), drawn) << "the frame of the failed present is not shown";
    D3DXMATRIX expected;
    D3DXMatrixPerspectiveFovLH(&expected, 0.785398185f, 2.0f, 1.0f, 3000.0f);
    const D3DXMATRIX projection = d3dDevice->GetProjection();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(projection.m[r][c], expected.m[r][c], 1e-5f);

    Idle();
    const std::vector<uint32_t> after = PanelPixels();
    EXPECT_GT(CountNotWhite(after), 0);
    EXPECT_NE(after, drawn) << "the next frame draws normally, turned";
    EXPECT_EQ(after[0] & 0xFFFFFFu, 0xFFFFFFu) << "clear colour is white again";
}

// While the panel cannot show a picture every frame fails to present and
// tries the reset again; once it can, the same view comes back, drawn
// with the textures and buffers rebuilt for the panel's new GL context.
TEST_F(FrameInputTest, WhileTheDeviceStaysLostEveryFrameTriesAgain) {
    ClickEntry(form->ListBox1, 0);
    Idle();
    const std::vector<uint32_t> drawn = PanelPixels();
    ASSERT_GT(CountNotWhite(drawn), 100);

    form->Panel1.hide();
    for (int frame = 0; frame < 3; ++frame) {
        Idle();
        EXPECT_EQ(d3dDevice->PresentView(), E_FAIL) << "frame " << frame;
    }
    form->Panel1.show();
    form->Panel1.wait_for_expose();
    Idle();
    EXPECT_EQ(PanelPixels(), drawn);
}

}  // namespace
