// Linked, as an object file, into the programs that draw through the
// checking device instead of OpenGL: this definition is found before the
// library one, so the OpenGL device is never pulled in.
#include "checking_device.h"

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return checking_d3d::CreateCheckingDirect3D();
}
