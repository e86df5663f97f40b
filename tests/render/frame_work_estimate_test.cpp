// The estimated work of one polygon: a polygon, plus the share of the
// screen its bounding rectangle covers in front of the near plane.
#include <gtest/gtest.h>

#include "platform/d3d8/d3dx8.h"
#include "render/frame_work_budget.h"
#include "render/vertex_formats.h"

namespace {

// The viewer's view: eye (0, 0, 700) looking at the origin, 45 degrees high,
// aspect 1, near 1, far 3000. At z = 0 the screen is 580 units across.
D3DXMATRIX ViewerTransform() {
    D3DXMATRIX view;
    D3DXMATRIX projection;
    const D3DXVECTOR3 eye{0, 0, 700};
    const D3DXVECTOR3 at{0, 0, 0};
    const D3DXVECTOR3 up{0, 1, 0};
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.785398185f, 1.0f, 1.0f, 3000.0f);
    D3DXMATRIX both;
    D3DXMatrixMultiply(&both, &view, &projection);
    return both;
}

double Work(const TexVertex (&corners)[4]) {
    return EstimatePolygonWork(ViewerTransform(), corners, sizeof(TexVertex), 4);
}

// A square facing the eye in the plane z, half side h, centred on (x, y).
double Square(float x, float y, float z, float h) {
    const TexVertex corners[4] = {
        {x - h, y - h, z, 0, 0}, {x + h, y - h, z, 0, 0}, {x - h, y + h, z, 0, 0}, {x + h, y + h, z, 0, 0}};
    return Work(corners);
}

TEST(EstimatePolygonWork, APolygonAndTheShareOfTheScreenItCovers) {
    constexpr double kPolygon = FrameWorkBudget::kPolygonWork;
    constexpr double kScreen = FrameWorkBudget::kScreenWork;
    const double halfScreen = 700.0 * 0.41421356;  // at z = 0
    EXPECT_DOUBLE_EQ(Square(0, 0, 0, 2000), kPolygon + kScreen) << "larger than the screen";
    EXPECT_NEAR(Square(0, 0, 0, 29), kPolygon + kScreen * (29 / halfScreen) * (29 / halfScreen), 0.05);
    EXPECT_NEAR(Square(0, 290, 0, 29), kPolygon + kScreen * (29 / halfScreen) * (29 / halfScreen) / 2, 0.1)
        << "half of it off the top edge";
    EXPECT_DOUBLE_EQ(Square(5000, 0, 0, 10), kPolygon) << "off the screen";
    EXPECT_DOUBLE_EQ(Square(0, 0, 800, 500), kPolygon) << "behind the eye";
    EXPECT_DOUBLE_EQ(Square(0, 0, -2400, 5000), kPolygon) << "beyond the far plane";

    // A strip on the floor under the eye, from the origin to behind the eye:
    // what lies in front of the near plane reaches from the middle of the
    // screen to its bottom edge, across its whole width.
    const TexVertex floor[4] = {{-50, -10, 0, 0, 0}, {50, -10, 0, 0, 0}, {-50, -10, 1400, 0, 0}, {50, -10, 1400, 0, 0}};
    const double share = (Work(floor) - kPolygon) / kScreen;
    EXPECT_NEAR(share, (1.0 - 10 / halfScreen) / 2, 0.01);
}

TEST(FrameWorkBudget, TakesWhatFitsAndNothingAfterTheFirstThatDoesNot) {
    FrameWorkBudget budget(10.0);
    EXPECT_TRUE(budget.Take(4.0));
    EXPECT_TRUE(budget.Take(6.0));
    EXPECT_FALSE(budget.Take(1.0));
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_FALSE(budget.Take(0.0)) << "the frame stops at the first polygon left out";
    EXPECT_DOUBLE_EQ(budget.Spent(), 10.0);
    EXPECT_EQ(budget.PolygonsDrawn(), 2u);
}

}  // namespace
