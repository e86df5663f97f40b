// A vertex buffer: a system-memory copy, uploaded to a GL buffer object
// when the device first draws from it after an unlock.
#pragma once

#include <memory>

#include "ref_counted.h"
#include "system_memory_resource.h"

class GlVertexBuffer final : public RefCounted<IDirect3DVertexBuffer8>, public SystemMemoryResource {
public:
    GlVertexBuffer(std::shared_ptr<DeviceLink> link, UINT length);

    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override;

    UINT Length() const { return static_cast<UINT>(Size()); }

private:
    ~GlVertexBuffer() override = default;
    void Allocate(const BYTE* bytes) override;
    void Replace(const BYTE* bytes) override;
};
