// Owner of the device: clears and presents, makes textures from pixel
// data, uploads vertex buffer lists and draws them polygon by polygon with
// a fixed set of render states. Keeps the clear colour, projection and view.
#pragma once

#include <cstdint>

#include "platform/d3d8/d3d8.h"
#include "released_ptr.h"

class dxBufferColor8;
class dxBufferTextura;
class FrameWorkBudget;

class dxDevice8 {
public:
    dxDevice8();
    ~dxDevice8();
    dxDevice8(const dxDevice8&) = delete;
    dxDevice8& operator=(const dxDevice8&) = delete;

    IDirect3DDevice8* GetD3DDevice() const { return device.get(); }
    // Takes ownership; a device held before is released.
    void SetD3DDevice(IDirect3DDevice8* newDevice);

    HRESULT ClearView(bool clearDepth);
    // Only the low 8 bits of each component are used.
    HRESULT SetClearColor(int32_t red, int32_t green, int32_t blue);
    // E_FAIL when the picture could not be shown; success codes pass through.
    HRESULT PresentView();
    HRESULT ResetDevice(D3DPRESENT_PARAMETERS params);
    HRESULT SetProjection(float nearZ, float farZ, float aspect, float fovY);
    HRESULT SetEyePoint(float x, float y, float z);
    HRESULT SetLookAtPoint(float x, float y, float z);

    // Flattens the list and puts its vertices in a new managed vertex
    // buffer; E_FAIL for a clean list or when no buffer can be had.
    HRESULT UploadBuffer(dxBufferColor8* list);
    // The same in two steps, for lists filled and flattened on other
    // threads: BeginUpload makes a buffer of `vertexCount` vertices and has
    // the list's next flatten of that many vertices write into it;
    // FinishUpload, after the flatten, hands the buffer to the list (E_FAIL
    // when the flatten went elsewhere: the list then stays dirty without a
    // new buffer). Both on the thread that owns the device.
    HRESULT BeginUpload(dxBufferColor8* list, int32_t vertexCount);
    HRESULT FinishUpload(dxBufferColor8* list);
    // mode 2 draws every polygon untextured in wireframe. With a work
    // budget set, each polygon's work is taken from it before the polygon
    // is drawn, and the draw stops at the first that does not fit.
    HRESULT DrawBuffer(dxBufferTextura* list, int32_t mode);
    // The budget later draws take their work from; null (the start) draws
    // without a bound. Not owned.
    void SetWorkBudget(FrameWorkBudget* budget) { workBudget = budget; }
    // True once the budget set is spent: the list's polygons are then
    // counted as left out, and drawing it (or setting up its transform)
    // would draw nothing.
    bool LeavesOut(const dxBufferColor8* list);
    // The caller owns the texture; null when it cannot be made.
    IDirect3DTexture8* MakeTexture(UINT width, UINT height, D3DFORMAT format, const void* pixels);

    D3DXMATRIX GetProjection() const { return projection; }
    D3DXMATRIX GetView() const { return view; }

private:
    HRESULT SetView();

    ReleasedPtr<IDirect3DDevice8> device;
    int32_t clearRed = 0;
    int32_t clearGreen = 0;
    int32_t clearBlue = 0;
    D3DXMATRIX projection;
    D3DXMATRIX view;
    // Before the first set the view looks from the origin along +z, which
    // is the identity view.
    D3DXVECTOR3 lookAt{0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 eye{0.0f, 0.0f, 0.0f};
    FrameWorkBudget* workBudget = nullptr;
};
