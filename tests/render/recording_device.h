// A device that records the calls the rendering layer makes, for checking
// the order of states and the results without a GPU. Vertex buffers and
// textures it hands out are counted so tests can see that each is released.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8.h"

// Stands in for a Direct3D 8 device in tests: each clear, present, state, texture, transform and
// draw call the code under test makes is appended to calls as a RecordedCall of a name, up to
// three DWORD arguments and one pointer, so a test can compare the whole sequence or pick calls
// out with CallsNamed. Vertex buffers and textures it creates raise the device's liveBuffers or
// liveTextures count and lower it when their last reference is released, so a count above zero
// after teardown shows one kept. Public fields let a test choose the results of Present,
// SetStreamSource and BeginScene and make locks fail. DrawPrimitive measures each draw against the
// buffer and stride last given to SetStreamSource.
struct RecordedCall {
    std::string name;
    DWORD a = 0;
    DWORD b = 0;
    DWORD c = 0;
    const void* pointer = nullptr;
    bool operator==(const RecordedCall&) const = default;
};

// Starts with one reference, owned by whoever called CreateVertexBuffer; when Release brings it to
// zero the object lowers the counter it was given and deletes itself.
class RecordingVertexBuffer : public IDirect3DVertexBuffer8 {
public:
    RecordingVertexBuffer(UINT length, int* alive, bool failLock)
        : bytes(length), liveCount(alive), lockFails(failLock) {
        ++*liveCount;
    }
    UINT AddRef() override { return ++refs; }
    UINT Release() override {
        if (--refs == 0) {
            --*liveCount;
            delete this;
            return 0;
        }
        return refs;
    }
    // Offset and size are ignored: the caller always gets the start of the whole byte vector. With
    // lockFails set it returns E_FAIL and leaves *data as it was.
    HRESULT Lock(UINT, UINT, BYTE** data, DWORD) override {
        if (lockFails) return E_FAIL;
        *data = bytes.data();
        return D3D_OK;
    }
    HRESULT Unlock() override { return D3D_OK; }
    // Sized to the length passed to CreateVertexBuffer; DrawPrimitive compares the bytes a draw
    // would read against this size.
    std::vector<BYTE> bytes;

private:
    UINT refs = 1;
    int* liveCount;
    bool lockFails;
};

class RecordingTexture : public IDirect3DTexture8 {
public:
    RecordingTexture(UINT size, UINT rowPitch, int* alive, bool failLock)
        : bytes(size), pitch(rowPitch), liveCount(alive), lockFails(failLock) {
        // Unlike the vertex buffer, a null counter is accepted here, so a texture made outside the
        // device can go uncounted.
        if (liveCount) ++*liveCount;
    }
    UINT AddRef() override { return ++refs; }
    UINT Release() override {
        if (--refs == 0) {
            if (liveCount) --*liveCount;
            delete this;
            return 0;
        }
        return refs;
    }
    // The level and rectangle are ignored: the caller gets the one byte vector and the pitch fixed
    // at construction.
    HRESULT LockRect(UINT, D3DLOCKED_RECT* locked, const RECT*, DWORD) override {
        if (lockFails) return E_FAIL;
        locked->Pitch = static_cast<INT>(pitch);
        locked->pBits = bytes.data();
        return D3D_OK;
    }
    HRESULT UnlockRect(UINT) override { return D3D_OK; }
    UINT GetLevelCount() override { return 1; }
    std::vector<BYTE> bytes;

private:
    UINT refs = 1;
    UINT pitch;
    int* liveCount;
    bool lockFails;
};

class RecordingDevice : public IDirect3DDevice8 {
public:
    std::vector<RecordedCall> calls;
    D3DXMATRIX lastWorld{};
    std::vector<D3DXMATRIX> worlds;  // every world transform, in order
    HRESULT presentResult = D3D_OK;
    HRESULT streamSourceResult = D3D_OK;
    HRESULT beginSceneResult = D3D_OK;
    bool failVertexBufferLock = false;
    bool failTextureLock = false;
    int liveBuffers = 0;
    int liveTextures = 0;
    RecordingVertexBuffer* lastBuffer = nullptr;
    RecordingTexture* lastTexture = nullptr;
    // When a test sets this, the destructor writes true through it, showing that the device's last
    // reference was released.
    bool* destroyed = nullptr;
    // Draws that would read vertices outside the stream's buffer.
    int drawsOutsideBuffer = 0;

    ~RecordingDevice() override {
        if (destroyed) *destroyed = true;
    }
    UINT AddRef() override { return ++refs; }
    UINT Release() override {
        if (--refs == 0) {
            delete this;
            return 0;
        }
        return refs;
    }
    HRESULT Clear(DWORD, const D3DRECT*, DWORD flags, DWORD color, float, DWORD) override {
        // Only flags (as a) and color (as b) are recorded; the rectangles, depth and stencil are
        // dropped.
        calls.push_back({"Clear", flags, color});
        return D3D_OK;
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override {
        calls.push_back({"Present"});
        return presentResult;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override {
        calls.push_back({"Reset"});
        return D3D_OK;
    }
    HRESULT CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer8** out) override {
        calls.push_back({"CreateVertexBuffer", length, fvf, pool});
        // lastBuffer holds no reference: once the code under test releases the buffer to zero, it
        // must not be used.
        lastBuffer = new RecordingVertexBuffer(length, &liveBuffers, failVertexBufferLock);
        *out = lastBuffer;
        return D3D_OK;
    }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                          IDirect3DTexture8** out) override {
        calls.push_back({"CreateTexture", width, height, levels});
        // Four bytes a pixel for A8R8G8B8 and two for any other format: a 64 x 32 A8R8G8B8 texture
        // gets 8192 bytes and a pitch of 256, whatever levels were asked for.
        const UINT bpp = format == D3DFMT_A8R8G8B8 ? 4 : 2;
        lastTexture = new RecordingTexture(width * height * bpp, width * bpp, &liveTextures, failTextureLock);
        *out = lastTexture;
        return D3D_OK;
    }
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* data, UINT stride) override {
        calls.push_back({"SetStreamSource", stream, stride, 0, data});
        // The cast holds only for buffers made by CreateVertexBuffer. The stream is kept, without
        // a reference, even when streamSourceResult reports a failure.
        streamBuffer = static_cast<RecordingVertexBuffer*>(data);
        streamStride = stride;
        return streamSourceResult;
    }
    HRESULT SetVertexShader(DWORD fvf) override {
        calls.push_back({"SetVertexShader", fvf});
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DXMATRIX* matrix) override {
        // Only world matrices are kept, in lastWorld and worlds; the recorded call carries just
        // the state.
        calls.push_back({"SetTransform", state});
        if (state == D3DTS_WORLD) {
            lastWorld = *matrix;
            worlds.push_back(*matrix);
        }
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
        calls.push_back({"SetRenderState", state, value});
        return D3D_OK;
    }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override {
        calls.push_back({"SetTextureStageState", stage, type, value});
        return D3D_OK;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override {
        calls.push_back({"SetTexture", stage, 0, 0, texture});
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        calls.push_back({"BeginScene"});
        return beginSceneResult;
    }
    HRESULT EndScene() override {
        calls.push_back({"EndScene"});
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
        calls.push_back({"DrawPrimitive", type, start, count});
        // end is one past the last vertex read: a triangle list reads three vertices a triangle
        // and any other type count + 2. For start 4 and a list of 2 triangles, end is 10, so a
        // stride of 24 needs 240 bytes. The arithmetic is 64-bit so large counts cannot wrap.
        const uint64_t end = uint64_t{start} + (type == D3DPT_TRIANGLELIST ? uint64_t{count} * 3 : uint64_t{count} + 2);
        // No stream or a zero stride also counts as outside; the draw still returns D3D_OK, so
        // only the test sees it.
        if (streamBuffer == nullptr || streamStride == 0 || end * streamStride > streamBuffer->bytes.size()) {
            ++drawsOutsideBuffer;
        }
        return D3D_OK;
    }
    HRESULT KeepFrontBufferPixels(BOOL) override { return D3D_OK; }
    HRESULT GetFrontBufferPixels(UINT*, UINT*, std::vector<DWORD>*) override { return E_FAIL; }

    // Returns copies in recorded order; empty when no call has that name.
    std::vector<RecordedCall> CallsNamed(const std::string& name) const {
        std::vector<RecordedCall> found;
        for (const auto& call : calls)
            if (call.name == name) found.push_back(call);
        return found;
    }

private:
    UINT refs = 1;
    RecordingVertexBuffer* streamBuffer = nullptr;
    UINT streamStride = 0;
};
