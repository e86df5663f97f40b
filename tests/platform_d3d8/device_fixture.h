// An offscreen 64x64 device with helpers to draw a quadrilateral seen
// through a left-handed camera and read the presented picture back (the
// device is asked to keep the pictures it presents).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "d3d8.h"
#include "d3dx8.h"
#include "direct3d_settings.h"
#include "offscreen_target.h"

struct TexturedVertex {
    float x, y, z, u, v;
};
struct ColoredVertex {
    float x, y, z;
    DWORD color;
};
constexpr DWORD kTexturedFvf = D3DFVF_XYZ | D3DFVF_TEX1;
constexpr DWORD kColoredFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr DWORD kWhite = 0xFFFFFFFFu;
constexpr DWORD kBlack = 0xFF000000u;
constexpr int kSize = 64;

// Screen points in the middle of the picture's four quarters.
struct ScreenPoint {
    int x, y;
};
constexpr ScreenPoint kTopLeft{19, 19}, kTopRight{44, 19}, kBottomLeft{19, 44}, kBottomRight{44, 44};

// A 4x4 square in the z = 0 plane; clockwise on screen seen from -z.
// Texture (0, 0) is its top-left corner.
inline std::vector<TexturedVertex> SquareStrip(float z = 0) {
    return {{-2, 2, z, 0, 0}, {2, 2, z, 1, 0}, {-2, -2, z, 0, 1}, {2, -2, z, 1, 1}};
}

inline D3DPRESENT_PARAMETERS WindowedParameters() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D16;
    return parameters;
}

// CreateDevice on `target` with the windowed parameters above.
inline HRESULT CreateWindowedDevice(IDirect3D8* d3d, RenderTarget* target, IDirect3DDevice8** device) {
    D3DPRESENT_PARAMETERS parameters = WindowedParameters();
    return d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, target, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                             &parameters, device);
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = CreateOffscreenTarget(kSize, kSize);
        ASSERT_TRUE(target_);
        d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        ASSERT_EQ(CreateWindowedDevice(d3d_, target_.get(), &device_), D3D_OK);
        ASSERT_EQ(device_->KeepFrontBufferPixels(TRUE), D3D_OK);
    }

    void TearDown() override {
        for (IUnknownLike* resource : resources_) resource->Release();
        if (device_) device_->Release();
        if (d3d_) d3d_->Release();
    }

    template <class Vertex>
    IDirect3DVertexBuffer8* MakeBuffer(const std::vector<Vertex>& vertices, DWORD fvf) {
        const UINT length = static_cast<UINT>(vertices.size() * sizeof(Vertex));
        IDirect3DVertexBuffer8* buffer = nullptr;
        EXPECT_EQ(device_->CreateVertexBuffer(length, 0, fvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
        if (!buffer) return nullptr;
        resources_.push_back(buffer);
        BYTE* data = nullptr;
        EXPECT_EQ(buffer->Lock(0, length, &data, 0), D3D_OK);
        std::memcpy(data, vertices.data(), length);
        EXPECT_EQ(buffer->Unlock(), D3D_OK);
        return buffer;
    }

    // A 16x16 texture whose quarters hold four pixel values, given as they
    // lie in memory: 32-bit values for A8R8G8B8 are written byte by byte,
    // B, G, R, A; 16-bit words for X1R5G5B5.
    IDirect3DTexture8* MakeQuarterTexture(D3DFORMAT format, const DWORD (&quarters)[4]) {
        constexpr UINT size = 16;
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(D3DXCreateTexture(device_, size, size, 0, 0, format, D3DPOOL_MANAGED, &texture), D3D_OK);
        if (!texture) return nullptr;
        resources_.push_back(texture);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const UINT bytesPerPixel = format == D3DFMT_A8R8G8B8 ? 4 : 2;
        EXPECT_EQ(locked.Pitch, static_cast<INT>(size * bytesPerPixel));
        auto* bytes = static_cast<BYTE*>(locked.pBits);
        for (UINT y = 0; y < size; ++y)
            for (UINT x = 0; x < size; ++x) {
                const DWORD value = quarters[(y >= size / 2 ? 2 : 0) + (x >= size / 2 ? 1 : 0)];
                BYTE* pixel = bytes + y * locked.Pitch + x * bytesPerPixel;
                if (bytesPerPixel == 4) {
                    pixel[0] = value & 0xFF;          // B
                    pixel[1] = (value >> 8) & 0xFF;   // G
                    pixel[2] = (value >> 16) & 0xFF;  // R
                    pixel[3] = value >> 24;           // A
                } else {
                    pixel[0] = value & 0xFF;
                    pixel[1] = (value >> 8) & 0xFF;
                }
            }
        EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
        return texture;
    }

    // Camera on the z axis at eyeZ looking at the origin; 90 degree field
    // of view, so the square fills the middle 80% of the picture.
    void SetCamera(float eyeZ, float zNear = 1.0f, float zFar = 100.0f) {
        D3DXMATRIX view, projection;
        const D3DXVECTOR3 eye{0, 0, eyeZ}, at{0, 0, 0}, up{0, 1, 0};
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&projection, 3.14159265f / 2, 1.0f, zNear, zFar);
        device_->SetTransform(D3DTS_VIEW, &view);
        device_->SetTransform(D3DTS_PROJECTION, &projection);
    }

    void Clear(DWORD color = kWhite) {
        ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0), D3D_OK);
    }

    // The render states the viewer's draw loop sets for every polygon.
    void SetPolygonStates(DWORD fill, DWORD cull, IDirect3DTexture8* texture) {
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        device_->SetRenderState(D3DRS_FILLMODE, fill);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_CULLMODE, cull);
        device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device_->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
        device_->SetTexture(0, texture);
    }

    template <class Vertex>
    void UseBuffer(IDirect3DVertexBuffer8* buffer, DWORD fvf) {
        ASSERT_EQ(device_->SetStreamSource(0, buffer, sizeof(Vertex)), D3D_OK);
        ASSERT_EQ(device_->SetVertexShader(fvf), D3D_OK);
    }

    HRESULT Draw(D3DPRIMITIVETYPE type, UINT start, UINT count) {
        EXPECT_EQ(device_->BeginScene(), D3D_OK);
        const HRESULT result = device_->DrawPrimitive(type, start, count);
        EXPECT_EQ(device_->EndScene(), D3D_OK);
        return result;
    }

    // Presents and reads the shown picture back.
    void Show() {
        ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        UINT width = 0, height = 0;
        ASSERT_EQ(device_->GetFrontBufferPixels(&width, &height, &picture_), D3D_OK);
        ASSERT_EQ(width, UINT{kSize});
        ASSERT_EQ(height, UINT{kSize});
    }

    DWORD Pixel(ScreenPoint point) const { return picture_[point.y * kSize + point.x]; }

    std::unique_ptr<RenderTarget> target_;
    IDirect3D8* d3d_ = nullptr;
    IDirect3DDevice8* device_ = nullptr;
    std::vector<IUnknownLike*> resources_;  // released before the device
    std::vector<DWORD> picture_;
};
