// The checking device must stop the process on every access outside a
// buffer, or the fuzzer would pass inputs that overrun them.
#include <gtest/gtest.h>

#include <cstring>

#include "checking_device.h"
#include "platform/d3d8/d3d8.h"

namespace {

// Each test gets a fresh interface and one device from the checking device; TearDown checks that
// every object was released, so a test that leaks a buffer or texture fails there.
struct DeviceFixture : ::testing::Test {
    void SetUp() override {
        d3d = checking_d3d::CreateCheckingDirect3D(D3D_SDK_VERSION, Direct3DSettings{});
        D3DPRESENT_PARAMETERS parameters{};
        ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr, 0, &parameters, &device), D3D_OK);
    }
    void TearDown() override {
        // The device goes before the interface that made it; LiveObjects must then read zero.
        if (device) device->Release();
        if (d3d) d3d->Release();
        EXPECT_EQ(checking_d3d::LiveObjects(), 0u);
    }
    // A buffer of `vertices` textured vertices (20 bytes each), bound for drawing.
    IDirect3DVertexBuffer8* BoundBuffer(UINT vertices) {
        IDirect3DVertexBuffer8* buffer = nullptr;
        // Twenty bytes are three position floats and two texture floats, so seven vertices take
        // 140 bytes.
        EXPECT_EQ(device->CreateVertexBuffer(vertices * 20, 0, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_MANAGED, &buffer),
                  D3D_OK);
        device->SetStreamSource(0, buffer, 20);
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_TEX1);
        // The scene is left open for the test's draws; each test calls EndScene itself.
        device->BeginScene();
        return buffer;
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
};

TEST_F(DeviceFixture, DrawsThatFitTheBufferPass) {
    IDirect3DVertexBuffer8* buffer = BoundBuffer(7);
    // A strip of n triangles reads n + 2 vertices and a list reads 3n, so both draws end within
    // the seven vertices.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);  // vertices 0..3
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 4, 1), D3D_OK);   // vertices 4..6
    device->EndScene();
    buffer->Release();
}

using DeviceDeathTest = DeviceFixture;

TEST_F(DeviceDeathTest, DrawPastTheBufferStops) {
    IDirect3DVertexBuffer8* buffer = BoundBuffer(7);
    // A list from 5 needs vertices 5..7, and a strip of 2 from 4 needs 4..7; the last vertex of
    // seven is 6.
    EXPECT_DEATH(device->DrawPrimitive(D3DPT_TRIANGLELIST, 5, 1), "reads past the vertex buffer");
    EXPECT_DEATH(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), "reads past the vertex buffer");
    device->EndScene();
    buffer->Release();
}

TEST_F(DeviceDeathTest, StrideOtherThanTheVertexSizeStops) {
    IDirect3DVertexBuffer8* buffer = BoundBuffer(8);
    // The stride no longer matches the 20 bytes of the vertex format set by BoundBuffer.
    device->SetStreamSource(0, buffer, 16);
    EXPECT_DEATH(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), "stride");
    device->EndScene();
    buffer->Release();
}

TEST_F(DeviceDeathTest, WritePastALockedVertexBufferStops) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    // Sixty bytes hold three vertices.
    ASSERT_EQ(device->CreateVertexBuffer(60, 0, D3DFVF_XYZ | D3DFVF_TEX1, D3DPOOL_MANAGED, &buffer), D3D_OK);
    // Each death statement runs in a child process, so the lock it leaves behind never reaches the
    // parent, which still releases the buffer.
    EXPECT_DEATH(
        {
            BYTE* data = nullptr;
            buffer->Lock(0, 60, &data, 0);
            std::memset(data, 0, 61);
            buffer->Unlock();
        },
        "past the end of a vertex buffer");
    EXPECT_DEATH(
        {
            BYTE* data = nullptr;
            buffer->Lock(40, 40, &data, 0);
        },
        "lock outside the buffer");
    buffer->Release();
}

TEST_F(DeviceDeathTest, WritePastATextureLevelStops) {
    IDirect3DTexture8* texture = nullptr;
    // A level count of 0 asks for the whole chain 16, 8, 4, 2, 1, so five levels; level 0 holds 16
    // x 16 pixels of 2 bytes, 512 bytes.
    ASSERT_EQ(device->CreateTexture(16, 16, 0, 0, D3DFMT_X1R5G5B5, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 5u);
    EXPECT_DEATH(
        {
            D3DLOCKED_RECT locked{};
            texture->LockRect(0, &locked, nullptr, 0);
            std::memset(locked.pBits, 0, 16 * 16 * 2 + 1);
            texture->UnlockRect(0);
        },
        "past the end of a texture level");
    texture->Release();
}

TEST_F(DeviceDeathTest, ReleasedTextureBoundStops) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    texture->Release();
    // The pointer is dangling here; the device must see it as released rather than bind it.
    EXPECT_DEATH(device->SetTexture(0, texture), "released texture");
}

// A bound texture is held by the device, as on a real one, until unbound.
TEST_F(DeviceFixture, BoundObjectsLiveUntilUnbound) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    device->SetTexture(0, texture);
    const std::size_t live = checking_d3d::LiveObjects();
    texture->Release();
    // The device's hold keeps the texture alive after the caller's release; unbinding drops it by
    // one.
    EXPECT_EQ(checking_d3d::LiveObjects(), live);
    device->SetTexture(0, nullptr);
    EXPECT_EQ(checking_d3d::LiveObjects(), live - 1);
}

}  // namespace
