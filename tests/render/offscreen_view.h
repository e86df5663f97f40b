// The viewer's panel offscreen (render/offscreen_device.h): white clear,
// projection (1, 3000, 1, pi/4), eye (0, 0, 700) looking at the origin.
// Frames are presented and read back as 0xAARRGGBB pixels. A fixture may
// give the settings its Direct3D object is made with.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/direct3d_settings.h"
#include "render/offscreen_device.h"
#include "render/standard_view.h"

class OffscreenView : public ::testing::Test {
protected:
    explicit OffscreenView(const Direct3DSettings& settings = {}) : settings_(settings) {}

    static constexpr int kWidth = standard_view::kPanelWidth;
    static constexpr int kHeight = standard_view::kPanelHeight;
    static constexpr float kFovY = standard_view::kFieldOfView;

    void SetUp() override {
        std::string error;
        offscreen = OffscreenDevice::Create(kWidth, kHeight, settings_, &error);
        ASSERT_TRUE(offscreen) << error;
        device = offscreen->Device();
        main = offscreen->Main();
        ASSERT_EQ(device->GetD3DDevice()->KeepFrontBufferPixels(TRUE), D3D_OK);
    }

    // Everything made on the device goes before it.
    void TearDown() override {
        device = nullptr;
        main = nullptr;
        offscreen.reset();
    }

    void BeginFrame() { device->ClearView(true); }

    // Presents and reads the picture back.
    void EndFrame() {
        ASSERT_EQ(device->PresentView(), D3D_OK);
        UINT width = 0, height = 0;
        ASSERT_EQ(device->GetD3DDevice()->GetFrontBufferPixels(&width, &height, &pixels), D3D_OK);
        ASSERT_EQ(width, static_cast<UINT>(kWidth));
        ASSERT_EQ(height, static_cast<UINT>(kHeight));
    }

    DWORD Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x] | 0xFF000000u; }

    // Screen position of a world point at z = 0 seen from (0, 0, 700): the
    // left-handed view puts world +x on the screen's left.
    static int ScreenX(float worldX) {
        const float ndc = -worldX / (700.0f * 0.41421356f);
        return static_cast<int>((ndc + 1.0f) * 0.5f * kWidth);
    }
    static int ScreenY(float worldY) {
        const float ndc = worldY / (700.0f * 0.41421356f);
        return static_cast<int>((1.0f - ndc) * 0.5f * kHeight);
    }

    std::unique_ptr<OffscreenDevice> offscreen;
    dxMain* main = nullptr;
    dxDevice8* device = nullptr;
    std::vector<DWORD> pixels;

private:
    Direct3DSettings settings_;
};

// A 256 x 256 page in D3DFMT_A8R8G8B8 (bytes B, G, R, A) whose quarters are
// red (top left), green (top right), blue (bottom left) and yellow.
constexpr DWORD kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;
constexpr DWORD kWhite = 0xFFFFFFFFu;

inline std::vector<uint8_t> QuarterPage32() {
    std::vector<uint8_t> page(256 * 256 * 4);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const DWORD colour = y < 128 ? (x < 128 ? kRed : kGreen) : (x < 128 ? kBlue : kYellow);
            uint8_t* p = &page[(static_cast<size_t>(y) * 256 + x) * 4];
            p[0] = colour & 0xFF;
            p[1] = (colour >> 8) & 0xFF;
            p[2] = (colour >> 16) & 0xFF;
            p[3] = 0xFF;
        }
    }
    return page;
}
