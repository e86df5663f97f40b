// The FLTK window target; needs an X server (the test script runs the
// tests under Xvfb) and skips without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "d3d8.h"
#include "gl_window_target.h"

namespace {

class WindowTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        window_ = std::make_unique<Fl_Window>(0, 0, 96, 64, "window target test");
        panel_ = new GlWindowTarget(8, 8, 80, 48);
        window_->end();
        window_->show();
        for (int i = 0; i < 100 && !panel_->visible_r(); ++i) Fl::wait(0.01);
        Fl::flush();
        // Asked for after a GLX context exists, as in the viewer.
        ASSERT_TRUE(panel_->MakeCurrent());
        d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.Windowed = TRUE;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D16;
        parameters_ = parameters;
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, panel_,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters_, &device_),
                  D3D_OK);
    }

    void TearDown() override {
        if (device_) device_->Release();
        if (d3d_) d3d_->Release();
        window_.reset();
    }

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

TEST_F(WindowTargetTest, PresentsWhileShownAndFailsWhenHidden) {
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2040C0u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF2040C0u);

    panel_->hide();
    EXPECT_FALSE(panel_->CanPresent());
    EXPECT_TRUE(FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr)));
    EXPECT_TRUE(FAILED(device_->Reset(&parameters_)));

    panel_->show();
    for (int i = 0; i < 100 && !panel_->visible_r(); ++i) Fl::wait(0.01);
    ASSERT_EQ(device_->Reset(&parameters_), D3D_OK);
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFF00FF00u);
}

TEST_F(WindowTargetTest, PaintingDrawsThroughOnPaint) {
    int paints = 0;
    HRESULT presented = E_FAIL;
    panel_->onPaint = [&] {
        ++paints;
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        presented = device_->Present(nullptr, nullptr, nullptr, nullptr);
    };
    panel_->redraw();
    for (int i = 0; i < 200 && paints == 0; ++i) Fl::wait(0.01);  // until the window is mapped and painted
    EXPECT_GE(paints, 1);
    EXPECT_EQ(presented, D3D_OK);
    EXPECT_EQ(PresentedCentre(), 0xFFFF0000u);
}

}  // namespace
