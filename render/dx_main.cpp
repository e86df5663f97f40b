/*
 * Creates the Direct3D object through the injected creator, then builds a device on it.
 * InitDirect3D has to succeed first: MakeDevice, FillPresentParameters and SupportsTextureFormat
 * each return a failure or empty value while d3d is null. MakeDevice refreshes the presentation
 * parameters and the desktop display mode, and SupportsTextureFormat then checks formats against
 * that mode.
 */
#include "dx_main.h"

#include "dx_device8.h"

dxMain::dxMain(const Direct3DSettings& direct3dSettings, Direct3DCreator creator)
    : settings(direct3dSettings), createDirect3D(creator), presentParams{}, displayMode{} {}

dxMain::~dxMain() = default;

HRESULT dxMain::InitDirect3D() {
    // reset hands any earlier Direct3D object to ReleaseDeleter. A null result from the creator
    // leaves d3d empty.
    d3d.reset(createDirect3D(D3D_SDK_VERSION, settings));
    return d3d ? D3D_OK : E_FAIL;
}

HRESULT dxMain::MakeDevice(HWND window, bool windowed, std::unique_ptr<dxDevice8>* out) {
    if (!d3d || out == nullptr) return E_FAIL;
    *out = std::make_unique<dxDevice8>();
    // Refreshes presentParams and displayMode, which CreateDevice and later SupportsTextureFormat
    // read.
    FillPresentParameters(windowed);
    IDirect3DDevice8* device = nullptr;
    HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                   &presentParams, &device);
    // Any failure comes back as E_FAIL rather than the device's own HRESULT.
    if (FAILED(hr) || device == nullptr) return E_FAIL;
    (*out)->SetD3DDevice(device);
    return D3D_OK;
}

D3DPRESENT_PARAMETERS dxMain::FillPresentParameters(bool windowed) {
    presentParams = D3DPRESENT_PARAMETERS{};
    if (!d3d) return presentParams;
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &displayMode);
    presentParams.BackBufferWidth = 0;
    presentParams.BackBufferHeight = 0;
    // The back buffer takes the desktop's format, read into displayMode just above.
    presentParams.BackBufferFormat = displayMode.Format;
    presentParams.BackBufferCount = 1;
    presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams.hDeviceWindow = nullptr;
    presentParams.Windowed = windowed ? TRUE : FALSE;
    presentParams.EnableAutoDepthStencil = TRUE;
    presentParams.AutoDepthStencilFormat = D3DFMT_D16;
    presentParams.Flags = 0;
    presentParams.FullScreen_RefreshRateInHz = 0;
    presentParams.FullScreen_PresentationInterval = 0;
    return presentParams;
}

bool dxMain::SupportsTextureFormat(D3DFORMAT format) {
    if (!d3d) return false;
    // displayMode holds the constructor's zero value until FillPresentParameters has run.
    return d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, displayMode.Format, 0, D3DRTYPE_TEXTURE,
                                  format) == D3D_OK;
}
