// A texture: a system-memory copy of level 0, uploaded to a GL texture when
// the device first binds it after an unlock. Only level 0 is ever sampled.
#pragma once

#include <memory>

#include <epoxy/gl.h>

#include "ref_counted.h"
#include "system_memory_resource.h"

class GlTexture final : public RefCounted<IDirect3DTexture8>, public SystemMemoryResource {
public:
    // Null when the format is not one the device supports.
    static GlTexture* Create(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format);

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    UINT GetLevelCount() override { return levels_; }

    // Filters last sent for this texture; 0 until sent to its GL object.
    GLint appliedMagFilter = 0;
    GLint appliedMinFilter = 0;

private:
    ~GlTexture() override = default;
    GlTexture(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format);

    void Allocate(const BYTE* bytes) override;
    void Replace(const BYTE* bytes) override;
    GLenum PixelType() const;

    UINT width_, height_, levels_;
    D3DFORMAT format_;
    UINT bytesPerPixel_;
};
