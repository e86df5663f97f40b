/*
 * Implements Direct3D 8 interfaces in memory for fuzz runs, checking each call against the rules a
 * caller must keep. CreateCheckingDirect3D gives an IDirect3D8, whose CreateDevice gives a device,
 * which in turn creates vertex buffers and textures. Every object is reference counted and kept in
 * a shared live set while it exists, so calls naming a released object can be caught and leftover
 * objects counted. Locks hand out storage followed by guard bytes that are checked at unlock, and
 * DrawPrimitive checks scene state, stride and range against the bound buffer. Breaches go to
 * Fault, which prints and traps, while plain misuse returns D3DERR_INVALIDCALL.
 */
#include "checking_device.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/d3d8/ref_ptr.h"

namespace checking_d3d {
namespace {

// Bytes after every buffer handed out by a lock; they must be intact at
// the unlock, or the caller wrote past what it locked.
constexpr std::size_t kGuardBytes = 64;
// Each guard byte is set to this value before a lock returns, and any other value found at unlock
// counts as a write past the locked range.
constexpr std::uint8_t kGuardValue = 0xA5;
// Larger requests fail as out of video memory, as on a real card.
constexpr UINT kMaxVertexBufferBytes = 256u << 20;
// Textures wider or taller than this are refused as invalid calls, while oversize vertex buffers
// report out of video memory instead.
constexpr UINT kMaxTextureSide = 4096;

// Counters shared by every device in the process. GetStatistics reads them and ResetStatistics
// sets them back to zero.
Statistics statistics;
// Every object alive, so a call naming a released one is caught even
// without a memory checker.
std::unordered_set<const void*>& Live() {
    // A function static, so the set exists before the first object registers, whichever kind is
    // created first.
    static std::unordered_set<const void*> live;
    return live;
}

// Callers pass the usable size as `from`, so only the guard tail after it is overwritten.
void FillGuard(std::vector<BYTE>& bytes, std::size_t from) {
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), kGuardValue);
}

// True when every byte from `from` to the end still holds the guard value.
bool GuardIntact(const std::vector<BYTE>& bytes, std::size_t from) {
    return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                       [](BYTE b) { return b == kGuardValue; });
}

// Bytes per vertex for the only flags the checker knows: 12 for position, 4 for diffuse colour and
// 8 for one texture pair, so XYZ|DIFFUSE|TEX1 gives 24. Other flags add nothing, and a value with
// none of these gives 0, which callers treat as invalid.
UINT VertexSize(DWORD fvf) {
    UINT size = 0;
    if (fvf & D3DFVF_XYZ) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_TEX1) size += 8;
    return size;
}

// Reference counting shared by every checking object. It starts with one reference for the
// creator, joins the live set on construction and leaves it in the destructor, which runs when
// Release brings the count to zero.
template <class Interface>
class Counted : public Interface {
public:
    Counted() { Live().insert(this); }
    UINT AddRef() override { return ++refs; }
    UINT Release() override {
        if (refs == 0) Fault("Release of an object already released");
        if (--refs > 0) return refs;
        // The creator's reference counts as one, so an object made and released once is deleted
        // here and leaves the live set.
        delete this;
        return 0;
    }

protected:
    // Protected, so objects outside this template are destroyed only through Release and never by
    // a direct delete.
    ~Counted() override { Live().erase(this); }

private:
    UINT refs = 1;
};

bool IsLive(const void* object) {
    return Live().count(object) != 0;
}

// Vertex buffer whose storage is its length plus guard bytes. Only one lock may be open at a time,
// and the guard written at Lock is checked at Unlock.
class CheckingVertexBuffer final : public Counted<IDirect3DVertexBuffer8> {
public:
    CheckingVertexBuffer(UINT bufferLength, DWORD vertexFvf)
        : length(bufferLength), fvf(vertexFvf), bytes(bufferLength + kGuardBytes) {}

    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD) override {
        if (data == nullptr || locked) return D3DERR_INVALIDCALL;
        // A size of 0 locks from the offset to the end: with length 100 and offset 40, size
        // becomes 60. An offset past the end gives 0 here and faults just below.
        if (size == 0) size = length - std::min(offset, length);
        // Comparing against length - offset keeps offset + size from overflowing. With length 100
        // and offset 90, a size of 20 faults.
        if (offset > length || size > length - offset) Fault("vertex buffer lock outside the buffer", offset, size);
        // The guard is refilled at every lock, so the check at unlock covers only writes made
        // during that lock.
        FillGuard(bytes, length);
        locked = true;
        *data = bytes.data() + offset;
        return D3D_OK;
    }
    HRESULT Unlock() override {
        if (!locked) return D3DERR_INVALIDCALL;
        locked = false;
        if (!GuardIntact(bytes, length)) Fault("write past the end of a vertex buffer", length);
        return D3D_OK;
    }

    // Public so the device can check the size, format and lock state at draw time.
    const UINT length;
    const DWORD fvf;
    bool locked = false;

private:
    std::vector<BYTE> bytes;
};

// Texture with one byte array per mip level. Each level's sides halve down to 1, so a 64x16
// texture is 8x2 at level 3. Only one level may be locked at a time, and only as a whole, since
// rect must be null.
class CheckingTexture final : public Counted<IDirect3DTexture8> {
public:
    CheckingTexture(UINT w, UINT h, UINT mipLevels, UINT pixelBytes)
        : width(w), height(h), bytesPerPixel(pixelBytes), levels(mipLevels), levelBytes(mipLevels) {}

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD) override {
        if (lockedRect == nullptr || rect != nullptr || level >= levels || lockedLevel >= 0) return D3DERR_INVALIDCALL;
        const UINT w = std::max(1u, width >> level);
        const UINT h = std::max(1u, height >> level);
        const std::size_t size = std::size_t{w} * h * bytesPerPixel;
        std::vector<BYTE>& storage = levelBytes[level];
        // Resize keeps the level's earlier contents, and the guard tail past `size` is refilled on
        // every lock.
        storage.resize(size + kGuardBytes);
        FillGuard(storage, size);
        lockedLevel = static_cast<int>(level);
        // Rows are packed with no padding: the pitch is the level width times the pixel size, for
        // example 8 x 4 = 32 bytes.
        lockedRect->Pitch = static_cast<INT>(w * bytesPerPixel);
        lockedRect->pBits = storage.data();
        return D3D_OK;
    }
    HRESULT UnlockRect(UINT level) override {
        // Unlocking a level other than the locked one, or when none is locked, is refused before
        // any guard check.
        if (lockedLevel != static_cast<int>(level)) return D3DERR_INVALIDCALL;
        lockedLevel = -1;
        const std::vector<BYTE>& storage = levelBytes[level];
        if (!GuardIntact(storage, storage.size() - kGuardBytes))
            Fault("write past the end of a texture level", level, storage.size() - kGuardBytes);
        return D3D_OK;
    }
    UINT GetLevelCount() override { return levels; }

private:
    const UINT width;
    const UINT height;
    const UINT bytesPerPixel;
    const UINT levels;
    int lockedLevel = -1;
    // Indexed by mip level. An entry stays empty until that level is first locked.
    std::vector<std::vector<BYTE>> levelBytes;
};

// Keeps only the state the draw check needs: the bound stream and stride, the vertex format set as
// the shader, the bound texture and whether a scene is open.
class CheckingDevice final : public Counted<IDirect3DDevice8> {
public:
    HRESULT Clear(DWORD, const D3DRECT*, DWORD, DWORD, float, DWORD) override { return D3D_OK; }
    HRESULT Present(const RECT*, const RECT*, HWND, const RGNDATA*) override {
        // Presenting while a scene is still open is refused.
        return inScene ? D3DERR_INVALIDCALL : D3D_OK;
    }
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override {
        return parameters == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
    }

    HRESULT CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL, IDirect3DVertexBuffer8** out) override {
        if (out == nullptr) return D3DERR_INVALIDCALL;
        *out = nullptr;
        const UINT vertexSize = VertexSize(fvf);
        // A buffer must hold at least one vertex of a known format, so a length of 20 with a
        // 24-byte vertex is refused.
        if (length == 0 || vertexSize == 0 || length < vertexSize) return D3DERR_INVALIDCALL;
        if (length > kMaxVertexBufferBytes) return D3DERR_OUTOFVIDEOMEMORY;
        *out = new CheckingVertexBuffer(length, fvf);
        ++statistics.vertexBuffers;
        return D3D_OK;
    }

    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                          IDirect3DTexture8** out) override {
        if (out == nullptr) return D3DERR_INVALIDCALL;
        *out = nullptr;
        UINT bytesPerPixel = 0;
        if (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) bytesPerPixel = 4;
        if (format == D3DFMT_X1R5G5B5 || format == D3DFMT_R5G6B5) bytesPerPixel = 2;
        if (bytesPerPixel == 0 || width == 0 || height == 0) return D3DERR_INVALIDCALL;
        if (width > kMaxTextureSide || height > kMaxTextureSide) return D3DERR_INVALIDCALL;
        // A full mip chain has one level more than the halvings of the longer side down to 1, so
        // 256x64 gives 9. A request of 0 means the full chain, and larger requests are cut down to
        // it.
        UINT fullChain = 1;
        for (UINT side = std::max(width, height); side > 1; side >>= 1) ++fullChain;
        *out = new CheckingTexture(width, height, levels == 0 ? fullChain : std::min(levels, fullChain), bytesPerPixel);
        ++statistics.textures;
        return D3D_OK;
    }

    HRESULT SetStreamSource(UINT streamNumber, IDirect3DVertexBuffer8* data, UINT newStride) override {
        if (streamNumber != 0) return D3DERR_INVALIDCALL;
        // The live check comes before the pointer is stored, so a released buffer is caught at
        // binding rather than at draw time.
        if (data != nullptr && !IsLive(data)) Fault("SetStreamSource with a released vertex buffer");
        // The cast relies on every vertex buffer given to this device coming from
        // CreateVertexBuffer above. The new binding replaces the previous one.
        stream = RefPtr<CheckingVertexBuffer>(static_cast<CheckingVertexBuffer*>(data));
        stride = newStride;
        return D3D_OK;
    }
    HRESULT SetVertexShader(DWORD handle) override {
        // Only formats VertexSize recognises are accepted, so DrawPrimitive can compare the stride
        // with the shader's vertex size.
        if (VertexSize(handle) == 0) return D3DERR_INVALIDCALL;
        shaderFvf = handle;
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE, const D3DXMATRIX* matrix) override {
        return matrix == nullptr ? D3DERR_INVALIDCALL : D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE, DWORD) override { return D3D_OK; }
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE, DWORD) override {
        // Stages 0 to 7 are accepted here, while SetTexture takes stage 0 only.
        return stage < 8 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* newTexture) override {
        if (stage != 0) return D3DERR_INVALIDCALL;
        if (newTexture != nullptr && !IsLive(newTexture)) Fault("SetTexture with a released texture");
        texture = RefPtr<IDirect3DTexture8>(newTexture);
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        if (inScene) return D3DERR_INVALIDCALL;
        inScene = true;
        return D3D_OK;
    }
    HRESULT EndScene() override {
        if (!inScene) return D3DERR_INVALIDCALL;
        inScene = false;
        return D3D_OK;
    }

    // A list reads 3 vertices per triangle and a strip reads 2 more than its triangle count, so 10
    // triangles read 30 or 12 vertices. The read must end within the buffer: starting at vertex 5,
    // 12 vertices at stride 24 end at byte 408.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override {
        if (!inScene || primitiveCount == 0) return D3DERR_INVALIDCALL;
        std::size_t vertices = 0;
        if (type == D3DPT_TRIANGLELIST) {
            vertices = std::size_t{primitiveCount} * 3;
        } else if (type == D3DPT_TRIANGLESTRIP) {
            vertices = std::size_t{primitiveCount} + 2;
        } else {
            return D3DERR_INVALIDCALL;
        }
        if (!stream) Fault("DrawPrimitive without a vertex buffer");
        if (stream->locked) Fault("DrawPrimitive from a locked vertex buffer");
        if (stride != VertexSize(shaderFvf) || stride != VertexSize(stream->fvf))
            Fault("DrawPrimitive with a stride that is not the vertex size", stride, VertexSize(shaderFvf));
        const std::size_t end = (std::size_t{startVertex} + vertices) * stride;
        if (end > stream->length) Fault("DrawPrimitive reads past the vertex buffer", end, stream->length);
        ++statistics.draws;
        statistics.verticesDrawn += vertices;
        return D3D_OK;
    }

    HRESULT KeepFrontBufferPixels(BOOL) override { return D3D_OK; }
    // Always reports an empty 0x0 picture, because nothing is rendered.
    HRESULT GetFrontBufferPixels(UINT* width, UINT* height, std::vector<DWORD>* pixels) override {
        if (width == nullptr || height == nullptr || pixels == nullptr) return D3DERR_INVALIDCALL;
        *width = 0;
        *height = 0;
        pixels->clear();
        return D3D_OK;
    }

private:
    RefPtr<CheckingVertexBuffer> stream;  // a reference, as a real device holds
    UINT stride = 0;
    DWORD shaderFvf = 0;
    RefPtr<IDirect3DTexture8> texture;
    bool inScene = false;
};

// Answers for the default adapter only, with a fixed 640x480 mode. The settings decide whether
// A8R8G8B8 textures and devices are refused.
class CheckingDirect3D final : public Counted<IDirect3D8> {
public:
    explicit CheckingDirect3D(const Direct3DSettings& direct3dSettings) : settings(direct3dSettings) {}

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        if (adapter != D3DADAPTER_DEFAULT || mode == nullptr) return D3DERR_INVALIDCALL;
        *mode = D3DDISPLAYMODE{640, 480, 60, D3DFMT_X8R8G8B8};
        return D3D_OK;
    }
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE type,
                              D3DFORMAT format) override {
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        if (type != D3DRTYPE_TEXTURE) return D3DERR_NOTAVAILABLE;
        if (format == D3DFMT_A8R8G8B8) return settings.refuseA8R8G8B8 ? D3DERR_NOTAVAILABLE : D3D_OK;
        // Besides A8R8G8B8, only X1R5G5B5 is reported as available, though CreateTexture also
        // accepts X8R8G8B8 and R5G6B5.
        return format == D3DFMT_X1R5G5B5 ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice8** out) override {
        if (out == nullptr) return D3DERR_INVALIDCALL;
        *out = nullptr;
        if (adapter != D3DADAPTER_DEFAULT || parameters == nullptr) return D3DERR_INVALIDCALL;
        if (settings.refuseDevices) return D3DERR_NOTAVAILABLE;
        *out = new CheckingDevice();
        return D3D_OK;
    }

private:
    const Direct3DSettings settings;
};

}  // namespace

// Counts objects not yet released. Zero after a run means every reference taken was given back.
std::size_t LiveObjects() {
    return Live().size();
}

const Statistics& GetStatistics() {
    return statistics;
}
// Resetting the counters does not affect objects still alive.
void ResetStatistics() {
    statistics = Statistics{};
}

// Prints the message with two numbers for context and flushes, so the line is out before the trap
// stops the process. Calls passing fewer numbers rely on the declared defaults.
void Fault(const char* what, std::size_t a, std::size_t b) {
    std::fprintf(stderr, "checking device: %s (%zu, %zu)\n", what, a, b);
    std::fflush(stderr);
    __builtin_trap();
}

// Returns null when the SDK version differs from D3D_SDK_VERSION or the settings mark Direct3D
// unavailable. Otherwise the new object carries one reference, owned by the caller.
IDirect3D8* CreateCheckingDirect3D(UINT sdkVersion, const Direct3DSettings& settings) {
    if (sdkVersion != D3D_SDK_VERSION || settings.unavailable) return nullptr;
    return new CheckingDirect3D(settings);
}

}  // namespace checking_d3d
