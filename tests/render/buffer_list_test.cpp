/*
 * Tests the two polygon lists: the textured dxBufferTextura and the coloured dxBufferColor8. A
 * list takes polygons either through AddPolygon or through MakePolygon in its own storage, and
 * holds them in reverse order of adding. Flatten writes every corner into one vertex array, with a
 * flag word and a texture for each polygon. It returns the array's size in bytes, which is the
 * vertex count times the stride, or -1 when the list is empty. Polygons added after a flatten go
 * in front of those already flattened. Each list also keeps a world matrix built by Translate,
 * Scale and the rotations.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/d3d8/d3dx8.h"
#include "recording_device.h"
#include "render/dx_buffer_color8.h"
#include "render/dx_buffer_textura.h"
#include "render/dx_cuadrado.h"
#include "render/dx_cuadrado_tex.h"
#include "render/dx_triangulo.h"
#include "render/dx_triangulo_tex.h"
#include "render/polygon_flags.h"

namespace {

// A polygon whose every corner sits at (tag, tag, tag), so its place in
// the flattened array can be read back.
template <class T>
std::unique_ptr<T> Tagged(float tag, int slots, IDirect3DTexture8* texture = nullptr) {
    // Every polygon is built with PF_CULL_CCW, so the flag words the tests expect differ only in
    // what the list itself adds.
    auto polygon = std::make_unique<T>(PF_CULL_CCW);
    for (int i = 0; i < slots; ++i) polygon->AddVertex(tag, tag, tag);
    // if constexpr compiles each SetTextureUV call only for the type whose corner count matches
    // its six or eight coordinates. A null texture skips the call, and the polygon keeps no
    // texture.
    if constexpr (std::is_same_v<T, dxTrianguloTex>) {
        if (texture) polygon->SetTextureUV(texture, 0, 0, 0, 0, 0, 0);
    } else if constexpr (std::is_same_v<T, dxCuadradoTex>) {
        if (texture) polygon->SetTextureUV(texture, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    return polygon;
}

// Multiplies (x, y, z) as a row vector with w = 1 by the matrix, so row 3 adds the translation.
// out receives only the first three columns.
void Transform(const D3DXMATRIX& m, float x, float y, float z, float out[3]) {
    const float in[4] = {x, y, z, 1};
    for (int c = 0; c < 3; ++c) {
        out[c] = 0;
        for (int r = 0; r < 4; ++r) out[c] += in[r] * m.m[r][c];
    }
}

TEST(BufferListTest, EmptyListIsCleanAndHasNoArrays) {
    dxBufferTextura textured;
    dxBufferColor8 coloured;
    // The textured list is handled through a dxBufferColor8 pointer, so the same calls cover both
    // lists.
    for (dxBufferColor8* list : {static_cast<dxBufferColor8*>(&textured), &coloured}) {
        // An empty list flattens to -1, not to 0, and leaves no vertex array.
        EXPECT_EQ(list->Flatten(), -1);
        EXPECT_EQ(list->GetVertexCount(), 0);
        EXPECT_EQ(list->GetTriangleCount(), 0);
        EXPECT_EQ(list->GetQuadCount(), 0);
        EXPECT_EQ(list->GetVertices(), nullptr);
        EXPECT_FALSE(list->IsDirty());
    }
    // Each kind keeps a fixed FVF and stride. Flatten returns the stride times the vertex count,
    // so 10 textured vertices give 200 bytes.
    EXPECT_EQ(textured.GetFVF(), 0x102u);
    EXPECT_EQ(textured.GetStride(), 20u);
    EXPECT_EQ(coloured.GetFVF(), 0x42u);
    EXPECT_EQ(coloured.GetStride(), 16u);
}

TEST(BufferListTest, ListOrderIsReverseOfAddingWithDrawFlags) {
    RecordingTexture t1(4, 4, nullptr, false), t2(4, 4, nullptr, false), q1(4, 4, nullptr, false);
    dxBufferTextura list;
    EXPECT_EQ(list.AddPolygon(Tagged<dxTrianguloTex>(1, 3, &t1)), D3D_OK);
    EXPECT_EQ(list.AddPolygon(Tagged<dxTrianguloTex>(2, 3, &t2)), D3D_OK);
    EXPECT_EQ(list.AddPolygon(Tagged<dxCuadradoTex>(3, 4, &q1)), D3D_OK);
    EXPECT_TRUE(list.IsDirty());
    // 3 + 3 + 4 corners make 10 vertices, and only two of the three polygons are triangles.
    EXPECT_EQ(list.GetVertexCount(), 10);
    EXPECT_EQ(list.GetTriangleCount(), 2);
    EXPECT_EQ(list.GetQuadCount(), 1);
    ASSERT_EQ(list.Flatten(), 200);

    const auto* v = static_cast<const TexVertex*>(list.GetVertices());
    // The quad added last comes first, then the second triangle, then the first triangle.
    const float expected[10] = {3, 3, 3, 3, 2, 2, 2, 1, 1, 1};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(v[k].x, expected[k]) << "vertex " << k;
    // The triangles' 0x18 is PF_CULL_CCW, which is 0x08 as the coloured triangle's word shows,
    // plus the 0x10 that the textured list adds. Quads add 0x01 more, giving 0x19.
    EXPECT_EQ(list.GetDrawFlags(0), 0x19u);
    EXPECT_EQ(list.GetDrawFlags(1), 0x18u);
    EXPECT_EQ(list.GetDrawFlags(2), 0x18u);
    EXPECT_EQ(list.GetPolygonTexture(0), &q1);
    EXPECT_EQ(list.GetPolygonTexture(1), &t2);
    EXPECT_EQ(list.GetPolygonTexture(2), &t1);
    EXPECT_TRUE(list.IsDirty());  // only an upload clears it
}

TEST(BufferListTest, ColouredListAddsOnlyTheQuadBit) {
    dxBufferColor8 list;
    list.AddPolygon(Tagged<dxTriangulo>(1, 3));
    list.AddPolygon(Tagged<dxCuadrado>(2, 4));
    // 4 + 3 corners at 16 bytes each.
    ASSERT_EQ(list.Flatten(), 7 * 16);
    EXPECT_EQ(list.GetDrawFlags(0), 0x09u);
    EXPECT_EQ(list.GetDrawFlags(1), 0x08u);
    const auto* v = static_cast<const ColorVertex*>(list.GetVertices());
    // The quad added second leads the array, and its four corners fill slots 0 to 3, so the
    // triangle begins at slot 4.
    EXPECT_EQ(v[0].x, 2.0f);
    EXPECT_EQ(v[4].x, 1.0f);
}

TEST(BufferListTest, FlattenTwiceGivesTheSameArrays) {
    dxBufferTextura list;
    list.AddPolygon(Tagged<dxTrianguloTex>(1, 3));
    list.AddPolygon(Tagged<dxCuadradoTex>(2, 4));
    const int32_t first = list.Flatten();
    // Makes room for the 7 vertices of one triangle and one quad, so the first flatten's bytes are
    // copied before a second flatten could overwrite them.
    std::vector<TexVertex> copy(7);
    std::memcpy(copy.data(), list.GetVertices(), first);
    EXPECT_EQ(list.Flatten(), first);
    EXPECT_EQ(std::memcmp(copy.data(), list.GetVertices(), first), 0);
    EXPECT_EQ(list.GetDrawFlags(0), 0x19u);
}

// Polygons the list makes in its own storage, over several storage blocks
// and between polygons added from outside, keep their corners and their
// place in list order.
TEST(BufferListTest, MadePolygonsFlattenLikeAddedOnes) {
    RecordingTexture page(4, 4, nullptr, false);
    dxBufferTextura list;
    // Only two of each kind are reserved, while 200 polygons are made in place. Making must keep
    // working once the reserve and a storage block are used up.
    list.ReservePolygons<dxTrianguloTex, dxCuadradoTex>(2, 2);
    constexpr int kPolygons = 300;  // far more than the reserve or one block holds
    for (int n = 0; n < kPolygons; ++n) {
        const auto tag = static_cast<float>(n);
        // The three kinds take turns: a triangle added from outside, a made quad whose first u is
        // the tag, and a made triangle with no texture.
        if (n % 3 == 0) {
            list.AddPolygon(Tagged<dxTrianguloTex>(tag, 3, &page));
        } else if (n % 3 == 1) {
            auto& quad = list.MakePolygon<dxCuadradoTex>(PF_CULL_CCW);
            for (int i = 0; i < 4; ++i) quad.AddVertex(tag, tag, tag);
            quad.SetTextureUV(&page, tag, 0, 0, 0, 0, 0, 0, 0);
        } else {
            auto& triangle = list.MakePolygon<dxTrianguloTex>(PF_CULL_CCW);
            for (int i = 0; i < 3; ++i) triangle.AddVertex(tag, tag, tag);
        }
    }
    // 100 of the 300 polygons have n % 3 == 1 and are quads. The other 200 are triangles.
    EXPECT_EQ(list.GetQuadCount(), kPolygons / 3);
    EXPECT_EQ(list.GetTriangleCount(), kPolygons - kPolygons / 3);
    ASSERT_EQ(list.Flatten(), list.GetVertexCount() * 20);
    const auto* v = static_cast<const TexVertex*>(list.GetVertices());
    size_t k = 0;
    for (int i = 0; i < kPolygons; ++i) {
        // List order is the reverse of adding, so position i holds polygon n = 299 - i.
        const int n = kPolygons - 1 - i;
        const bool quad = n % 3 == 1;
        EXPECT_EQ(list.GetDrawFlags(i), quad ? 0x19u : 0x18u) << "polygon " << i;
        EXPECT_EQ(list.GetPolygonTexture(i), n % 3 == 2 ? nullptr : &page) << "polygon " << i;
        for (int corner = 0; corner < (quad ? 4 : 3); ++corner, ++k) {
            ASSERT_EQ(v[k].x, static_cast<float>(n)) << "polygon " << i << ", corner " << corner;
        }
        if (quad) {
            // k has just moved past the quad's four corners, so k - 4 is its first corner, whose u
            // was set to the tag.
            EXPECT_EQ(v[k - 4].u, static_cast<float>(n));
        }
    }
    EXPECT_EQ(k, static_cast<size_t>(list.GetVertexCount()));
}

// A flatten folds the polygons into the arrays; polygons added later go
// in front of them, and each keeps its corners, flag word and texture,
// however many distinct textures the list holds.
TEST(BufferListTest, PolygonsAddedAfterAFlattenGoInFrontOfTheFlattenedOnes) {
    constexpr int kTextures = 20;
    std::vector<std::unique_ptr<RecordingTexture>> pages;
    for (int i = 0; i < kTextures; ++i) pages.push_back(std::make_unique<RecordingTexture>(4, 4, nullptr, false));
    dxBufferTextura list;
    constexpr int kPolygons = 60;
    for (int n = 0; n < kPolygons; ++n) {
        const auto tag = static_cast<float>(n);
        // 7 and 20 share no factor, so n * 7 % 20 visits all 20 textures in each run of 20
        // polygons. Neighbouring polygons never share a texture.
        IDirect3DTexture8* page = pages[static_cast<size_t>(n * 7 % kTextures)].get();
        if (n % 2 == 0) {
            list.AddPolygon(Tagged<dxTrianguloTex>(tag, 3, page));
        } else {
            list.AddPolygon(Tagged<dxCuadradoTex>(tag, 4, page));
        }
        // Flattens after the tenth and the thirty-first polygon, so the final array joins three
        // batches, each placed in front of the one before.
        if (n == 9 || n == 30) list.Flatten();
    }
    ASSERT_EQ(list.Flatten(), list.GetVertexCount() * 20);
    // All 60 polygons are flattened, and none is lost between batches.
    ASSERT_EQ(list.GetFlattenedPolygonCount(), kPolygons);
    const auto* v = static_cast<const TexVertex*>(list.GetVertices());
    size_t k = 0;
    for (int i = 0; i < kPolygons; ++i) {
        const int n = kPolygons - 1 - i;
        const bool quad = n % 2 == 1;
        EXPECT_EQ(list.GetDrawFlags(i), quad ? 0x19u : 0x18u) << "polygon " << i;
        EXPECT_EQ(list.GetPolygonTexture(i), pages[static_cast<size_t>(n * 7 % kTextures)].get()) << "polygon " << i;
        for (int corner = 0; corner < (quad ? 4 : 3); ++corner, ++k) {
            ASSERT_EQ(v[k].x, static_cast<float>(n)) << "polygon " << i << ", corner " << corner;
        }
    }
}

// Flag words are the creator's own: a list may hold more distinct ones
// than a mesh ever does, before and after a flatten, and keeps each.
TEST(BufferListTest, EveryPolygonKeepsItsFlagWordAmongTensOfThousandsOfDistinctOnes) {
    dxBufferTextura list;
    constexpr uint32_t kPolygons = 70000;
    // The shift by 5 keeps the counter clear of the low bits the lists use (0x01, 0x08, 0x10).
    // That gives 70000 distinct words, more than 65536.
    const auto flagsOf = [](uint32_t n) { return (n << 5) | PF_CULL_CCW; };
    for (uint32_t n = 0; n < kPolygons; ++n) {
        list.MakePolygon<dxTrianguloTex>(flagsOf(n));
        // A flatten after polygon 40000 makes the final array join two batches.
        if (n == 40000) list.Flatten();
    }
    ASSERT_EQ(list.Flatten(), static_cast<int32_t>(kPolygons * 3 * 20));
    // Samples every 997th position across both batches. The last position, 69999, is checked
    // separately because the stride stops at 69790.
    for (uint32_t i = 0; i < kPolygons; i += 997) {
        EXPECT_EQ(list.GetDrawFlags(static_cast<int32_t>(i)), flagsOf(kPolygons - 1 - i) | PF_TEXTURED) << i;
    }
    EXPECT_EQ(list.GetDrawFlags(kPolygons - 1), flagsOf(0) | PF_TEXTURED);
}

TEST(BufferListTest, IndicesOutsideTheArraysAreHarmless) {
    dxBufferTextura list;
    EXPECT_EQ(list.GetDrawFlags(0), 0u);
    EXPECT_EQ(list.GetPolygonTexture(0), nullptr);
    list.AddPolygon(Tagged<dxTrianguloTex>(1, 3));
    list.Flatten();
    // Indices out of range on either side give a flag word of 0 and no texture.
    EXPECT_EQ(list.GetDrawFlags(-1), 0u);
    EXPECT_EQ(list.GetDrawFlags(1), 0u);
    EXPECT_EQ(list.GetPolygonTexture(1), nullptr);
    // A null polygon is refused with E_FAIL, and the triangle count stays at 1.
    EXPECT_EQ(list.AddPolygon(nullptr), E_FAIL);
    EXPECT_EQ(list.GetTriangleCount(), 1);
}

TEST(BufferListTest, WrongKindOfPolygonFlattensToZeroCorners) {
    dxBufferTextura textured;
    textured.AddPolygon(Tagged<dxCuadrado>(5, 4));
    // An untextured quad in a textured list still counts its four corners, 4 × 20 = 80 bytes, but
    // they are written as zeros and it has no texture.
    ASSERT_EQ(textured.Flatten(), 80);
    const auto* t = static_cast<const TexVertex*>(textured.GetVertices());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(t[k].x, 0.0f);
    EXPECT_EQ(textured.GetPolygonTexture(0), nullptr);

    dxBufferColor8 coloured;
    coloured.AddPolygon(Tagged<dxTrianguloTex>(5, 3));
    // The reverse case: a textured triangle in a coloured list takes 3 × 16 = 48 bytes, all zero.
    ASSERT_EQ(coloured.Flatten(), 48);
    const auto* c = static_cast<const ColorVertex*>(coloured.GetVertices());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c[k].x, 0.0f);
}

TEST(BufferListTest, WorldTransformsMultiplyOnTheLeft) {
    dxBufferTextura fresh;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // A fresh list starts with the identity as its world matrix.
    D3DXMATRIX world = fresh.GetWorldMatrix();
    EXPECT_EQ(std::memcmp(&world, &identity, sizeof(world)), 0);

    struct Case {
        const char* name;
        bool translateFirst;
        float expectedX;
    } cases[] = {{"Translate then Scale", true, 3.0f}, {"Scale then Translate", false, 4.0f}};
    for (const Case& c : cases) {
        dxBufferTextura list;
        if (c.translateFirst) {
            EXPECT_EQ(list.Translate(1, 0, 0), D3D_OK);
            list.Scale(2);
        } else {
            list.Scale(2);
            list.Translate(1, 0, 0);
        }
        float p[3];
        Transform(list.GetWorldMatrix(), 1, 0, 0, p);
        EXPECT_FLOAT_EQ(p[0], c.expectedX) << c.name;
        EXPECT_NEAR(p[1], 0, 1e-6) << c.name;
        // ResetWorldMatrix restores exactly the identity, compared byte by byte.
        list.ResetWorldMatrix();
        world = list.GetWorldMatrix();
        EXPECT_EQ(std::memcmp(&world, &identity, sizeof(world)), 0) << c.name;
    }
}

TEST(BufferListTest, RotationsTurnTheRightWay) {
    // Left-handed: RotateY(90°) takes +x to -z, RotateX(90°) takes +y to +z.
    dxBufferTextura list;
    // 1.5707963 is pi/2 at float precision, so the results are checked within 1e-6.
    list.RotateY(1.5707963f);
    float p[3];
    Transform(list.GetWorldMatrix(), 1, 0, 0, p);
    EXPECT_NEAR(p[2], -1.0f, 1e-6);
    list.ResetWorldMatrix();
    list.RotateX(1.5707963f);
    Transform(list.GetWorldMatrix(), 0, 1, 0, p);
    EXPECT_NEAR(p[2], 1.0f, 1e-6);
}

}  // namespace
