/*
 * Tests dxDevice8, which wraps a Direct3D 8 device for the polygon lists. Every test that needs a
 * device gives the wrapper a RecordingDevice, whose call log, live buffer and texture counts and
 * failure switches let the tests check exact call order and resource release. UploadBuffer
 * flattens a dirty list into a managed vertex buffer of the same byte size, then leaves the list
 * clean and reading from the buffer's copy. BeginUpload and FinishUpload do the same in two steps.
 * DrawBuffer binds the buffer, hands the list's world matrix to the device and resets it, then
 * issues a state run and one DrawPrimitive per polygon inside one scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "recording_device.h"
#include "render/dx_buffer_textura.h"
#include "render/dx_cuadrado_tex.h"
#include "render/dx_device8.h"
#include "render/dx_main.h"
#include "render/dx_triangulo_tex.h"
#include "render/polygon_flags.h"

namespace {

class DeviceWrapperTest : public ::testing::Test {
protected:
    // The wrapper takes the recorder over. DeviceIsReleasedWithTheWrapper shows it is destroyed
    // along with the wrapper, so the fixture never deletes it.
    DeviceWrapperTest() {
        recorder = new RecordingDevice;
        device.SetD3DDevice(recorder);
    }

    // A triangle with `flags` added first, then a quadrilateral, so list
    // order is quad, triangle.
    void FillList(dxBufferTextura& list, uint32_t triangleFlags, IDirect3DTexture8* polygonTexture) {
        auto triangle = std::make_unique<dxTrianguloTex>(triangleFlags);
        // The UV is set before the corners are added, and the quad below does the same.
        triangle->SetTextureUV(polygonTexture, 0, 0, 0, 0, 0, 0);
        for (int i = 0; i < 3; ++i) triangle->AddVertex(1, 1, 1);
        list.AddPolygon(std::move(triangle));
        // The quad is added second, so it comes first in list order, with its four corners at
        // vertex 0 and the triangle's at vertex 4.
        auto square = std::make_unique<dxCuadradoTex>(PF_CULL_CCW);
        square->SetTextureUV(polygonTexture, 0, 0, 0, 0, 0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) square->AddVertex(2, 2, 2);
        list.AddPolygon(std::move(square));
    }

    RecordingDevice* recorder;
    dxDevice8 device;
    RecordingTexture texture{4, 4, nullptr, false};
};

std::vector<RecordedCall> PolygonStates(DWORD fill, DWORD cullExtra, IDirect3DTexture8* texture, bool quad,
                                        UINT start) {
    // For each polygon the cull mode is first cleared to none, then set to CW and to CCW for each
    // bit present, CW first.
    std::vector<RecordedCall> calls = {
        {"SetRenderState", D3DRS_FILLMODE, fill},
        {"SetRenderState", D3DRS_CULLMODE, D3DCULL_NONE},
    };
    if (cullExtra & PF_CULL_CW) calls.push_back({"SetRenderState", D3DRS_CULLMODE, D3DCULL_CW});
    if (cullExtra & PF_CULL_CCW) calls.push_back({"SetRenderState", D3DRS_CULLMODE, D3DCULL_CCW});
    const std::vector<RecordedCall> rest = {
        {"SetTextureStageState", 0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
        {"SetTextureStageState", 0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {"SetTextureStageState", 0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
        {"SetTextureStageState", 0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
        {"SetRenderState", D3DRS_SHADEMODE, D3DSHADE_FLAT},
        {"SetTexture", 0, 0, 0, texture},
    };
    calls.insert(calls.end(), rest.begin(), rest.end());
    // A quad is drawn as a two-triangle strip from its first vertex, and a triangle as a
    // one-triangle list.
    calls.push_back({"DrawPrimitive", quad ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST, start, quad ? 2u : 1u});
    return calls;
}

TEST_F(DeviceWrapperTest, UploadCopiesTheFlattenedVerticesAndCleansTheList) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    // Upload flattens the list itself, since FillList never calls Flatten.
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    EXPECT_FALSE(list.IsDirty());
    ASSERT_EQ(list.GetVertexBuffer(), recorder->lastBuffer);
    EXPECT_EQ(recorder->CallsNamed("CreateVertexBuffer"),
              (std::vector<RecordedCall>{{"CreateVertexBuffer", 7 * 20, 0x102, D3DPOOL_MANAGED}}));
    EXPECT_EQ(std::memcmp(recorder->lastBuffer->bytes.data(), list.GetVertices(), 140), 0);
    // A clean list is refused and keeps its buffer.
    EXPECT_EQ(device.UploadBuffer(&list), E_FAIL);
    EXPECT_EQ(list.GetVertexBuffer(), recorder->lastBuffer);
    EXPECT_EQ(device.UploadBuffer(nullptr), E_FAIL);
}

TEST_F(DeviceWrapperTest, SecondUploadReleasesTheEarlierBuffer) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    // Adding a polygon makes the list dirty again, so the second upload is accepted.
    list.AddPolygon(std::make_unique<dxTrianguloTex>(0));
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    // Only one buffer is live, so the second upload released the first.
    EXPECT_EQ(recorder->liveBuffers, 1);
}

TEST_F(DeviceWrapperTest, FailedLockLeavesTheListDirtyWithoutBuffer) {
    recorder->failVertexBufferLock = true;
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    EXPECT_EQ(device.UploadBuffer(&list), E_FAIL);
    EXPECT_TRUE(list.IsDirty());
    // The list is left with no buffer but keeps its own vertex array, which a later upload can
    // still use.
    EXPECT_EQ(list.GetVertexBuffer(), nullptr);
    EXPECT_NE(list.GetVertices(), nullptr);
    EXPECT_EQ(recorder->liveBuffers, 0);
}

TEST_F(DeviceWrapperTest, DrawSetsEveryStateInOrderPerPolygon) {
    dxBufferTextura list;
    FillList(list, PF_WIREFRAME | PF_CULL_CW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    recorder->calls.clear();
    ASSERT_EQ(device.DrawBuffer(&list, 0), D3D_OK);

    std::vector<RecordedCall> expected = {
        {"SetStreamSource", 0, 20, 0, list.GetVertexBuffer()},
        {"SetVertexShader", 0x102},
        {"SetRenderState", D3DRS_LIGHTING, FALSE},
        {"SetRenderState", D3DRS_ZENABLE, D3DZB_TRUE},
        {"SetTransform", D3DTS_WORLD},
        {"BeginScene"},
    };
    // The quad comes first, with solid fill and CCW culling from vertex 0. The triangle follows
    // with wireframe and CW culling from vertex 4, after the quad's four vertices.
    for (auto& call : PolygonStates(D3DFILL_SOLID, PF_CULL_CCW, &texture, true, 0)) expected.push_back(call);
    for (auto& call : PolygonStates(D3DFILL_WIREFRAME, PF_CULL_CW, &texture, false, 4)) expected.push_back(call);
    expected.push_back({"EndScene"});
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(DeviceWrapperTest, BothCullBitsSetCcwLast) {
    dxBufferTextura list;
    auto triangle = std::make_unique<dxTrianguloTex>(PF_CULL_CW | PF_CULL_CCW);
    list.AddPolygon(std::move(triangle));
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    recorder->calls.clear();
    device.DrawBuffer(&list, 0);
    std::vector<DWORD> culls;
    for (const auto& call : recorder->CallsNamed("SetRenderState"))
        if (call.a == D3DRS_CULLMODE) culls.push_back(call.b);
    // CCW is set last, so when both bits are set it is the culling in force at the draw.
    EXPECT_EQ(culls, (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW}));
}

TEST_F(DeviceWrapperTest, ModeTwoUnbindsTheTextureAndForcesWireframe) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    recorder->calls.clear();
    ASSERT_EQ(device.DrawBuffer(&list, 2), D3D_OK);
    // Per polygon: the texture, then none; the fill mode, then wireframe last.
    const auto textures = recorder->CallsNamed("SetTexture");
    // Each of the two polygons binds its texture and then unbinds it, giving four SetTexture
    // calls, with the texture at 0 and null at 1 and 3.
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(textures[0].pointer, &texture);
    EXPECT_EQ(textures[1].pointer, nullptr);
    EXPECT_EQ(textures[3].pointer, nullptr);
    DWORD lastFillBeforeDraw = 0;
    int draws = 0;
    for (const auto& call : recorder->calls) {
        // Keeps the last fill mode set before each draw, which must be wireframe even for the
        // solid quad.
        if (call.name == "SetRenderState" && call.a == D3DRS_FILLMODE) lastFillBeforeDraw = call.b;
        if (call.name == "DrawPrimitive") {
            EXPECT_EQ(lastFillBeforeDraw, static_cast<DWORD>(D3DFILL_WIREFRAME));
            ++draws;
        }
    }
    EXPECT_EQ(draws, 2);
}

TEST_F(DeviceWrapperTest, DrawHandsOverTheWorldMatrixAndResetsIt) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    list.Translate(5, 6, 7);
    ASSERT_EQ(device.DrawBuffer(&list, 0), D3D_OK);
    // The first draw sends the translation, in row 3 of the matrix, to the device.
    EXPECT_EQ(recorder->lastWorld.m[3][0], 5.0f);
    EXPECT_EQ(recorder->lastWorld.m[3][2], 7.0f);
    // The first draw reset the matrix, so the second sends the identity.
    ASSERT_EQ(device.DrawBuffer(&list, 0), D3D_OK);
    EXPECT_EQ(recorder->lastWorld.m[3][0], 0.0f);
    EXPECT_EQ(recorder->lastWorld.m[0][0], 1.0f);
}

TEST_F(DeviceWrapperTest, DrawFailures) {
    // A null list fails at once.
    EXPECT_EQ(device.DrawBuffer(nullptr, 0), E_FAIL);

    // Never uploaded: nothing is drawn from the missing buffer; the scene is
    // empty and the matrix is consumed as by any draw.
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    list.Translate(1, 2, 3);
    recorder->calls.clear();
    EXPECT_EQ(device.DrawBuffer(&list, 0), D3D_OK);
    EXPECT_TRUE(recorder->CallsNamed("DrawPrimitive").empty());
    // m[3][1] is back to 0 even though nothing was drawn.
    EXPECT_EQ(list.GetWorldMatrix().m[3][1], 0.0f);

    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    list.Translate(1, 2, 3);
    recorder->streamSourceResult = E_FAIL;
    // A failed SetStreamSource stops the draw before the matrix is handed over, so the
    // translation's y of 2 is still in the list.
    EXPECT_EQ(device.DrawBuffer(&list, 0), E_FAIL);
    EXPECT_EQ(list.GetWorldMatrix().m[3][1], 2.0f);

    // A failed BeginScene has already moved the matrix to the device.
    recorder->streamSourceResult = D3D_OK;
    recorder->beginSceneResult = E_FAIL;
    EXPECT_EQ(device.DrawBuffer(&list, 0), E_FAIL);
    EXPECT_EQ(list.GetWorldMatrix().m[3][1], 0.0f);
    // The device received the translation before BeginScene failed, and the list's matrix was
    // reset.
    EXPECT_EQ(recorder->lastWorld.m[3][1], 2.0f);
}

TEST_F(DeviceWrapperTest, PolygonsAddedAfterUploadAreNotDrawnFromBeyondTheBuffer) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    // Re-flattened but not uploaded: the arrays now hold 11 vertices, the buffer 7.
    list.AddPolygon(std::make_unique<dxCuadradoTex>(0));
    list.Flatten();
    recorder->calls.clear();
    device.DrawBuffer(&list, 0);
    for (const auto& call : recorder->CallsNamed("DrawPrimitive")) {
        // A strip covers 4 vertices from its start and a list covers 3, so start plus count must
        // stay within the 7 uploaded.
        const UINT vertices = call.a == D3DPT_TRIANGLESTRIP ? 4 : 3;
        EXPECT_LE(call.b + vertices, 7u);
    }
}

// The flattened vertices are kept once: in the buffer's system copy, which
// the list reads. A second upload carries the earlier polygons over.
TEST_F(DeviceWrapperTest, UploadedVerticesLiveOnlyInTheBufferAndCarryOverToTheNext) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    RecordingVertexBuffer* first = recorder->lastBuffer;
    EXPECT_EQ(list.GetVertices(), first->bytes.data());

    auto triangle = std::make_unique<dxTrianguloTex>(0);
    for (int i = 0; i < 3; ++i) triangle->AddVertex(3, 3, 3);
    list.AddPolygon(std::move(triangle));
    ASSERT_EQ(device.UploadBuffer(&list), D3D_OK);
    EXPECT_EQ(recorder->liveBuffers, 1);
    // 3 new vertices plus the 7 earlier ones make 10, or 200 bytes, all in one buffer.
    ASSERT_EQ(recorder->lastBuffer->bytes.size(), 10u * 20);
    EXPECT_EQ(list.GetVertices(), recorder->lastBuffer->bytes.data());
    const auto* v = static_cast<const TexVertex*>(list.GetVertices());
    // The new triangle, tag 3, leads, followed by the quad and the triangle carried over from the
    // first upload.
    const float expected[10] = {3, 3, 3, 2, 2, 2, 2, 1, 1, 1};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(v[k].x, expected[k]) << "vertex " << k;
    // Flags 0 plus the textured bit give 0x10. The quad carried over keeps 0x19 and its texture.
    EXPECT_EQ(list.GetDrawFlags(0), 0x10u);
    EXPECT_EQ(list.GetDrawFlags(1), 0x19u);
    EXPECT_EQ(list.GetPolygonTexture(1), &texture);
}

// An upload in steps whose flatten does not match the buffer made for it
// fails as an upload does: the list keeps its own arrays, stays dirty and
// has no buffer; the buffer is released.
TEST_F(DeviceWrapperTest, AnUploadInStepsThatWasNotFlattenedIntoItsBufferFails) {
    dxBufferTextura list;
    FillList(list, PF_CULL_CCW, &texture);
    ASSERT_EQ(device.BeginUpload(&list, 8), D3D_OK);  // the list flattens to 7
    EXPECT_EQ(recorder->liveBuffers, 1);
    ASSERT_EQ(list.Flatten(), 140);
    // The flatten gave 7 vertices for a buffer of 8, so the finish fails and releases the buffer.
    EXPECT_EQ(device.FinishUpload(&list), E_FAIL);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.GetVertexBuffer(), nullptr);
    EXPECT_EQ(recorder->liveBuffers, 0);
    // The list's own arrays still start with the quad, tag 2.
    EXPECT_EQ(static_cast<const TexVertex*>(list.GetVertices())[0].x, 2.0f);
    // With no buffer pending, a second finish fails too.
    EXPECT_EQ(device.FinishUpload(&list), E_FAIL);

    // With the buffer sized to match the flatten, the same steps succeed and the list reads from
    // the buffer.
    ASSERT_EQ(device.BeginUpload(&list, 7), D3D_OK);
    ASSERT_EQ(list.Flatten(), 140);
    EXPECT_EQ(device.FinishUpload(&list), D3D_OK);
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(list.GetVertices(), recorder->lastBuffer->bytes.data());
}

TEST_F(DeviceWrapperTest, ClearColourUsesTheLowEightBits) {
    // Each channel keeps its low eight bits under a fixed 0xFF alpha, so 256 gives 0x00, -1 gives
    // 0xFF and 0x1234 gives 0x34. Clearing with depth uses flags 3, the target and the z-buffer,
    // and without depth uses 1.
    struct Case {
        int32_t r, g, b;
        bool depth;
        DWORD flags, colour;
    } cases[] = {
        {255, 255, 255, true, 3, 0xFFFFFFFF},
        {256, 255, 255, true, 3, 0xFF00FFFF},
        {1, 2, 3, false, 1, 0xFF010203},
        {-1, 0, 0x1234, true, 3, 0xFFFF0034},
    };
    for (const Case& c : cases) {
        recorder->calls.clear();
        EXPECT_EQ(device.SetClearColor(c.r, c.g, c.b), D3D_OK);
        EXPECT_EQ(device.ClearView(c.depth), D3D_OK);
        // Setting the colour makes no device call, and ClearView makes exactly one Clear.
        EXPECT_EQ(recorder->calls, (std::vector<RecordedCall>{{"Clear", c.flags, c.colour}}));
    }
}

TEST_F(DeviceWrapperTest, PresentPassesSuccessCodesAndMapsFailures) {
    // Any non-negative result, such as 1 or 0x0876086F, passes through unchanged, and every
    // failure, device lost included, becomes E_FAIL.
    const struct {
        HRESULT platform, expected;
    } cases[] = {
        {D3D_OK, D3D_OK},
        {0x00000001, 0x00000001},
        {0x0876086F, 0x0876086F},
        {D3DERR_DEVICELOST, E_FAIL},
        {D3DERR_INVALIDCALL, E_FAIL},
        {E_FAIL, E_FAIL},
    };
    for (const auto& c : cases) {
        recorder->presentResult = c.platform;
        EXPECT_EQ(device.PresentView(), c.expected) << std::hex << c.platform;
    }
}

// An empty list cannot be uploaded; drawing it runs one empty scene.
TEST_F(DeviceWrapperTest, EmptyListIsNotUploadedAndDrawsAnEmptyScene) {
    dxBufferTextura list;
    EXPECT_EQ(device.UploadBuffer(&list), E_FAIL);
    recorder->calls.clear();
    EXPECT_EQ(device.DrawBuffer(&list, 0), D3D_OK);
    EXPECT_EQ(recorder->CallsNamed("BeginScene").size(), 1u);
    EXPECT_EQ(recorder->CallsNamed("EndScene").size(), 1u);
    EXPECT_TRUE(recorder->CallsNamed("DrawPrimitive").empty());
}

TEST_F(DeviceWrapperTest, MakeTextureCopiesOnePageOfEitherFormat) {
    const struct {
        D3DFORMAT format;
        size_t bytes;
    } cases[] = {{D3DFMT_A8R8G8B8, 262144}, {D3DFMT_X1R5G5B5, 131072}};
    for (const auto& c : cases) {
        std::vector<BYTE> pixels(c.bytes);
        // The pattern changes from byte to byte and between 256-byte runs, so a shifted or
        // cut-short copy would not compare equal.
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i * 7 + i / 256);
        IDirect3DTexture8* made = device.MakeTexture(256, 256, c.format, pixels.data());
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made, recorder->lastTexture);
        EXPECT_EQ(recorder->lastTexture->bytes, pixels);
        // Releasing each made texture brings the live count back to zero, which is checked after
        // the loop.
        made->Release();
    }
    EXPECT_EQ(recorder->liveTextures, 0);
}

TEST_F(DeviceWrapperTest, MakeTextureRefusals) {
    const std::vector<BYTE> pixels(256 * 256 * 4);
    // A format other than the two accepted ones is refused, and so are missing pixels.
    EXPECT_EQ(device.MakeTexture(256, 256, D3DFMT_R5G6B5, pixels.data()), nullptr);
    EXPECT_EQ(device.MakeTexture(256, 256, D3DFMT_A8R8G8B8, nullptr), nullptr);
    recorder->failTextureLock = true;
    // When the lock fails, MakeTexture returns null and the count below shows it let go of the
    // texture it made.
    EXPECT_EQ(device.MakeTexture(256, 256, D3DFMT_A8R8G8B8, pixels.data()), nullptr);
    EXPECT_EQ(recorder->liveTextures, 0);  // the unfilled texture is released
}

TEST(DeviceWithoutPlatformTest, EveryOperationDegradesWithoutCrashing) {
    // Without SetD3DDevice the wrapper has no device. Clearing, resetting and setting the
    // projection still report D3D_OK, while presenting, the eye point, upload, draw and texture
    // making fail.
    dxDevice8 device;
    dxBufferTextura list;
    list.AddPolygon(std::make_unique<dxTrianguloTex>(0));
    EXPECT_EQ(device.ClearView(true), D3D_OK);
    EXPECT_EQ(device.PresentView(), E_FAIL);
    EXPECT_EQ(device.ResetDevice(D3DPRESENT_PARAMETERS{}), D3D_OK);
    EXPECT_EQ(device.SetProjection(1, 3000, 1, 0.785398f), D3D_OK);
    EXPECT_EQ(device.SetEyePoint(0, 0, 700), E_FAIL);
    EXPECT_EQ(device.UploadBuffer(&list), E_FAIL);
    // The failed upload leaves the list dirty.
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(device.DrawBuffer(&list, 0), E_FAIL);
    const uint32_t pixels[4] = {};
    EXPECT_EQ(device.MakeTexture(2, 2, D3DFMT_A8R8G8B8, pixels), nullptr);
}

TEST(DeviceWithoutPlatformTest, DeviceIsReleasedWithTheWrapper) {
    bool destroyed = false;
    {
        dxDevice8 device;
        auto* recorder = new RecordingDevice;
        // The recorder sets this flag when it is destroyed, and leaving the scope destroys the
        // wrapper, which must take the recorder with it.
        recorder->destroyed = &destroyed;
        device.SetD3DDevice(recorder);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
