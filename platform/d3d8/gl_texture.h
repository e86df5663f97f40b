// A texture: a CPU copy of level 0, uploaded to a GL texture when the
// device first binds it after an unlock. Only level 0 is ever sampled.
#pragma once

#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "device_link.h"
#include "ref_counted.h"

class GlTexture : public RefCounted<IDirect3DTexture8> {
public:
    // Null when the format is not one the device supports.
    static GlTexture* Create(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format);

    HRESULT LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;
    UINT GetLevelCount() override { return levels_; }

    // Device side; the device's GL context is current.
    GLuint GlName();  // creates the GL texture on first use
    GLuint ExistingGlName() const { return name_; }
    bool NeedsUpload() const { return dirty_; }
    void Upload();               // the texture is bound to GL_TEXTURE_2D
    void DeleteGlObject();       // frees the GL texture (context current)
    void ForgetGlObject();       // the context is gone: rebuild from the copy
    GLint appliedMagFilter = 0;  // filters last sent for this texture
    GLint appliedMinFilter = 0;

protected:
    ~GlTexture() override;

private:
    GlTexture(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format);

    std::shared_ptr<DeviceLink> link_;
    UINT width_, height_, levels_;
    D3DFORMAT format_;
    UINT bytesPerPixel_;
    std::vector<BYTE> pixels_;
    GLuint name_ = 0;
    bool allocated_ = false;
    bool dirty_ = true;
    bool locked_ = false;
};
