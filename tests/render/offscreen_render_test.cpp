/*
 * Renders through the offscreen viewer panel and checks the pixels read back. SetUp uploads a 256
 * x 256 page with four coloured quarters, and MakeSquare builds one square textured with that page
 * into a fresh buffer and uploads it. Each test clears with BeginFrame, calls DrawBuffer, then
 * presents and reads back with EndFrame. Quarters samples the middle of each quarter, so a whole
 * orientation compares as one vector. Further tests cover the clear colour, culling, wireframe,
 * transform order, 16-bit pages, recovery after a failed present, the projection matrix and dxMain
 * without graphics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "offscreen_view.h"
#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/direct3d_settings.h"
#include "platform/d3d8/offscreen_target.h"
#include "render/dx_buffer_textura.h"
#include "render/dx_cuadrado_tex.h"
#include "render/polygon_flags.h"
#include "render/released_ptr.h"

namespace {

class OffscreenRenderTest : public OffscreenView {
protected:
    void SetUp() override {
        OffscreenView::SetUp();
        // If the base SetUp failed an assertion, device may be null, so nothing may be made on it.
        if (HasFatalFailure()) return;
        const std::vector<uint8_t> quarterPage = QuarterPage32();
        page.reset(device->MakeTexture(256, 256, D3DFMT_A8R8G8B8, quarterPage.data()));
        ASSERT_TRUE(page);
    }

    void TearDown() override {
        // The buffer and texture were made on the device, so they are released before
        // OffscreenView::TearDown destroys it.
        list.reset();
        page.reset();
        OffscreenView::TearDown();
    }

    // A square of half size `half` at z = 0 facing the camera at +z. Its
    // corners A, B, C, D run clockwise on screen from the top left with the
    // page's corner pixels; the strip slots take corners 0, 1, 3, 2.
    void MakeSquare(float half, uint32_t flags = PF_CULL_CCW) {
        // World +x lands on the screen's left (see ScreenX), so corner A at (half, half) shows at
        // the top left.
        const float corners[4][3] = {{half, half, 0}, {-half, half, 0}, {-half, -half, 0}, {half, -half, 0}};
        const uint8_t pixel[4][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 255}};
        // Slots 0 to 3 take corners A, B, D, C, so the strip's two triangles meet along B to D and
        // cover the square without crossing; for example slot 2 gets D at (half, -half), the
        // bottom left, with page pixel (0, 255).
        const int slotCorner[4] = {0, 1, 3, 2};
        float uv[4][2];
        for (int s = 0; s < 4; ++s) {
            // Dividing by 255 maps pixel 0 to coordinate 0 and pixel 255 to 1, the page's far
            // edge.
            uv[s][0] = pixel[slotCorner[s]][0] / 255.0f;
            uv[s][1] = pixel[slotCorner[s]][1] / 255.0f;
        }
        auto square = std::make_unique<dxCuadradoTex>(flags);
        ASSERT_EQ(square->SetTextureUV(page.get(), uv[0][0], uv[0][1], uv[1][0], uv[1][1], uv[2][0], uv[2][1], uv[3][0],
                                       uv[3][1]),
                  D3D_OK);
        for (int s = 0; s < 4; ++s) {
            const float* c = corners[slotCorner[s]];
            square->AddVertex(c[0], c[1], c[2]);
        }
        // A new buffer replaces the old one, so no transform from an earlier MakeSquare carries
        // over.
        list = std::make_unique<dxBufferTextura>();
        list->AddPolygon(std::move(square));
        ASSERT_EQ(device->UploadBuffer(list.get()), D3D_OK);
    }

    // Colour at the middle of each quarter of the square of half size `half`,
    // centred at (cx, cy): top left, top right, bottom left, bottom right.
    std::vector<DWORD> Quarters(float half, float cx = 0, float cy = 0) const {
        // The middle of each quarter lies half/2 from the centre on both axes; cx + q is the left
        // column, because +x shows on the left. For half 100 the samples sit at world (plus or
        // minus 50, plus or minus 50).
        const float q = half / 2;
        return {Pixel(ScreenX(cx + q), ScreenY(cy + q)), Pixel(ScreenX(cx - q), ScreenY(cy + q)),
                Pixel(ScreenX(cx + q), ScreenY(cy - q)), Pixel(ScreenX(cx - q), ScreenY(cy - q))};
    }

    ReleasedPtr<IDirect3DTexture8> page;
    std::unique_ptr<dxBufferTextura> list;
};

// Same order as Quarters returns, matching the page's own layout: red top left, green top right,
// blue bottom left, yellow bottom right.
const std::vector<DWORD> kUpright = {kRed, kGreen, kBlue, kYellow};
// All four samples left at the white clear colour.
const std::vector<DWORD> kNothing = {kWhite, kWhite, kWhite, kWhite};

TEST_F(OffscreenRenderTest, ClearsToWhite) {
    BeginFrame();
    EndFrame();
    EXPECT_EQ(Pixel(0, 0), kWhite);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), kWhite);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), kWhite);
}

TEST_F(OffscreenRenderTest, ClearColourComponentOf256CountsAsZero) {
    device->SetClearColor(256, 255, 256);
    BeginFrame();
    EndFrame();
    // Red and blue of 256 come out 0 and green 255 stays, giving opaque green.
    EXPECT_EQ(Pixel(10, 10), 0xFF00FF00u);
}

TEST_F(OffscreenRenderTest, TexturedSquareShowsEachQuarterInPlace) {
    MakeSquare(100);
    BeginFrame();
    ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
    EndFrame();
    EXPECT_EQ(Quarters(100), kUpright);
    // World x 150 lies beyond the square's edge at 100 on the same row.
    EXPECT_EQ(Pixel(ScreenX(150), ScreenY(0)), kWhite);  // outside the square
}

TEST_F(OffscreenRenderTest, SquareSeenFromBehindIsCulled) {
    MakeSquare(100);
    // From behind, the corners' screen winding reverses, so with PF_CULL_CCW nothing of the square
    // is drawn.
    device->SetEyePoint(0, 0, -700);
    BeginFrame();
    ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
    EndFrame();
    for (int x : {ScreenX(50), ScreenX(0), ScreenX(-50)}) EXPECT_EQ(Pixel(x, ScreenY(0)), kWhite) << x;
}

TEST_F(OffscreenRenderTest, ModeTwoDrawsUntexturedWireframe) {
    MakeSquare(100);
    BeginFrame();
    ASSERT_EQ(device->DrawBuffer(list.get(), 2), D3D_OK);
    EndFrame();
    // Inside stays clear away from the edges and the strip's diagonal.
    for (const auto& [x, y] : {std::pair{50.0f, 0.0f}, {-50.0f, 0.0f}, {0.0f, 50.0f}, {0.0f, -50.0f}}) {
        EXPECT_EQ(Pixel(ScreenX(x), ScreenY(y)), kWhite) << x << "," << y;
    }
    // Somewhere along the top edge a line is drawn, in no page colour.
    bool edge = false;
    // Two rows either side of the edge's expected row allow for rounding in where the line is
    // rasterised.
    for (int y = ScreenY(100) - 2; y <= ScreenY(100) + 2; ++y) {
        const DWORD p = Pixel(kWidth / 2, y);
        if (p != kWhite) edge = true;
        // Red and green fill the top half of the page, so a line in either would mean the texture
        // was applied.
        EXPECT_TRUE(p != kRed && p != kGreen) << std::hex << p;
    }
    EXPECT_TRUE(edge);
}

TEST_F(OffscreenRenderTest, SecondDrawWithoutNewTransformsUsesTheIdentity) {
    MakeSquare(50);
    // The translation applies to the first draw only; the second draw, with no new transform,
    // lands back at the origin.
    list->Translate(150, 0, 0);
    BeginFrame();
    ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
    EndFrame();
    EXPECT_EQ(Quarters(50, 150, 0), kUpright);
    EXPECT_EQ(Quarters(50), kNothing);

    BeginFrame();
    ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
    EndFrame();
    EXPECT_EQ(Quarters(50), kUpright);
    EXPECT_EQ(Quarters(50, 150, 0), kNothing);
}

TEST_F(OffscreenRenderTest, TranslateThenScaleDiffersFromScaleThenTranslate) {
    // Translate(50) then Scale(2): scaled first, then moved: centre at 50.
    // Scale(2) then Translate(50): moved first, then scaled: centre at 100.
    const struct {
        const char* name;
        bool translateFirst;
        float centre;
    } cases[] = {{"Translate then Scale", true, 50}, {"Scale then Translate", false, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A square of half 25 scaled by 2 has half 50, which is why Quarters is asked about half
        // 50.
        MakeSquare(25);
        if (c.translateFirst) {
            list->Translate(50, 0, 0);
            list->Scale(2);
        } else {
            list->Scale(2);
            list->Translate(50, 0, 0);
        }
        BeginFrame();
        ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
        EndFrame();
        EXPECT_EQ(Quarters(50, c.centre, 0), kUpright);
    }
}

TEST_F(OffscreenRenderTest, SixteenBitPageColours) {
    // X1R5G5B5 words; the top bit is ignored.
    const struct {
        uint16_t word;
        DWORD colour;
    } cases[] = {{0x7C00, kRed}, {0x83E0, kGreen}, {0x001F, kBlue}, {0xFFFF, kWhite}, {0x0000, 0xFF000000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<uint16_t> words(256 * 256, c.word);
        // Replacing the page releases the previous texture; MakeSquare then binds the new one
        // through page.get().
        page.reset(device->MakeTexture(256, 256, D3DFMT_X1R5G5B5, words.data()));
        ASSERT_TRUE(page);
        // A grey clear keeps white (0xFFFF) and black (0x0000) apart from the background.
        device->SetClearColor(128, 128, 128);
        MakeSquare(100);
        BeginFrame();
        ASSERT_EQ(device->DrawBuffer(list.get(), 0), D3D_OK);
        EndFrame();
        EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), c.colour);
    }
}

TEST_F(OffscreenRenderTest, PresentFailureGivesEFail) {
    BeginFrame();
    // Only the next present is made to fail, so after ResetDevice the following frame presents
    // D3D_OK.
    ASSERT_TRUE(FailNextPresent(device->GetD3DDevice()));
    EXPECT_EQ(device->PresentView(), E_FAIL);
    EXPECT_EQ(device->ResetDevice(main->FillPresentParameters(true)), D3D_OK);
    BeginFrame();
    EXPECT_EQ(device->PresentView(), D3D_OK);
}

TEST_F(OffscreenRenderTest, ProjectionMatchesTheFieldOfView) {
    device->SetProjection(1.0f, 3000.0f, 1.0f, kFovY);
    const D3DXMATRIX p = device->GetProjection();
    // Half the 45 degree field is pi/8, and 1 / tan(pi/8) is about 2.4142.
    const float yScale = 1.0f / 0.41421356f;  // cot(pi/8)
    EXPECT_NEAR(p.m[1][1], yScale, 1e-4);
    EXPECT_NEAR(p.m[0][0], yScale, 1e-4);  // aspect 1
    EXPECT_NEAR(p.m[2][2], 3000.0f / 2999.0f, 1e-6);
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_NEAR(p.m[3][2], -3000.0f / 2999.0f, 1e-6);
    EXPECT_EQ(p.m[3][3], 0.0f);
    // Points on the near and far planes land at depth 0 and 1.
    for (const float z : {1.0f, 3000.0f}) {
        // At z = 1: clipZ = 3000/2999 - 3000/2999 = 0 over w = 1, so depth 0; at z = 3000: clipZ =
        // 3000 * 3000/2999 - 3000/2999 = 3000 over w = 3000, so depth 1.
        const float clipZ = z * p.m[2][2] + p.m[3][2];
        const float clipW = z * p.m[2][3];
        EXPECT_NEAR(clipZ / clipW, z == 1.0f ? 0.0f : 1.0f, 1e-5);
    }
    // A point at the top of the field of view lands on the top edge.
    const float y = 700.0f * 0.41421356f;
    EXPECT_NEAR(y * p.m[1][1] / 700.0f, 1.0f, 1e-4);
}

TEST(NoGraphicsTest, EverythingDegradesWithoutCrashing) {
    // With the Direct3D object marked unavailable, each call below returns failure or empty values
    // and no device is made.
    dxMain main(Direct3DSettings{.unavailable = true});
    EXPECT_EQ(main.InitDirect3D(), E_FAIL);
    EXPECT_FALSE(main.SupportsTextureFormat(D3DFMT_A8R8G8B8));
    std::unique_ptr<dxDevice8> device;
    EXPECT_EQ(main.MakeDevice(nullptr, true, &device), E_FAIL);
    EXPECT_EQ(device, nullptr);
    const D3DPRESENT_PARAMETERS params = main.FillPresentParameters(true);
    EXPECT_EQ(params.BackBufferCount, 0u);
}

TEST(TextureFormatTest, RefusedFormatIsReportedUnsupported) {
    auto target = CreateOffscreenTarget(16, 16);
    ASSERT_TRUE(target);
    dxMain main;
    ASSERT_EQ(main.InitDirect3D(), D3D_OK);
    std::unique_ptr<dxDevice8> device;
    ASSERT_EQ(main.MakeDevice(target.get(), true, &device), D3D_OK);
    EXPECT_TRUE(main.SupportsTextureFormat(D3DFMT_A8R8G8B8));
    // An adapter made to refuse them, asked against the same display mode.
    dxMain refusing(Direct3DSettings{.refuseA8R8G8B8 = true});
    ASSERT_EQ(refusing.InitDirect3D(), D3D_OK);
    // The returned parameters are not used; the call is made before the format queries, and the
    // comment above ties those queries to the display mode.
    refusing.FillPresentParameters(true);
    EXPECT_FALSE(refusing.SupportsTextureFormat(D3DFMT_A8R8G8B8));
    EXPECT_TRUE(refusing.SupportsTextureFormat(D3DFMT_X1R5G5B5));
    // With a working device the parameters ask for one back buffer, discard swapping, a 16-bit
    // depth buffer and a window.
    const D3DPRESENT_PARAMETERS params = main.FillPresentParameters(true);
    EXPECT_EQ(params.BackBufferCount, 1u);
    EXPECT_EQ(params.SwapEffect, D3DSWAPEFFECT_DISCARD);
    EXPECT_EQ(params.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(params.EnableAutoDepthStencil, TRUE);
    EXPECT_EQ(params.Windowed, TRUE);
}

}  // namespace
