// Device creation, presenting and resetting, format questions, resource
// lifetimes and the filter of redundant GL state changes.
#include "device_fixture.h"
#include "device_statistics.h"

namespace {

TEST(Direct3DCreate8Test, IsNullWhenUnavailableOrForAnotherVersion) {
    // Creation gives null when the settings mark Direct3D as unavailable or when the SDK version
    // does not match.
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION, Direct3DSettings{.unavailable = true}), nullptr);
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION + 1), nullptr);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DDISPLAYMODE mode{};
    EXPECT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    EXPECT_GT(mode.Width, 0u);
    // A Release result of 0 shows the creator held the only reference.
    EXPECT_EQ(d3d->Release(), 0u);
}

TEST(CheckDeviceFormatTest, AnswersForTextureFormatsAndHonoursTheRefusal) {
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    auto check = [&](D3DFORMAT adapterFormat, D3DFORMAT format) {
        return d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, adapterFormat, 0, D3DRTYPE_TEXTURE, format);
    };
    EXPECT_EQ(check(D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8), D3D_OK);
    EXPECT_EQ(check(D3DFMT_X8R8G8B8, D3DFMT_X1R5G5B5), D3D_OK);
    // Only A8R8G8B8 and X1R5G5B5 are answered as texture formats; R5G6B5 is not available.
    EXPECT_EQ(check(D3DFMT_X8R8G8B8, D3DFMT_R5G6B5), D3DERR_NOTAVAILABLE);
    EXPECT_TRUE(FAILED(check(D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8)));  // no display mode read yet
    IDirect3D8* refusing = Direct3DCreate8(D3D_SDK_VERSION, Direct3DSettings{.refuseA8R8G8B8 = true});
    ASSERT_NE(refusing, nullptr);
    auto checkRefusing = [&](D3DFORMAT format) {
        return refusing->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE,
                                           format);
    };
    // The refusing object turns down A8R8G8B8 alone, which leaves the 16-bit path open.
    EXPECT_EQ(checkRefusing(D3DFMT_A8R8G8B8), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(checkRefusing(D3DFMT_X1R5G5B5), D3D_OK);
    EXPECT_EQ(check(D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8), D3D_OK);  // each object answers by its own settings
    refusing->Release();
    d3d->Release();
}

TEST(CreateDeviceTest, FailsWhenTheSettingsRefuseDevices) {
    auto target = CreateOffscreenTarget(8, 8);
    ASSERT_TRUE(target);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION, Direct3DSettings{.refuseDevices = true});
    ASSERT_NE(d3d, nullptr);
    IDirect3DDevice8* device = nullptr;
    EXPECT_EQ(CreateWindowedDevice(d3d, target.get(), &device), D3DERR_NOTAVAILABLE);
    // A refused creation leaves the out pointer null and keeps no reference on the Direct3D
    // object, which then releases to 0.
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(d3d->Release(), 0u);
}

TEST_F(DeviceTest, OneDevicePerTarget) {
    IDirect3DDevice8* second = nullptr;
    // The fixture's device already holds this target, so a second device on it fails.
    EXPECT_TRUE(FAILED(CreateWindowedDevice(d3d_, target_.get(), &second)));
    EXPECT_EQ(second, nullptr);
}

TEST_F(DeviceTest, PresentFailsOnceAfterTheHook) {
    Clear();
    ASSERT_TRUE(FailNextPresent(device_));
    // The hook fails exactly one Present; the one after it succeeds.
    EXPECT_TRUE(FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr)));
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Presenting reads nothing back until the pictures are asked for; once
// they are, each Present keeps its picture, and a failed one keeps the
// picture shown before.
TEST_F(DeviceTest, PicturesAreKeptOnlyWhileAskedFor) {
    UINT width = 0, height = 0;
    std::vector<DWORD> pixels;
    // Keeping is off, so a successful Present keeps nothing to read back.
    ASSERT_EQ(device_->KeepFrontBufferPixels(FALSE), D3D_OK);
    Clear(kBlack);
    ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3DERR_INVALIDCALL);

    ASSERT_EQ(device_->KeepFrontBufferPixels(TRUE), D3D_OK);
    EXPECT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3DERR_INVALIDCALL) << "nothing kept yet";
    Clear(kWhite);
    Show();
    EXPECT_EQ(Pixel(kTopLeft), kWhite);
    Clear(kBlack);
    ASSERT_TRUE(FailNextPresent(device_));
    EXPECT_TRUE(FAILED(device_->Present(nullptr, nullptr, nullptr, nullptr)));
    // After a failed Present, reading back still succeeds and gives the last picture shown.
    ASSERT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3D_OK);
    EXPECT_EQ(pixels[kTopLeft.y * kSize + kTopLeft.x], kWhite) << "the picture of the failed present is not kept";

    ASSERT_EQ(device_->KeepFrontBufferPixels(FALSE), D3D_OK);
    // Turning keeping off drops the kept picture, too.
    EXPECT_EQ(device_->GetFrontBufferPixels(&width, &height, &pixels), D3DERR_INVALIDCALL);
}

TEST(ZeroAreaTargetTest, PresentAndResetFail) {
    auto target = CreateOffscreenTarget(0, 0);
    ASSERT_TRUE(target);
    // A 0 x 0 target cannot present, yet a device can still be created on it and cleared.
    EXPECT_FALSE(target->CanPresent());
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(CreateWindowedDevice(d3d, target.get(), &device), D3D_OK);
    D3DPRESENT_PARAMETERS parameters = WindowedParameters();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, kWhite, 1.0f, 0), D3D_OK);
    EXPECT_TRUE(FAILED(device->Present(nullptr, nullptr, nullptr, nullptr)));
    EXPECT_TRUE(FAILED(device->Reset(&parameters)));
    UINT width = 1, height = 1;
    std::vector<DWORD> pixels;
    EXPECT_TRUE(FAILED(device->GetFrontBufferPixels(&width, &height, &pixels)));  // nothing shown yet
    device->Release();
    d3d->Release();
}

TEST_F(DeviceTest, ResetKeepsTexturesAndVertexBuffers) {
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, yellow = 0xFFFFFF00;
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {red, green, blue, yellow});
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    // Two rounds with a Reset between them show that the texture and the buffer made before the
    // Reset still draw the same picture.
    for (int round = 0; round < 2; ++round) {
        Clear();
        SetCamera(-2.5f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
        ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        Show();
        // The camera at z = -2.5 sees the square with texture (0, 0) at its top left, so the red
        // quarter lands top left and the yellow quarter bottom right.
        EXPECT_EQ(Pixel(kTopLeft), red) << "round " << round;
        EXPECT_EQ(Pixel(kBottomRight), yellow) << "round " << round;
        D3DPRESENT_PARAMETERS parameters = WindowedParameters();
        ASSERT_EQ(device_->Reset(&parameters), D3D_OK);
    }
}

TEST_F(DeviceTest, LocksStayInsideTheirResources) {
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    BYTE* data = nullptr;
    const UINT length = 4 * sizeof(TexturedVertex);
    // A lock one byte past the end and a lock starting at the end both fail, and so does an Unlock
    // with no lock held.
    EXPECT_EQ(buffer->Lock(0, length + 1, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Lock(length, 1, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);

    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device_, 256, 64, 0, 0, D3DFMT_X1R5G5B5, D3DPOOL_MANAGED, &texture), D3D_OK);
    resources_.push_back(texture);
    // 256 wide halves eight times to 1, which with the top level gives 9 levels.
    EXPECT_EQ(texture->GetLevelCount(), 9u);  // 0 levels asks for the full chain down to 1x1
    D3DLOCKED_RECT locked{};
    // Level 1 cannot be locked, although the chain has 9 levels.
    EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // X1R5G5B5 uses 2 bytes per pixel: 256 * 2 = 512.
    EXPECT_EQ(locked.Pitch, 512);
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);

    IDirect3DTexture8* unsupported = nullptr;
    // A failed creation leaves the out pointer null.
    EXPECT_TRUE(FAILED(device_->CreateTexture(16, 16, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &unsupported)));
    EXPECT_EQ(unsupported, nullptr);
}

TEST(ResourceLifetimeTest, ResourcesMayOutliveTheirDevice) {
    auto target = CreateOffscreenTarget(8, 8);
    ASSERT_TRUE(target);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(CreateWindowedDevice(d3d, target.get(), &device), D3D_OK);
    IDirect3DTexture8* texture = nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(80, 0, kTexturedFvf, D3DPOOL_MANAGED, &buffer), D3D_OK);
    // Bound while the device goes: the device drops its own references.
    device->SetTexture(0, texture);
    device->SetStreamSource(0, buffer, sizeof(TexturedVertex));
    // The device reaches 0 although the texture and buffer are still bound to it.
    EXPECT_EQ(device->Release(), 0u);
    D3DLOCKED_RECT locked{};
    // The texture still locks after its device is gone.
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);  // the device held a reference until it went
}

// A red square facing the camera, ready to draw: the texture and the buffer.
class RedSquareTest : public DeviceTest {
protected:
    // Each test starts from a cleared target, the camera at -2.5 and the square's buffer in use,
    // with the states not yet set.
    void SetUp() override {
        DeviceTest::SetUp();
        texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {kRed, kRed, kRed, kRed});
        buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
        Clear();
        SetCamera(-2.5f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    }

    static constexpr DWORD kRed = 0xFFFF0000;
    IDirect3DTexture8* texture = nullptr;
    IDirect3DVertexBuffer8* buffer = nullptr;
};

// The viewer sets about ten states for every polygon, most of them the same
// each time; only real changes reach GL.
TEST_F(RedSquareTest, RepeatedStatesSendNothingToGl) {
    // The first draw sets every state, so the identical sets in the loop below are all redundant.
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);

    const uint64_t before = d3d8_statistics::GlStateCallsSent();
    for (int polygon = 0; polygon < 5; ++polygon) {
        SetCamera(-2.5f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
        ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }
    // Five rounds of camera, buffer and polygon states send no GL state call.
    EXPECT_EQ(d3d8_statistics::GlStateCallsSent(), before);

    SetPolygonStates(D3DFILL_WIREFRAME, D3DCULL_CCW, texture);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(d3d8_statistics::GlStateCallsSent(), before + 1);  // the polygon mode alone
    Show();
    // Kept GL calls apply only to real changes, so nothing is lost from the picture by skipping
    // the repeats.
    EXPECT_EQ(Pixel({32, 32}), kRed);  // the earlier solid draws are still there
}

// Draws of one primitive type under unchanged states reach GL as one call;
// a change of state or of primitive type, or the scene's end, sends them.
TEST_F(RedSquareTest, DrawsUnderTheSameStatesGoToGlTogether) {
    const uint64_t before = d3d8_statistics::GlDrawCallsSent();
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    for (int polygon = 0; polygon < 4; ++polygon) {
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
        ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    }
    // Four triangle-strip draws under the same states are still held.
    EXPECT_EQ(d3d8_statistics::GlDrawCallsSent(), before) << "draws are held until something changes";
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // Switching to a triangle list sends the held strips as one call.
    EXPECT_EQ(d3d8_statistics::GlDrawCallsSent(), before + 1);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, texture);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // A cull mode change sends the held list draw.
    EXPECT_EQ(d3d8_statistics::GlDrawCallsSent(), before + 2);
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    // EndScene sends the last held draw.
    EXPECT_EQ(d3d8_statistics::GlDrawCallsSent(), before + 3);
}

}  // namespace
