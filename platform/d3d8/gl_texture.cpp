#include "gl_texture.h"

#include "gl_device.h"

namespace {

UINT FullChainLength(UINT width, UINT height) {
    UINT levels = 1;
    for (UINT size = width > height ? width : height; size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace

GlTexture* GlTexture::Create(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format) {
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X1R5G5B5) return nullptr;
    if (width == 0 || height == 0) return nullptr;
    const UINT fullChain = FullChainLength(width, height);
    if (levels == 0 || levels > fullChain) levels = fullChain;
    return new GlTexture(std::move(link), width, height, levels, format);
}

GlTexture::GlTexture(std::shared_ptr<DeviceLink> link, UINT width, UINT height, UINT levels, D3DFORMAT format)
    : link_(std::move(link)),
      width_(width),
      height_(height),
      levels_(levels),
      format_(format),
      bytesPerPixel_(format == D3DFMT_A8R8G8B8 ? 4 : 2),
      pixels_(static_cast<size_t>(width) * height * bytesPerPixel_) {}

GlTexture::~GlTexture() {
    if (link_->device) link_->device->ForgetTexture(this);
}

HRESULT GlTexture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD) {
    // Only whole level 0 can be locked: nothing samples the other levels.
    if (level != 0 || rect != nullptr || lockedRect == nullptr || locked_) return D3DERR_INVALIDCALL;
    if (link_->device) link_->device->FlushDraws();  // held draws see the contents of now
    locked_ = true;
    lockedRect->Pitch = static_cast<INT>(width_ * bytesPerPixel_);
    lockedRect->pBits = pixels_.data();
    return D3D_OK;
}

HRESULT GlTexture::UnlockRect(UINT level) {
    if (level != 0 || !locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    dirty_ = true;
    return D3D_OK;
}

GLuint GlTexture::GlName() {
    if (name_ == 0) glGenTextures(1, &name_);
    return name_;
}

void GlTexture::Upload() {
    // A8R8G8B8 is bytes B, G, R, A; X1R5G5B5 is 16-bit words whose top bit
    // is ignored: an internal format without alpha reads alpha as one.
    const GLenum type = format_ == D3DFMT_A8R8G8B8 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_1_5_5_5_REV;
    const GLint width = static_cast<GLint>(width_), height = static_cast<GLint>(height_);
    if (!allocated_) {
        const GLint internalFormat = format_ == D3DFMT_A8R8G8B8 ? GL_RGBA8 : GL_RGB5;
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_BGRA, type, pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        allocated_ = true;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, type, pixels_.data());
    }
    dirty_ = false;
}

void GlTexture::DeleteGlObject() {
    if (name_ != 0) glDeleteTextures(1, &name_);
    ForgetGlObject();
}

void GlTexture::ForgetGlObject() {
    name_ = 0;
    allocated_ = false;
    dirty_ = true;
    appliedMagFilter = appliedMinFilter = 0;
}
