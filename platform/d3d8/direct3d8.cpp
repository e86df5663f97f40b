// The entry object: creates devices and answers format questions from
// what GL was found to support.
#include "direct3d_settings.h"
#include "gl_capabilities.h"
#include "gl_device.h"
#include "ref_counted.h"

namespace {

// Only these three formats count as an adapter format, and CheckDeviceFormat answers any other
// with D3DERR_INVALIDCALL.
bool IsDisplayFormat(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

class Direct3D8 : public RefCounted<IDirect3D8> {
public:
    explicit Direct3D8(const Direct3DSettings& settings) : settings_(settings) {}

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        // The default adapter is the only one, so any other index, or a null mode, is an invalid
        // call.
        if (adapter != D3DADAPTER_DEFAULT || mode == nullptr) return D3DERR_INVALIDCALL;
        // The desktop is not asked: a 32-bit mode is what every target draws in.
        *mode = D3DDISPLAYMODE{1024, 768, 60, D3DFMT_X8R8G8B8};
        return D3D_OK;
    }

    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override {
        if (adapter != D3DADAPTER_DEFAULT || !IsDisplayFormat(adapterFormat)) return D3DERR_INVALIDCALL;
        // Only plain textures with no usage flags can be available; every other resource type or
        // usage is refused.
        if (resourceType != D3DRTYPE_TEXTURE || usage != 0) return D3DERR_NOTAVAILABLE;
        const GlCapabilities& gl = FoundGlCapabilities();
        // Until some context has supplied the formats, either the EGL probe or the first device's
        // own context, every texture format is reported unavailable rather than guessed.
        if (!gl.formatsKnown) return D3DERR_NOTAVAILABLE;
        switch (checkFormat) {
            case D3DFMT_A8R8G8B8:
                // A8R8G8B8 needs BGRA uploads, and the settings can still refuse it so that the
                // caller falls back to 16-bit textures; X1R5G5B5 needs both BGRA and the packed
                // 1-5-5-5 type.
                return gl.bgraTextures && !settings_.refuseA8R8G8B8 ? D3D_OK : D3DERR_NOTAVAILABLE;
            case D3DFMT_X1R5G5B5:
                return gl.bgraTextures && gl.packed1555 ? D3D_OK : D3DERR_NOTAVAILABLE;
            default:
                return D3DERR_NOTAVAILABLE;
        }
    }

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD,
                         D3DPRESENT_PARAMETERS* presentationParameters,
                         IDirect3DDevice8** returnedDeviceInterface) override {
        // The out pointer is cleared before any check, so a failing call never leaves an earlier
        // value there.
        if (returnedDeviceInterface) *returnedDeviceInterface = nullptr;
        if (adapter != D3DADAPTER_DEFAULT) return D3DERR_INVALIDCALL;
        if (settings_.refuseDevices) return D3DERR_NOTAVAILABLE;
        // The device window wins over the focus window when the parameters give one; null
        // parameters still reach GlDevice::Create, which refuses them.
        HWND target = presentationParameters && presentationParameters->hDeviceWindow
                          ? presentationParameters->hDeviceWindow
                          : focusWindow;
        // The new device keeps this object in its owner_ RefPtr.
        return GlDevice::Create(this, target, presentationParameters, returnedDeviceInterface);
    }

private:
    const Direct3DSettings settings_;
};

}  // namespace

IDirect3D8* Direct3DCreate8(UINT sdkVersion, const Direct3DSettings& settings) {
    // A wrong SDK version, the unavailable switch or an unreachable GL each give null; the first
    // capability query probes GL once for the whole process.
    if (sdkVersion != D3D_SDK_VERSION || settings.unavailable) return nullptr;
    if (!FoundGlCapabilities().reachable) return nullptr;
    return new Direct3D8(settings);
}

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    // Default settings, with every switch off.
    return Direct3DCreate8(sdkVersion, Direct3DSettings{});
}
