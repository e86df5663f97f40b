// A vertex buffer: a CPU copy, uploaded to a GL buffer object when the
// device first draws from it after an unlock.
#pragma once

#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "device_link.h"
#include "ref_counted.h"

class GlVertexBuffer : public RefCounted<IDirect3DVertexBuffer8> {
public:
    GlVertexBuffer(std::shared_ptr<DeviceLink> link, UINT length);

    HRESULT Lock(UINT offsetToLock, UINT sizeToLock, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override;

    UINT Length() const { return static_cast<UINT>(bytes_.size()); }

    // Device side; the device's GL context is current.
    GLuint GlName();  // creates the GL buffer on first use
    GLuint ExistingGlName() const { return name_; }
    bool NeedsUpload() const { return dirty_; }
    void Upload();          // the buffer is bound to GL_ARRAY_BUFFER
    void DeleteGlObject();  // frees the GL buffer (context current)
    void ForgetGlObject();  // the context is gone: rebuild from the copy

protected:
    ~GlVertexBuffer() override;

private:
    std::shared_ptr<DeviceLink> link_;
    std::vector<BYTE> bytes_;
    GLuint name_ = 0;
    bool allocated_ = false;
    bool dirty_ = true;
    bool locked_ = false;
};
