// The matrix helpers: row vectors, p' = p x M, left-handed.
#include <gtest/gtest.h>

#include <cmath>

#include "d3dx8.h"

namespace {

// The homogeneous result before the divide by w, which the perspective checks need.
struct Point4 {
    float x, y, z, w;
};

// Treats p as the row vector (x, y, z, 1) and multiplies it by m, so row 3 of the matrix supplies
// the translation and column 3 supplies w.
Point4 Transform(const D3DXVECTOR3& p, const D3DXMATRIX& m) {
    Point4 r{};
    float* out = &r.x;
    for (int column = 0; column < 4; ++column)
        out[column] = p.x * m.m[0][column] + p.y * m.m[1][column] + p.z * m.m[2][column] + m.m[3][column];
    return r;
}

void ExpectPoint(const Point4& actual, const Point4& expected) {
    // A tolerance of 1e-4 absorbs float rounding in the sines and products.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

TEST(D3dxMatrixTest, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
    D3DXMATRIX projection;
    // A field of view of pi/4, aspect ratio 1, near plane 1 and far plane 3000; m[1][1] is the
    // cotangent of half the field of view.
    D3DXMatrixPerspectiveFovLH(&projection, 0.78539816f, 1.0f, 1.0f, 3000.0f);
    EXPECT_NEAR(projection.m[1][1], 1.0f / std::tan(0.39269908f), 1e-5f);
    EXPECT_NEAR(projection.m[0][0], projection.m[1][1], 1e-6f);
    // m[2][3] = 1 and m[3][3] = 0 copy the view depth into w, so the later divide by w gives the
    // perspective.
    EXPECT_EQ(projection.m[2][3], 1.0f);
    EXPECT_EQ(projection.m[3][3], 0.0f);
    const Point4 nearPoint = Transform({0, 0, 1}, projection), farPoint = Transform({0, 0, 3000}, projection);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-5f);
    // Depth after the divide is 0 at the near plane and 1 at the far plane.
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    // The top of the field of view at depth 10 lands on y = 1.
    const Point4 top = Transform({0, 10 * std::tan(0.39269908f), 10}, projection);
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
}

TEST(D3dxMatrixTest, LookAtPutsTheTargetAheadWithXRightAndYUp) {
    D3DXMATRIX view;
    const D3DXVECTOR3 eye{0, 0, 700}, at{0, 0, 0}, up{0, 1, 0};
    // The eye is on +z looking at the origin, so the origin lands 700 units ahead in view space.
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectPoint(Transform({0, 0, 0}, view), {0, 0, 700, 1});
    // Looking down -z from +z, world +x is on the viewer's left.
    ExpectPoint(Transform({1, 0, 0}, view), {-1, 0, 700, 1});
    ExpectPoint(Transform({0, 1, 0}, view), {0, 1, 700, 1});
}

TEST(D3dxMatrixTest, ElementaryTransforms) {
    struct Case {
        const char* name;
        D3DXMATRIX matrix;
        D3DXVECTOR3 point;
        Point4 expected;
    };
    D3DXMATRIX translation, rotationX, rotationY, scaling;
    D3DXMatrixTranslation(&translation, 1, 2, 3);
    // pi/2 about x and about y, so each axis lands exactly on another axis.
    D3DXMatrixRotationX(&rotationX, 1.5707963f);
    D3DXMatrixRotationY(&rotationY, 1.5707963f);
    D3DXMatrixScaling(&scaling, 2, 3, 4);
    const Case cases[] = {
        {"translation", translation, {1, 1, 1}, {2, 3, 4, 1}},
        {"rotation x turns +y to +z", rotationX, {0, 1, 0}, {0, 0, 1, 1}},
        {"rotation y turns +x to -z", rotationY, {1, 0, 0}, {0, 0, -1, 1}},
        {"rotation y turns +z to +x", rotationY, {0, 0, 1}, {1, 0, 0, 1}},
        {"scaling", scaling, {1, 1, 1}, {2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoint(Transform(c.point, c.matrix), c.expected);
    }
}

TEST(D3dxMatrixTest, MultiplyAppliesTheFirstMatrixFirstEvenInPlace) {
    D3DXMATRIX scaling, translation, product;
    D3DXMatrixScaling(&scaling, 2, 2, 2);
    D3DXMatrixTranslation(&translation, 10, 0, 0);
    // Scaling first and then translating takes x from 1 to 2 to 12.
    D3DXMatrixMultiply(&product, &scaling, &translation);
    ExpectPoint(Transform({1, 0, 0}, product), {12, 0, 0, 1});
    D3DXMATRIX inPlace = scaling;
    // Output aliased with either operand gives the same product as a separate output.
    D3DXMatrixMultiply(&inPlace, &inPlace, &translation);
    ExpectPoint(Transform({1, 0, 0}, inPlace), {12, 0, 0, 1});
    inPlace = translation;
    D3DXMatrixMultiply(&inPlace, &scaling, &inPlace);
    ExpectPoint(Transform({1, 0, 0}, inPlace), {12, 0, 0, 1});
    // In the reverse order, 1 is translated to 11 and then scaled to 22.
    D3DXMatrixMultiply(&product, &translation, &scaling);
    ExpectPoint(Transform({1, 0, 0}, product), {22, 0, 0, 1});
}

}  // namespace
