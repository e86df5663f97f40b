// Owner of the IDirect3D8 object, the presentation parameters and the
// desktop's display mode; makes the device and answers texture format
// questions. One for the whole run of the program.
#pragma once

#include <memory>

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/direct3d_settings.h"
#include "released_ptr.h"

class dxDevice8;

class dxMain {
public:
    // InitDirect3D makes the Direct3D object with `creator`, passing it the
    // settings; by default the OpenGL device, with nothing refused.
    explicit dxMain(const Direct3DSettings& direct3dSettings = {}, Direct3DCreator creator = Direct3DCreate8);
    ~dxMain();
    dxMain(const dxMain&) = delete;
    dxMain& operator=(const dxMain&) = delete;

    // E_FAIL when no device interface is available at all.
    HRESULT InitDirect3D();
    // Puts a new dxDevice8 into *out (the caller owns it) before creating the
    // device, so a failed creation leaves a dxDevice8 without a device there.
    HRESULT MakeDevice(HWND window, bool windowed, std::unique_ptr<dxDevice8>* out);
    D3DPRESENT_PARAMETERS FillPresentParameters(bool windowed);
    bool SupportsTextureFormat(D3DFORMAT format);

    IDirect3D8* GetD3D() const { return d3d.get(); }

private:
    Direct3DSettings settings;
    Direct3DCreator createDirect3D;
    ReleasedPtr<IDirect3D8> d3d;
    D3DPRESENT_PARAMETERS presentParams;
    D3DDISPLAYMODE displayMode;
};
