#include "view/mouse_d3d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

using DragCall = float (MouseD3D::*)(int);

struct Accumulator {
    const char* name;
    DragCall drag;
    float perPixelGrowing;  // change of the value per pixel of growing coordinate, spin 1
    float startValue;       // value after the controller below is made
};

// Made with spin factor 1 and zoom 6.
const Accumulator kAccumulators[] = {
    {"rotY", &MouseD3D::DragRotY, 1000.0f, 0.0f}, {"rotX", &MouseD3D::DragRotX, -1000.0f, 0.0f},
    {"zoom", &MouseD3D::DragZoom, -1.0f, 6.0f},   {"panX", &MouseD3D::DragPanX, -1.0f, 0.0f},
    {"panY", &MouseD3D::DragPanY, -1.0f, 0.0f},
};

void PrintTo(const Accumulator& accumulator, std::ostream* os) {
    *os << accumulator.name;
}

class EachAccumulator : public ::testing::TestWithParam<Accumulator> {};

TEST_P(EachAccumulator, FirstCallRecordsThenEachMoveStepsBySignAndDistance) {
    const Accumulator& a = GetParam();
    MouseD3D camera(1.0f, 6.0f);
    EXPECT_FLOAT_EQ((camera.*a.drag)(100), a.startValue) << "first call only records";
    EXPECT_FLOAT_EQ((camera.*a.drag)(101), a.startValue + a.perPixelGrowing);
    EXPECT_FLOAT_EQ((camera.*a.drag)(101), a.startValue + a.perPixelGrowing) << "same coordinate: no move";
    EXPECT_FLOAT_EQ((camera.*a.drag)(99), a.startValue - a.perPixelGrowing) << "two pixels back";
}

TEST_P(EachAccumulator, EndDragMakesTheNextCallRecordAgain) {
    const Accumulator& a = GetParam();
    MouseD3D camera(1.0f, 6.0f);
    (camera.*a.drag)(0);
    const float moved = (camera.*a.drag)(2);
    camera.EndDrag();
    EXPECT_FLOAT_EQ((camera.*a.drag)(50), moved) << "value kept, 50 only recorded";
    EXPECT_FLOAT_EQ((camera.*a.drag)(51), moved + a.perPixelGrowing);
}

TEST_P(EachAccumulator, SpinFactorScalesReversesAndFreezes) {
    const Accumulator& a = GetParam();
    const struct {
        float spin;
        float expectedFactor;
    } cases[] = {{2.0f, 2.0f}, {-1.0f, -1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        MouseD3D camera(1.0f, 6.0f);
        camera.SetSpinFactor(c.spin);
        (camera.*a.drag)(10);
        // A decreasing coordinate keeps the zoom above its floor for every case.
        EXPECT_FLOAT_EQ((camera.*a.drag)(9), a.startValue - c.expectedFactor * a.perPixelGrowing) << "spin " << c.spin;
    }
}

// The largest value an accumulator takes: the largest float that the
// renderer's truncation to 32-bit whole numbers takes exactly.
constexpr float kLargestValue = 2147483520.0f;

TEST_P(EachAccumulator, ExtremeCoordinatesMoveAllTheWayToTheLargestValue) {
    // INT_MIN to INT_MAX is 2^32 - 1 pixels; a 32-bit difference would
    // overflow and, for the rotations, so would the product with 1000, and
    // the value would go the wrong way.
    const Accumulator& a = GetParam();
    MouseD3D camera(1.0f, 6.0f);
    camera.SetZoom(0.0f);
    (camera.*a.drag)(INT_MAX);
    const float backwards = a.perPixelGrowing > 0 ? -kLargestValue : kLargestValue;
    EXPECT_FLOAT_EQ((camera.*a.drag)(INT_MIN), backwards);
    const bool zoom = a.name == std::string("zoom");
    EXPECT_FLOAT_EQ((camera.*a.drag)(INT_MAX), zoom ? 0.001f : -backwards) << "the zoom stops at its floor";
}

TEST_P(EachAccumulator, AHugeSpinFactorKeepsTheValueFiniteAndASaneOneMovesItAgain) {
    // 1e39 is infinite as a float: without a bound the value becomes
    // infinity, then NaN, and no later drag brings the view back.
    const Accumulator& a = GetParam();
    MouseD3D camera(1.0f, 6.0f);
    camera.SetSpinFactor(static_cast<float>(1e39));
    (camera.*a.drag)(100);
    for (int x : {101, 99, 130, 90, 91}) {
        const float value = (camera.*a.drag)(x);
        EXPECT_TRUE(std::isfinite(value)) << x;
        EXPECT_LE(std::fabs(value), kLargestValue) << x;
    }
    camera.SetSpinFactor(1.2f);
    const float before = (camera.*a.drag)(91);
    const float after = (camera.*a.drag)(90);
    EXPECT_FLOAT_EQ(after, std::clamp(before - 1.2f * a.perPixelGrowing, -kLargestValue, kLargestValue));
    // A turn of 1200 is seen at any value; a pan or zoom of 1.2 is below
    // the float's step at the largest value.
    if (std::fabs(a.perPixelGrowing) == 1000.0f) {
        EXPECT_NE(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(MouseD3D, EachAccumulator, ::testing::ValuesIn(kAccumulators),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MouseD3D, OnePixelOfRotationWithTheDefaultSpinIs1200) {
    MouseD3D camera(1.2f, 6.0f);
    camera.ResetCamera();
    EXPECT_FLOAT_EQ(camera.DragRotY(100), 0.0f);
    EXPECT_FLOAT_EQ(camera.DragRotY(101), 1200.0f);
    EXPECT_FLOAT_EQ(camera.DragRotY(100), 0.0f);
}

TEST(MouseD3D, ZoomFallsToTheFloorAndClimbsBackFromIt) {
    MouseD3D camera(1.2f, 6.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(0), 6.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(6), 0.001f) << "6 - 7.2 is below 0";
    EXPECT_FLOAT_EQ(camera.DragZoom(2), 0.001f + 4.8f) << "4 pixels up from the recorded 6";
}

TEST(MouseD3D, ZoomFloorAppliesOnAFirstCallAndLeavesExactZero) {
    MouseD3D camera(1.0f, -3.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(10), 0.001f) << "first call, negative zoom";
    camera.SetZoom(0.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(10), 0.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(10), 0.0f) << "unchanged call";
}

TEST(MouseD3D, PanMovesAgainstThePointer) {
    MouseD3D camera(1.0f, 6.0f);
    camera.DragPanX(5);
    EXPECT_FLOAT_EQ(camera.DragPanX(15), -10.0f);
}

TEST(MouseD3D, ResetCameraZeroesValuesAndCoordinatesButKeepsTheSpinFactor) {
    MouseD3D camera(2.0f, 6.0f);
    camera.DragRotY(0);
    camera.DragRotY(3);
    camera.DragZoom(0);
    camera.DragZoom(1);
    camera.ResetCamera();
    EXPECT_FLOAT_EQ(camera.DragRotY(7), 0.0f);
    EXPECT_FLOAT_EQ(camera.DragRotY(8), 2000.0f) << "spin factor 2 kept";
    EXPECT_FLOAT_EQ(camera.DragZoom(4), 0.0f) << "zoom reset to 0, not to the constructor's 6";
}

TEST(MouseD3D, SetZoomTouchesOnlyTheZoom) {
    MouseD3D camera(1.0f, 6.0f);
    camera.DragRotY(10);
    camera.DragPanY(10);
    camera.DragZoom(10);
    camera.SetZoom(6.0f);
    // The other accumulators are still dragging from their recorded 10.
    EXPECT_FLOAT_EQ(camera.DragRotY(11), 1000.0f);
    EXPECT_FLOAT_EQ(camera.DragPanY(12), -2.0f);
    EXPECT_FLOAT_EQ(camera.DragZoom(30), 6.0f) << "zoom's drag ended: 30 only recorded";
    EXPECT_FLOAT_EQ(camera.DragZoom(29), 7.0f);
}

TEST(MouseD3D, AccumulatorsKeepSeparateCoordinatesAcrossAModeSwitch) {
    // Rotate from x = 0 to 10, switch to pan (its first call records 10),
    // pan to 20, back to rotate: rotY measures from its own recorded 10.
    MouseD3D camera(1.0f, 6.0f);
    camera.DragRotY(0);
    EXPECT_FLOAT_EQ(camera.DragRotY(10), 10000.0f);
    EXPECT_FLOAT_EQ(camera.DragPanX(10), 0.0f);
    EXPECT_FLOAT_EQ(camera.DragPanX(20), -10.0f);
    EXPECT_FLOAT_EQ(camera.DragRotY(20), 20000.0f) << "measured from its own recorded 10";
}

}  // namespace
