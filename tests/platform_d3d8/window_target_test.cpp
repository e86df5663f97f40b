// The FLTK window target; needs an X server (the test script runs the
// tests under Xvfb) and skips without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "d3d8.h"
#include "gl_window_target.h"

namespace {

// Fixture: a shown 96x64 FLTK window holding an 80x48 GlWindowTarget at (8,8), and a Direct3D 8
// device created with that panel as its window, so every test starts with a device that presents
// into the panel.
class WindowTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An unset DISPLAY skips the test before any window exists, so TearDown then finds only
        // null pointers.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        window_ = std::make_unique<Fl_Window>(0, 0, 96, 64, "window target test");
        panel_ = new GlWindowTarget(8, 8, 80, 48);
        window_->end();
        window_->show();
        // Polls at most 100 times, 10 ms each (about one second), until the panel is really shown
        // on the display.
        for (int i = 0; i < 100 && !panel_->visible_r(); ++i) Fl::wait(0.01);
        Fl::flush();
        // Asked for after a GLX context exists, as in the viewer.
        ASSERT_TRUE(panel_->MakeCurrent());
        d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        // BackBufferWidth and BackBufferHeight stay zero from the value initialisation; the tests
        // expect the presented picture at the panel's own size, 80x48.
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        // Kept in the fixture so the tests can call Reset later with the same values the device
        // was created with.
        parameters_ = parameters;
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, panel_, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                     &parameters_, &device_),
                  D3D_OK);
        ASSERT_EQ(device_->KeepFrontBufferPixels(TRUE), D3D_OK);  // the tests read the pictures back
    }

    // Releases the device first, then the Direct3D object, and only then destroys the window,
    // which also deletes the panel the device was created on.
    void TearDown() override {
        if (device_) device_->Release();
        if (d3d_) d3d_->Release();
        window_.reset();
    }

    // Reads the front buffer back, checks it is 80x48 and returns the middle pixel: row 24, column
    // 40, index 24*80+40 = 1960. A read that gives no pixels returns 0, so the caller's colour
    // check fails rather than indexing an empty vector.
    DWORD PresentedCentre() {
        UINT width = 0, height = 0;
        std::vector<DWORD> pixels;
        EXPECT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3D_OK);
        EXPECT_EQ(width, 80u);
        EXPECT_EQ(height, 48u);
        return pixels.empty() ? 0 : pixels[(height / 2) * width + width / 2];
    }

    std::unique_ptr<Fl_Window> window_;
    GlWindowTarget* panel_ = nullptr;  // owned by window_
    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    D3DPRESENT_PARAMETERS parameters_{};
};

// The window draws into buffers of its own: a 16-bit depth buffer, as the
// device asks, whatever depth the window system would give, at the
// window's size even after it changes.
TEST_F(WindowTargetTest, DrawsWithASixteenBitDepthBufferAtTheWindowSize) {
    // 80x48 is the starting size; 60x40 checks that the buffers follow a shrink.
    for (const auto& [width, height] : {std::pair{80, 48}, std::pair{60, 40}}) {
        panel_->size(width, height);
        // Made current again after the resize so the query below reads the panel's framebuffer.
        ASSERT_TRUE(panel_->MakeCurrent());
        GLint depthBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits);
        // 16 matches the D3DFMT_D16 depth format asked for in SetUp.
        EXPECT_EQ(depthBits, 16);
        ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2040C0u, 1.0f, 0), D3D_OK);
        ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        UINT shownWidth = 0, shownHeight = 0;
        std::vector<DWORD> pixels;
        ASSERT_EQ(device_->GetFrontBufferPixels(&shownWidth, &shownHeight, &pixels), D3D_OK);
        // The front buffer takes the panel's new size, not the size the device was created at.
        EXPECT_EQ(shownWidth, static_cast<UINT>(width));
        EXPECT_EQ(shownHeight, static_cast<UINT>(height));
    }
}

TEST_F(WindowTargetTest, PresentsWhileShownAndFailsWhenHidden) {
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2040C0u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF2040C0u);

    // While hidden, both Present and Reset are expected to fail.
    panel_->hide();
    EXPECT_FALSE(panel_->CanPresent());
    EXPECT_TRUE(FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr)));
    EXPECT_TRUE(FAILED(device_->Reset(&parameters_)));

    panel_->show();
    for (int i = 0; i < 100 && !panel_->visible_r(); ++i) Fl::wait(0.01);
    // After showing again, Reset with the saved parameters has to succeed before drawing resumes.
    ASSERT_EQ(device_->Reset(&parameters_), D3D_OK);
    // Green differs from the first clear colour, so a stale front buffer would fail the check
    // below.
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF00FF00u);
}

// Hiding the window destroys its GL context; the texture and the vertex
// buffer are rebuilt from their copies in the new one.
TEST_F(WindowTargetTest, ResourcesSurviveHidingAndFollowTheWindowSize) {
    // Laid out as D3DFVF_XYZ | D3DFVF_TEX1 expects: three position floats, then two texture
    // coordinates, 20 bytes per vertex.
    struct Vertex {
        float x, y, z, u, v;
    };
    // Corners in clip space; the view and projection stay identity.
    const Vertex square[4] = {{-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, -1, 0.5f, 0, 1}, {1, -1, 0.5f, 1, 1}};
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(sizeof(square), 0, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_MANAGED, &buffer),
              D3D_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, sizeof(square), &data, 0), D3D_OK);
    std::memcpy(data, square, sizeof(square));
    buffer->Unlock();
    IDirect3DTexture8* texture = nullptr;
    // A 2x2 texture with one level; all four texels get the same colour, so any sample gives
    // 0xFF3366CC.
    ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int i = 0; i < 4; ++i) static_cast<DWORD*>(locked.pBits)[i] = 0xFF3366CCu;
    texture->UnlockRect(0);

    // Sets the stream, shader, render and texture states on every call. Lighting is off so the
    // colour does not depend on lights, culling is off so winding does not matter, and SELECTARG1
    // takes the texture colour. The white clear shows through wherever the square is missing.
    auto drawSquare = [&] {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFFu, 1.0f, 0);
        device_->SetStreamSource(0, buffer, sizeof(Vertex));
        device_->SetVertexShader(D3DFVF_XYZ | D3DFVF_TEX1);
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device_->SetTexture(0, texture);
        device_->BeginScene();
        EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        device_->EndScene();
        return device_->Present(nullptr, nullptr, nullptr, nullptr);
    };
    ASSERT_EQ(drawSquare(), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF3366CCu);

    panel_->hide();
    panel_->show();
    for (int i = 0; i < 100 && !panel_->visible_r(); ++i) Fl::wait(0.01);
    // Drawing the textured square after this Reset shows that the managed texture and vertex
    // buffer still hold their contents.
    ASSERT_EQ(device_->Reset(&parameters_), D3D_OK);
    ASSERT_EQ(drawSquare(), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF3366CCu);

    // No Reset here: a plain resize is expected to be enough for the next picture to come out at
    // 40x24.
    panel_->resize(8, 8, 40, 24);
    ASSERT_EQ(drawSquare(), D3D_OK);
    UINT width = 0, height = 0;
    std::vector<DWORD> pixels;
    ASSERT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3D_OK);
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 24u);
    EXPECT_EQ(pixels.front(), 0xFF3366CCu);  // the square fills the whole smaller picture
    EXPECT_EQ(pixels.back(), 0xFF3366CCu);

    // Released before TearDown releases the device.
    texture->Release();
    buffer->Release();
}

TEST_F(WindowTargetTest, PaintingDrawsThroughOnPaint) {
    int paints = 0;
    // Starts as a failure code, so the check below also fails if onPaint never ran.
    HRESULT presented = E_FAIL;
    panel_->onPaint = [&] {
        ++paints;
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        presented = device_->Present(nullptr, nullptr, nullptr, nullptr);
    };
    panel_->redraw();
    // Up to 200 waits of 10 ms, about two seconds.
    for (int i = 0; i < 200 && paints == 0; ++i) Fl::wait(0.01);  // until the window is mapped and painted
    EXPECT_GE(paints, 1);
    EXPECT_EQ(presented, D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFFFF0000u);
}

}  // namespace
