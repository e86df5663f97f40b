// What the device draws, read back from an offscreen target.
#include "device_fixture.h"

namespace {

TEST_F(DeviceTest, ClearFillsThePictureWithTheColour) {
    Clear(kWhite);
    Show();
    for (DWORD pixel : picture_) ASSERT_EQ(pixel, kWhite);
    Clear(0xFF102030u);
    Show();
    EXPECT_EQ(Pixel(kTopLeft), 0xFF102030u);
    EXPECT_EQ(Pixel({0, 0}), 0xFF102030u);
    EXPECT_EQ(Pixel({kSize - 1, kSize - 1}), 0xFF102030u);
}

struct SquareCase {
    const char* name;
    float eyeZ;  // -2.5 sees the square's front, +2.5 its back
    DWORD cull;
    bool drawn;
};
void PrintTo(const SquareCase& c, std::ostream* out) {
    *out << c.name;
}

class SquareCullTest : public DeviceTest, public ::testing::WithParamInterface<SquareCase> {};

// The front of the square is clockwise on screen and shows its texture
// upright; from behind it is counter-clockwise and mirrored.
TEST_P(SquareCullTest, ShowsTheTextureUprightOrCullsTheSquare) {
    const SquareCase& square = GetParam();
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, yellow = 0xFFFFFF00;
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {red, green, blue, yellow});
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    Clear();
    SetCamera(square.eyeZ);
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, square.cull, texture);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    Show();
    if (!square.drawn) {
        for (ScreenPoint point : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) EXPECT_EQ(Pixel(point), kWhite);
        return;
    }
    const bool fromBehind = square.eyeZ > 0;
    EXPECT_EQ(Pixel(kTopLeft), fromBehind ? green : red);
    EXPECT_EQ(Pixel(kTopRight), fromBehind ? red : green);
    EXPECT_EQ(Pixel(kBottomLeft), fromBehind ? yellow : blue);
    EXPECT_EQ(Pixel(kBottomRight), fromBehind ? blue : yellow);
    EXPECT_EQ(Pixel({2, 2}), kWhite);  // outside the square
}

INSTANTIATE_TEST_SUITE_P(Culling, SquareCullTest,
                         ::testing::Values(SquareCase{"FrontNone", -2.5f, D3DCULL_NONE, true},
                                           SquareCase{"FrontCw", -2.5f, D3DCULL_CW, false},
                                           SquareCase{"FrontCcw", -2.5f, D3DCULL_CCW, true},
                                           SquareCase{"BackNone", 2.5f, D3DCULL_NONE, true},
                                           SquareCase{"BackCw", 2.5f, D3DCULL_CW, true},
                                           SquareCase{"BackCcw", 2.5f, D3DCULL_CCW, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct FormatCase {
    const char* name;
    D3DFORMAT format;
    DWORD texels[4];    // as they lie in memory
    DWORD expected[4];  // what the picture shows
    int tolerance;      // per channel, for 5-bit values widened to 8
};
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class TextureFormatTest : public DeviceTest, public ::testing::WithParamInterface<FormatCase> {};

bool Near(DWORD actual, DWORD expected, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance) return false;
    }
    return true;
}

TEST_P(TextureFormatTest, UploadsPixelsUnchanged) {
    const FormatCase& format = GetParam();
    IDirect3DTexture8* texture = MakeQuarterTexture(format.format, format.texels);
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    Show();
    const ScreenPoint points[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    for (int i = 0; i < 4; ++i)
        EXPECT_PRED3(Near, Pixel(points[i]), format.expected[i], format.tolerance)
            << "quarter " << i << std::hex << " shows 0x" << Pixel(points[i]);
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureFormatTest,
                         ::testing::Values(
                             // Bytes B, G, R, A; the alpha does not reach the picture.
                             FormatCase{"A8R8G8B8",
                                        D3DFMT_A8R8G8B8,
                                        {0x80102030, 0x00405060, 0xFF708090, 0x01A0B0C0},
                                        {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0},
                                        0},
                             // 0x7C00 red, 0x83E0 green with the top bit set, 0x001F blue,
                             // 0x4210 mid grey (16 of 31 in each channel).
                             FormatCase{"X1R5G5B5",
                                        D3DFMT_X1R5G5B5,
                                        {0x7C00, 0x83E0, 0x001F, 0x4210},
                                        {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848484},
                                        2}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DeviceTest, FillModeDrawsEdgesOnlyInWireframe) {
    // No texture: a textured-format square is drawn black.
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    const ScreenPoint insideOffDiagonal{20, 20};
    for (DWORD fill : {D3DFILL_SOLID, D3DFILL_WIREFRAME}) {
        Clear();
        SetCamera(-2.5f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
        SetPolygonStates(fill, D3DCULL_CCW, nullptr);
        ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        Show();
        if (fill == D3DFILL_SOLID) {
            EXPECT_EQ(Pixel(insideOffDiagonal), kBlack);
            continue;
        }
        EXPECT_EQ(Pixel(insideOffDiagonal), kWhite);
        int blackOnLeftEdge = 0;  // the left edge lies near column 6
        for (int x = 4; x <= 9; ++x) blackOnLeftEdge += Pixel({x, 30}) == kBlack;
        EXPECT_GE(blackOnLeftEdge, 1);
        int blackOnDiagonal = 0;  // the strip's inner diagonal crosses the middle
        for (int x = 31; x <= 33; ++x) blackOnDiagonal += Pixel({x, 32}) == kBlack;
        EXPECT_GE(blackOnDiagonal, 1);
    }
}

// Linear filtering blends neighbouring texels where the texture is
// magnified; point filtering shows one texel or the other.
TEST_F(DeviceTest, MagnifiedTexelsBlendUnderLinearFilteringOnly) {
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {kBlack, kWhite, kBlack, kWhite});
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    for (DWORD filter : {D3DTEXF_LINEAR, D3DTEXF_POINT}) {
        SCOPED_TRACE(filter == D3DTEXF_LINEAR ? "linear" : "point");
        Clear();
        SetCamera(-2.5f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
        device_->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
        device_->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
        ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        Show();
        // The black and white halves meet at the middle column.
        int blended = 0;
        for (int x = 28; x <= 36; ++x) {
            const DWORD red = (Pixel({x, 32}) >> 16) & 0xFF;
            blended += red > 0x20 && red < 0xE0;
        }
        if (filter == D3DTEXF_LINEAR) {
            EXPECT_GE(blended, 1);
        } else {
            EXPECT_EQ(blended, 0);
        }
    }
}

// Only the full-size level is sampled, however small the texture is drawn:
// the smaller levels of the chain are never filled.
TEST_F(DeviceTest, MinifiedTextureIsSampledFromItsFullSizeLevel) {
    const DWORD red = 0xFFFF0000;
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {red, red, red, red});
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    Clear();
    SetCamera(-40.0f, 1.0f, 100.0f);  // the 16 texels cover about 3 pixels
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
    device_->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    Show();
    EXPECT_EQ(Pixel({32, 32}), red);
}

// With lighting off a polygon shows its vertex colour; lit without any
// light it is black. The viewer always draws with lighting off.
TEST_F(DeviceTest, LightingOffShowsTheVertexColour) {
    const std::vector<ColoredVertex> triangle = {
        {-2, 2, 0, 0xFFFF0000}, {2, 2, 0, 0xFFFF0000}, {-2, -2, 0, 0xFFFF0000}};
    IDirect3DVertexBuffer8* buffer = MakeBuffer(triangle, kColoredFvf);
    for (const auto& [lighting, shown] : {std::pair{DWORD{FALSE}, 0xFFFF0000u}, std::pair{DWORD{TRUE}, kBlack}}) {
        SCOPED_TRACE(lighting ? "lit" : "unlit");
        Clear();
        SetCamera(-2.5f);
        UseBuffer<ColoredVertex>(buffer, kColoredFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
        device_->SetRenderState(D3DRS_LIGHTING, lighting);
        ASSERT_EQ(Draw(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        Show();
        EXPECT_EQ(Pixel({12, 12}), shown);
    }
}

struct StartVertexCase {
    const char* name;
    D3DPRIMITIVETYPE type;
    UINT start;
    UINT count;
    DWORD left, right;  // colour shown in each half of the picture
};
void PrintTo(const StartVertexCase& c, std::ostream* out) {
    *out << c.name;
}

class StartVertexTest : public DeviceTest, public ::testing::WithParamInterface<StartVertexCase> {};

// The buffer holds a red strip over the left half, then a green strip over
// the right half, then a blue triangle list covering the right half.
TEST_P(StartVertexTest, DrawsFromTheGivenVertex) {
    const StartVertexCase& draw = GetParam();
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    const std::vector<ColoredVertex> vertices = {
        {-2, 2, 0, red},     {-0.2f, 2, 0, red},   {-2, -2, 0, red},  {-0.2f, -2, 0, red}, {0.2f, 2, 0, green},
        {2, 2, 0, green},    {0.2f, -2, 0, green}, {2, -2, 0, green}, {0.2f, 2, 0, blue},  {2, 2, 0, blue},
        {0.2f, -2, 0, blue}, {2, 2, 0, blue},      {2, -2, 0, blue},  {0.2f, -2, 0, blue},
    };
    IDirect3DVertexBuffer8* buffer = MakeBuffer(vertices, kColoredFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<ColoredVertex>(buffer, kColoredFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
    ASSERT_EQ(Draw(draw.type, draw.start, draw.count), D3D_OK);
    Show();
    EXPECT_EQ(Pixel(kTopLeft), draw.left);
    EXPECT_EQ(Pixel(kBottomLeft), draw.left);
    EXPECT_EQ(Pixel(kTopRight), draw.right);
    EXPECT_EQ(Pixel(kBottomRight), draw.right);
}

INSTANTIATE_TEST_SUITE_P(Primitives, StartVertexTest,
                         ::testing::Values(StartVertexCase{"StripAt0", D3DPT_TRIANGLESTRIP, 0, 2, 0xFFFF0000, kWhite},
                                           StartVertexCase{"StripAt4", D3DPT_TRIANGLESTRIP, 4, 2, kWhite, 0xFF00FF00},
                                           StartVertexCase{"ListAt8", D3DPT_TRIANGLELIST, 8, 2, kWhite, 0xFF0000FF}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DeviceTest, DrawBeyondTheBufferIsRefused) {
    IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(), kTexturedFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
    EXPECT_EQ(Draw(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(Draw(D3DPT_TRIANGLELIST, 2, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);  // outside a scene
    Show();
    EXPECT_EQ(Pixel({32, 32}), kWhite);
}

TEST_F(DeviceTest, FlatShadingTakesTheFirstVertexColour) {
    const std::vector<ColoredVertex> triangle = {
        {-2, 2, 0, 0xFFFF0000}, {2, 2, 0, 0xFF00FF00}, {-2, -2, 0, 0xFF0000FF}};
    IDirect3DVertexBuffer8* buffer = MakeBuffer(triangle, kColoredFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<ColoredVertex>(buffer, kColoredFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
    ASSERT_EQ(Draw(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    Show();
    EXPECT_EQ(Pixel({12, 12}), 0xFFFF0000u);
    EXPECT_EQ(Pixel({30, 12}), 0xFFFF0000u);
    EXPECT_EQ(Pixel({12, 30}), 0xFFFF0000u);
}

// Red square at z = -1 (nearer the camera at -2.5), green at z = +1.
TEST_F(DeviceTest, NearerSquareWinsWhateverTheDrawOrder) {
    std::vector<ColoredVertex> vertices;
    for (auto [z, color] : {std::pair{-1.0f, 0xFFFF0000u}, std::pair{1.0f, 0xFF00FF00u}})
        for (const TexturedVertex& corner : SquareStrip(z)) vertices.push_back({corner.x, corner.y, z, color});
    IDirect3DVertexBuffer8* buffer = MakeBuffer(vertices, kColoredFvf);
    for (bool nearFirst : {true, false}) {
        Clear();
        SetCamera(-2.5f);
        UseBuffer<ColoredVertex>(buffer, kColoredFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
        ASSERT_EQ(device_->BeginScene(), D3D_OK);
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, nearFirst ? 0 : 4, 2);
        device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, nearFirst ? 4 : 0, 2);
        ASSERT_EQ(device_->EndScene(), D3D_OK);
        Show();
        EXPECT_EQ(Pixel({32, 32}), 0xFFFF0000u) << (nearFirst ? "near first" : "far first");
    }
}

// Depth runs 0..1 from the near plane to the far plane: a square between
// the eye and the near plane is clipped, one just inside the far plane is
// drawn, and one beyond it is clipped.
// Draws held back to be sent together still see the texture and vertices
// as they were when each was made, though both change in the same scene.
TEST_F(DeviceTest, HeldDrawsSeeTheContentsOfTheirMoment) {
    const DWORD red = 0xFFFF0000, green = 0xFF00FF00;
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {red, red, red, red});
    // The left half of the square, then the right half.
    IDirect3DVertexBuffer8* buffer = MakeBuffer(std::vector<TexturedVertex>{{-2, 2, 0, 0, 0},
                                                                            {0, 2, 0, 1, 0},
                                                                            {-2, -2, 0, 0, 1},
                                                                            {0, -2, 0, 1, 1},
                                                                            {0, 2, 0, 0, 0},
                                                                            {2, 2, 0, 1, 0},
                                                                            {0, -2, 0, 0, 1},
                                                                            {2, -2, 0, 1, 1}},
                                                kTexturedFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);  // left, red

    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    auto* pixels = static_cast<DWORD*>(locked.pBits);
    for (int i = 0; i < 16 * 16; ++i) pixels[i] = green;  // bytes B, G, R, A of 0xFF00FF00
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);  // right, green

    // Move the left half down to the bottom quarters and draw it again.
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    auto* vertices = reinterpret_cast<TexturedVertex*>(data);
    for (int i = 0; i < 4; ++i) vertices[i].y -= 2;
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    Show();
    EXPECT_EQ(Pixel(kTopLeft), red);
    EXPECT_EQ(Pixel(kTopRight), green);
    EXPECT_EQ(Pixel(kBottomLeft), green);  // the moved half, drawn after the texture changed
    EXPECT_EQ(Pixel(kBottomRight), green);
}

// A draw held back from a vertex buffer is drawn with the vertices it was
// given, though the buffer is rewritten before the draw goes to GL with
// the next one from the same buffer under the same states.
TEST_F(DeviceTest, HeldDrawsKeepTheVerticesOfTheirMoment) {
    const DWORD red = 0xFFFF0000;
    IDirect3DTexture8* texture = MakeQuarterTexture(D3DFMT_A8R8G8B8, {red, red, red, red});
    // The left half of the square.
    IDirect3DVertexBuffer8* buffer =
        MakeBuffer(std::vector<TexturedVertex>{{-2, 2, 0, 0, 0}, {0, 2, 0, 1, 0}, {-2, -2, 0, 0, 1}, {0, -2, 0, 1, 1}},
                   kTexturedFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_CCW, texture);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);  // left

    // Move the half to the right and draw it again.
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    auto* vertices = reinterpret_cast<TexturedVertex*>(data);
    for (int i = 0; i < 4; ++i) vertices[i].x += 2;
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);  // right
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    Show();
    EXPECT_EQ(Pixel(kTopLeft), red) << "the first draw lost its vertices";
    EXPECT_EQ(Pixel(kBottomLeft), red);
    EXPECT_EQ(Pixel(kTopRight), red);
    EXPECT_EQ(Pixel(kBottomRight), red);
}

// A device sends the draws of a scene to its own context even when
// another device drew and presented inside that scene.
TEST_F(DeviceTest, DrawsOfASceneReachItsDeviceWhenAnotherDeviceDrawsMeanwhile) {
    auto otherTarget = CreateOffscreenTarget(kSize, kSize);
    ASSERT_TRUE(otherTarget);
    IDirect3DDevice8* other = nullptr;
    ASSERT_EQ(CreateWindowedDevice(d3d_, otherTarget.get(), &other), D3D_OK);
    ASSERT_EQ(other->KeepFrontBufferPixels(TRUE), D3D_OK);

    const DWORD red = 0xFFFF0000, green = 0xFF00FF00;
    // A red left half and a green right half of the square.
    IDirect3DVertexBuffer8* buffer = MakeBuffer(std::vector<ColoredVertex>{{-2, 2, 0, red},
                                                                           {0, 2, 0, red},
                                                                           {-2, -2, 0, red},
                                                                           {0, -2, 0, red},
                                                                           {0, 2, 0, green},
                                                                           {2, 2, 0, green},
                                                                           {0, -2, 0, green},
                                                                           {2, -2, 0, green}},
                                                kColoredFvf);
    Clear();
    SetCamera(-2.5f);
    UseBuffer<ColoredVertex>(buffer, kColoredFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    // A change of state sends the left half before the right half is held.
    device_->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    ASSERT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);

    ASSERT_EQ(other->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0), D3D_OK);
    ASSERT_EQ(other->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    ASSERT_EQ(device_->EndScene(), D3D_OK);  // sends the right half
    Show();
    EXPECT_EQ(Pixel(kTopLeft), red);
    EXPECT_EQ(Pixel(kTopRight), green);

    UINT width = 0, height = 0;
    std::vector<DWORD> otherPicture;
    ASSERT_EQ(other->GetFrontBufferPixels(&width, &height, &otherPicture), D3D_OK);
    ASSERT_EQ(otherPicture.size(), picture_.size());
    EXPECT_EQ(otherPicture[kTopRight.y * kSize + kTopRight.x], kBlack);
    other->Release();
}

// The depth buffer holds 16 bits: two squares nearer to each other than
// one step of it are equally deep, and with the depth test passing on
// equal the one drawn later shows. A 24-bit buffer would keep them apart
// and show the nearer one.
TEST_F(DeviceTest, DepthBufferHoldsSixteenBits) {
    const double zNear = 1, zFar = 100;
    const float eyeZ = -40;
    // The distance from the eye whose depth is `steps` 16-bit steps.
    const auto distance = [&](double steps) {
        return static_cast<float>(zNear / (1.0 - steps / 65535.0 * (zFar - zNear) / zFar));
    };
    std::vector<ColoredVertex> vertices;
    for (auto [steps, color] : {std::pair{64000.2, 0xFFFF0000u}, std::pair{64000.3, 0xFF00FF00u}}) {
        const float z = distance(steps) + eyeZ;
        for (const TexturedVertex& corner : SquareStrip()) vertices.push_back({corner.x * 20, corner.y * 20, z, color});
    }
    IDirect3DVertexBuffer8* buffer = MakeBuffer(vertices, kColoredFvf);
    Clear();
    SetCamera(eyeZ, static_cast<float>(zNear), static_cast<float>(zFar));
    UseBuffer<ColoredVertex>(buffer, kColoredFvf);
    SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);  // the nearer, red
    device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2);  // the farther, green
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    Show();
    EXPECT_EQ(Pixel({32, 32}), 0xFF00FF00u);
}

TEST_F(DeviceTest, ClipsAtTheNearAndFarPlanes) {
    struct Plane {
        float squareZ;  // the eye is at -2.5; near plane at distance 1, far at 10
        bool drawn;
    };
    for (const Plane plane : {Plane{-1.7f, false}, Plane{-1.3f, true}, Plane{7.3f, true}, Plane{7.7f, false}}) {
        IDirect3DVertexBuffer8* buffer = MakeBuffer(SquareStrip(plane.squareZ), kTexturedFvf);
        Clear();
        SetCamera(-2.5f, 1.0f, 10.0f);
        UseBuffer<TexturedVertex>(buffer, kTexturedFvf);
        SetPolygonStates(D3DFILL_SOLID, D3DCULL_NONE, nullptr);
        ASSERT_EQ(Draw(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        Show();
        EXPECT_EQ(Pixel({32, 32}), plane.drawn ? kBlack : kWhite) << "square at z " << plane.squareZ;
    }
}

}  // namespace
