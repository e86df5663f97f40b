/*
 * Checks the four polygon classes through their common dxPoligono interface. kShapes pairs each
 * class with a factory, its slot count and its vertex layout, and SlotPosition reads a slot back
 * by casting GetVertices to the matching layout. The looped tests check that AddVertex fills slots
 * in order and then refuses further calls, that unset slots stay zero and that flags come back
 * unchanged. Two further tests cover SetTextureUV on the textured triangle and square, including a
 * null texture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "recording_device.h"
#include "render/dx_cuadrado.h"
#include "render/dx_cuadrado_tex.h"
#include "render/dx_triangulo.h"
#include "render/dx_triangulo_tex.h"
#include "render/polygon_flags.h"

namespace {

struct ShapeCase {
    const char* name;
    // A plain function pointer lets the table below be a constant array of all four classes.
    std::unique_ptr<dxPoligono> (*make)(uint32_t flags);
    // Three for triangles and four for squares; it bounds the slot loops and decides what IsQuad
    // should return.
    int slots;
    // Picks TexVertex over ColorVertex when reading slots back.
    bool textured;
};

template <class T>
std::unique_ptr<dxPoligono> Make(uint32_t flags) {
    return std::make_unique<T>(flags);
}

const ShapeCase kShapes[] = {
    {"dxTriangulo", Make<dxTriangulo>, 3, false},
    {"dxCuadrado", Make<dxCuadrado>, 4, false},
    {"dxTrianguloTex", Make<dxTrianguloTex>, 3, true},
    {"dxCuadradoTex", Make<dxCuadradoTex>, 4, true},
};

// Position of a slot, whichever layout the class uses.
void SlotPosition(dxPoligono& polygon, bool textured, int slot, float out[3]) {
    // The cast must match the class's layout: reading TexVertex data as ColorVertex would index
    // with the wrong stride.
    if (textured) {
        const TexVertex& v = static_cast<TexVertex*>(polygon.GetVertices())[slot];
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    } else {
        const ColorVertex& v = static_cast<ColorVertex*>(polygon.GetVertices())[slot];
        out[0] = v.x, out[1] = v.y, out[2] = v.z;
    }
}

TEST(PolygonTest, AcceptsOneCallPerSlotThenFailsKeepingCorners) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        auto polygon = shape.make(PF_CULL_CCW);
        EXPECT_EQ(polygon->IsQuad(), shape.slots == 4);
        for (int slot = 0; slot < shape.slots; ++slot) {
            // Slot s gets (s + 1, s + 2, s + 3), for example slot 2 gets (3, 4, 5), so a slot
            // written out of order would show.
            EXPECT_EQ(polygon->AddVertex(slot + 1.0f, slot + 2.0f, slot + 3.0f), D3D_OK);
        }
        // Two extra calls check that refusal repeats, and the loop below confirms neither
        // overwrote a slot.
        EXPECT_EQ(polygon->AddVertex(99, 99, 99), E_FAIL);
        EXPECT_EQ(polygon->AddVertex(99, 99, 99), E_FAIL);
        for (int slot = 0; slot < shape.slots; ++slot) {
            float p[3];
            SlotPosition(*polygon, shape.textured, slot, p);
            EXPECT_EQ(p[0], slot + 1.0f);
            EXPECT_EQ(p[1], slot + 2.0f);
            EXPECT_EQ(p[2], slot + 3.0f);
        }
        EXPECT_EQ(polygon->GetFlags(), PF_CULL_CCW);
    }
}

TEST(PolygonTest, UnsetSlotsStayZeroAndColourIsNeverSet) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        auto polygon = shape.make(0);
        // Only slot 0 is set; every later slot must read back as zeros.
        ASSERT_EQ(polygon->AddVertex(5, 6, 7), D3D_OK);
        for (int slot = 1; slot < shape.slots; ++slot) {
            float p[3];
            SlotPosition(*polygon, shape.textured, slot, p);
            EXPECT_EQ(p[0], 0.0f);
            EXPECT_EQ(p[1], 0.0f);
            EXPECT_EQ(p[2], 0.0f);
        }
        if (!shape.textured) {
            const auto* corners = static_cast<ColorVertex*>(polygon->GetVertices());
            // No call in the test sets a colour, and none is expected to.
            for (int slot = 0; slot < shape.slots; ++slot) EXPECT_EQ(corners[slot].color, 0u);
        }
    }
}

TEST(PolygonTest, FlagsNeverGainShapeOrTextureBits) {
    for (const ShapeCase& shape : kShapes) {
        auto polygon = shape.make(PF_WIREFRAME);
        EXPECT_EQ(polygon->GetFlags(), PF_WIREFRAME) << shape.name;
    }
}

TEST(PolygonTest, SetTextureUvWritesEverySlotInOrder) {
    RecordingTexture texture(4, 4, nullptr, false);
    dxTrianguloTex triangle(0);
    // The three coordinate pairs go to slots 0, 1 and 2 in order, so slot 2 gets (0.5, 0.6).
    ASSERT_EQ(triangle.SetTextureUV(&texture, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f), D3D_OK);
    EXPECT_EQ(triangle.GetTexture(), &texture);
    const auto* t = static_cast<TexVertex*>(triangle.GetVertices());
    EXPECT_FLOAT_EQ(t[0].u, 0.1f);
    EXPECT_FLOAT_EQ(t[0].v, 0.2f);
    EXPECT_FLOAT_EQ(t[2].u, 0.5f);
    EXPECT_FLOAT_EQ(t[2].v, 0.6f);

    dxCuadradoTex square(0);
    // A position is set first to show SetTextureUV writes u and v without touching x, y and z.
    ASSERT_EQ(square.AddVertex(1, 2, 3), D3D_OK);
    ASSERT_EQ(square.SetTextureUV(&texture, 0, 0, 1, 0, 0, 1, 1, 1), D3D_OK);
    const auto* q = static_cast<TexVertex*>(square.GetVertices());
    EXPECT_EQ(q[0].x, 1.0f);  // positions and coordinates are separate fields
    EXPECT_EQ(q[1].u, 1.0f);
    EXPECT_EQ(q[2].v, 1.0f);
    EXPECT_EQ(q[3].u, 1.0f);
    EXPECT_EQ(q[3].v, 1.0f);
}

TEST(PolygonTest, SetTextureUvWithNullTextureChangesNothing) {
    dxTrianguloTex triangle(0);
    dxCuadradoTex square(0);
    // A null texture is refused with E_FAIL; the checks below show the texture stays null and no
    // coordinate is written.
    EXPECT_EQ(triangle.SetTextureUV(nullptr, 1, 1, 1, 1, 1, 1), E_FAIL);
    EXPECT_EQ(square.SetTextureUV(nullptr, 1, 1, 1, 1, 1, 1, 1, 1), E_FAIL);
    EXPECT_EQ(triangle.GetTexture(), nullptr);
    EXPECT_EQ(square.GetTexture(), nullptr);
    const auto* t = static_cast<TexVertex*>(triangle.GetVertices());
    const auto* q = static_cast<TexVertex*>(square.GetVertices());
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(t[slot].u + t[slot].v, 0.0f);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(q[slot].u + q[slot].v, 0.0f);
}

}  // namespace
