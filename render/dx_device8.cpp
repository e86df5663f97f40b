/*
 * Wraps the device: clears with a stored colour, presents, keeps the projection and view, and
 * builds textures from packed pixel rows. An upload runs BeginUpload, then the list's Flatten,
 * then FinishUpload. BeginUpload creates and locks a managed vertex buffer and arms the list with
 * it. FinishUpload unlocks the buffer, then hands it to the list or releases it. DrawBuffer draws
 * polygon by polygon from the flag words, charging each one's work first when a budget is set.
 */
#include "dx_device8.h"

#include <algorithm>
#include <cstring>

#include "dx_buffer_textura.h"
#include "frame_work_budget.h"
#include "platform/d3d8/d3dx8.h"
#include "polygon_flags.h"

dxDevice8::dxDevice8() {
    D3DXMatrixIdentity(&projection);
    D3DXMatrixIdentity(&view);
}

dxDevice8::~dxDevice8() = default;

void dxDevice8::SetD3DDevice(IDirect3DDevice8* newDevice) {
    if (newDevice != device.get()) device.reset(newDevice);
}

HRESULT dxDevice8::ClearView(bool clearDepth) {
    if (!device) return D3D_OK;
    const DWORD flags = clearDepth ? (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER) : D3DCLEAR_TARGET;
    // Alpha is always opaque and each component keeps its low byte, so red 255, green 128 and blue
    // 300 give 0xFFFF802C.
    const DWORD color = 0xFF000000u | (static_cast<DWORD>(clearRed) & 0xFF) << 16 |
                        (static_cast<DWORD>(clearGreen) & 0xFF) << 8 | (static_cast<DWORD>(clearBlue) & 0xFF);
    device->Clear(0, nullptr, flags, color, 1.0f, 0);
    return D3D_OK;
}

HRESULT dxDevice8::SetClearColor(int32_t red, int32_t green, int32_t blue) {
    clearRed = red;
    clearGreen = green;
    clearBlue = blue;
    return D3D_OK;
}

HRESULT dxDevice8::PresentView() {
    if (!device) return E_FAIL;
    const HRESULT hr = device->Present(nullptr, nullptr, nullptr, nullptr);
    return FAILED(hr) ? E_FAIL : hr;
}

HRESULT dxDevice8::ResetDevice(D3DPRESENT_PARAMETERS params) {
    if (device) device->Reset(&params);
    return D3D_OK;
}

HRESULT dxDevice8::SetProjection(float nearZ, float farZ, float aspect, float fovY) {
    D3DXMatrixIdentity(&projection);
    // This overwrites the identity fully. D3DX takes its arguments in the reverse of this method's
    // order: field of view, aspect, near, far.
    D3DXMatrixPerspectiveFovLH(&projection, fovY, aspect, nearZ, farZ);
    if (device) device->SetTransform(D3DTS_PROJECTION, &projection);
    return D3D_OK;
}

HRESULT dxDevice8::SetView() {
    const D3DXVECTOR3 up{0.0f, 1.0f, 0.0f};
    // The matrix is rebuilt and kept even without a device, so GetView reflects the last points
    // set; up is fixed at +y.
    D3DXMatrixLookAtLH(&view, &eye, &lookAt, &up);
    if (!device) return E_FAIL;
    return device->SetTransform(D3DTS_VIEW, &view);
}

HRESULT dxDevice8::SetEyePoint(float x, float y, float z) {
    eye = D3DXVECTOR3{x, y, z};
    return SetView();
}

HRESULT dxDevice8::SetLookAtPoint(float x, float y, float z) {
    lookAt = D3DXVECTOR3{x, y, z};
    return SetView();
}

HRESULT dxDevice8::UploadBuffer(dxBufferColor8* list) {
    if (list == nullptr || !list->IsDirty()) return E_FAIL;
    // The count asked for equals the total Flatten computes. If BeginUpload fails, the flatten
    // goes to the list's own memory, and FinishUpload returns E_FAIL with the list still dirty.
    BeginUpload(list, list->GetVertexCount());
    list->Flatten();
    return FinishUpload(list);
}

HRESULT dxDevice8::BeginUpload(dxBufferColor8* list, int32_t vertexCount) {
    if (list == nullptr || !device || vertexCount <= 0) return E_FAIL;
    // The length must equal the flatten's byte count exactly, or Flatten ignores the buffer.
    const UINT length = static_cast<UINT>(vertexCount) * list->GetStride();
    IDirect3DVertexBuffer8* created = nullptr;
    if (FAILED(device->CreateVertexBuffer(length, 0, list->GetFVF(), D3DPOOL_MANAGED, &created)) ||
        created == nullptr) {
        return E_FAIL;
    }
    // Held here until handed to the list, so a failed lock releases it.
    ReleasedPtr<IDirect3DVertexBuffer8> buffer(created);
    BYTE* data = nullptr;
    // The whole buffer stays locked across the flatten; FinishUpload unlocks it.
    if (FAILED(buffer->Lock(0, length, &data, 0)) || data == nullptr) return E_FAIL;
    list->FlattenNextInto(buffer.release(), data, length);
    return D3D_OK;
}

HRESULT dxDevice8::FinishUpload(dxBufferColor8* list) {
    if (list == nullptr) return E_FAIL;
    // A target still held was not written, either because the size did not match or because there
    // was nothing to rebuild. It is unlocked here and released when unused leaves scope.
    if (ReleasedPtr<IDirect3DVertexBuffer8> unused = list->TakeUnusedTarget()) {
        unused->Unlock();
        return E_FAIL;
    }
    IDirect3DVertexBuffer8* filled = list->GetFilledTarget();
    if (filled == nullptr) return E_FAIL;
    filled->Unlock();
    // The list keeps the buffer twice: as its vertex buffer, and as the
    // home of its vertices.
    filled->AddRef();
    list->SetVertexBuffer(filled);
    // ClearDirty also ends GetFilledTarget's report, so a second FinishUpload returns E_FAIL.
    list->ClearDirty();
    return D3D_OK;
}

bool dxDevice8::LeavesOut(const dxBufferColor8* list) {
    if (workBudget == nullptr || !workBudget->Exhausted()) return false;
    // Counts the polygons DrawBuffer would walk: the smaller of the added and flattened counts.
    if (list)
        workBudget->LeaveOut(static_cast<size_t>(std::min(list->GetPolygonCount(), list->GetFlattenedPolygonCount())));
    return true;
}

HRESULT dxDevice8::DrawBuffer(dxBufferTextura* list, int32_t mode) {
    if (list == nullptr || !device) return E_FAIL;
    // The FVF code is given as the vertex shader, so drawing uses the list's own vertex format.
    if (FAILED(device->SetStreamSource(0, list->GetVertexBuffer(), list->GetStride()))) return E_FAIL;
    if (FAILED(device->SetVertexShader(list->GetFVF()))) return E_FAIL;
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    const D3DXMATRIX world = list->GetWorldMatrix();
    device->SetTransform(D3DTS_WORLD, &world);
    list->ResetWorldMatrix();
    if (FAILED(device->BeginScene())) return E_FAIL;

    // The walk never passes the end of the uploaded vertex buffer, whatever
    // was added to the list or flattened since the upload.
    const int32_t count = std::min(list->GetPolygonCount(), list->GetFlattenedPolygonCount());
    // Example: 10 buffer vertices fit one quad and two triangles; a fourth polygon needing slots
    // 10 to 12 stops the walk.
    const UINT bufferVertices = static_cast<UINT>(list->GetBufferVertexCount());
    // The positions the work of each polygon is estimated from: those of
    // the last flatten, which the uploaded buffer holds.
    D3DXMATRIX modelToClip;
    const BYTE* positions = nullptr;
    size_t positionCount = 0;
    if (workBudget) {
        // Points pass through world, then view, then projection, so the product is taken in that
        // order.
        D3DXMatrixMultiply(&modelToClip, &world, &view);
        D3DXMatrixMultiply(&modelToClip, &modelToClip, &projection);
        positions = static_cast<const BYTE*>(list->GetVertices());
        positionCount = positions ? list->GetFlattenedVertexCount() : 0;
    }
    UINT start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t f = list->GetDrawFlags(i);
        const UINT corners = (f & PF_QUAD) ? 4 : 3;
        if (start + corners > bufferVertices) break;
        if (workBudget) {
            // Polygons beyond the flattened positions are charged the fixed sum kPolygonWork plus
            // kScreenWork instead of an estimate.
            const double work = start + corners <= positionCount
                                    ? EstimatePolygonWork(modelToClip, positions + size_t{start} * list->GetStride(),
                                                          list->GetStride(), static_cast<int>(corners))
                                    : FrameWorkBudget::kPolygonWork + FrameWorkBudget::kScreenWork;
            if (!workBudget->Take(work)) {
                // The refused polygon and all after it are counted: with count 10 and a refusal at
                // i 7, 3 are left out.
                workBudget->LeaveOut(static_cast<size_t>(count - i));
                break;
            }
        }
        device->SetRenderState(D3DRS_FILLMODE, (f & PF_WIREFRAME) ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
        // Culling starts off for each polygon; with both cull bits set, counter-clockwise wins
        // because it is set last.
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        if (f & PF_CULL_CW) device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        if (f & PF_CULL_CCW) device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        // Colour comes from the texture alone, filtered linearly, with flat shading.
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
        device->SetTexture(0, (f & PF_TEXTURED) ? list->GetPolygonTexture(i) : nullptr);
        // Mode 2 overrides the texture and fill mode just chosen.
        if (mode == 2) {
            device->SetTexture(0, nullptr);
            device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        }
        if (f & PF_QUAD) {
            // A quad's four corners form a two-triangle strip and a triangle is one list triangle;
            // start moves past the corners used.
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, start, 2);
            start += 4;
        } else {
            device->DrawPrimitive(D3DPT_TRIANGLELIST, start, 1);
            start += 3;
        }
    }
    // EndScene also runs after a break for the budget or the buffer's end.
    return FAILED(device->EndScene()) ? E_FAIL : D3D_OK;
}

IDirect3DTexture8* dxDevice8::MakeTexture(UINT width, UINT height, D3DFORMAT format, const void* pixels) {
    UINT bytesPerPixel = 0;
    // Any other format returns null before the device is checked.
    if (format == D3DFMT_A8R8G8B8) {
        bytesPerPixel = 4;
    } else if (format == D3DFMT_X1R5G5B5) {
        bytesPerPixel = 2;
    } else {
        return nullptr;
    }
    if (!device || pixels == nullptr) return nullptr;
    IDirect3DTexture8* created = nullptr;
    // Zero levels asks for a full mip chain; only level 0 is filled below.
    if (FAILED(D3DXCreateTexture(device.get(), width, height, 0, 0, format, D3DPOOL_MANAGED, &created)) ||
        created == nullptr) {
        return nullptr;
    }
    ReleasedPtr<IDirect3DTexture8> texture(created);
    D3DLOCKED_RECT locked{};
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    if (FAILED(texture->LockRect(0, &locked, nullptr, 0)) || locked.pBits == nullptr) return nullptr;
    if (locked.Pitch < 0 || static_cast<size_t>(locked.Pitch) < rowBytes) {
        texture->UnlockRect(0);
        return nullptr;
    }
    // Rows lie packed in the source; the locked level may pad them.
    const auto* source = static_cast<const BYTE*>(pixels);
    auto* target = static_cast<BYTE*>(locked.pBits);
    // Example: width 100 in A8R8G8B8 gives 400-byte rows. A pitch of 400 copies all rows at once;
    // a pitch of 512 copies row by row and leaves the padding unwritten.
    if (static_cast<size_t>(locked.Pitch) == rowBytes) {
        std::memcpy(target, source, rowBytes * height);
    } else {
        for (UINT row = 0; row < height; ++row) {
            std::memcpy(target + static_cast<size_t>(row) * locked.Pitch, source + row * rowBytes, rowBytes);
        }
    }
    texture->UnlockRect(0);
    return texture.release();
}
