#include "gl_texture.h"

namespace {

UINT FullChainLength(UINT width, UINT height) {
    UINT levels = 1;
    for (UINT size = width > height ? width : height; size > 1; size /= 2) ++levels;
    return levels;
}

UINT BytesPerPixel(D3DFORMAT format) {
    return format == D3DFMT_A8R8G8B8 ? 4 : 2;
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
    : SystemMemoryResource(std::move(link), GlKind::Texture,
                           static_cast<size_t>(width) * height * BytesPerPixel(format)),
      width_(width),
      height_(height),
      levels_(levels),
      format_(format),
      bytesPerPixel_(BytesPerPixel(format)) {}

HRESULT GlTexture::LockRect(UINT level, D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD) {
    // Only whole level 0 can be locked: nothing samples the other levels.
    if (level != 0 || rect != nullptr || lockedRect == nullptr || Locked()) return D3DERR_INVALIDCALL;
    lockedRect->Pitch = static_cast<INT>(width_ * bytesPerPixel_);
    lockedRect->pBits = BeginLock(0);
    return D3D_OK;
}

HRESULT GlTexture::UnlockRect(UINT level) {
    if (level != 0 || !EndLock()) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

// A8R8G8B8 is bytes B, G, R, A; X1R5G5B5 is 16-bit words whose top bit is
// ignored: an internal format without alpha reads alpha as one.
GLenum GlTexture::PixelType() const {
    return format_ == D3DFMT_A8R8G8B8 ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_1_5_5_5_REV;
}

void GlTexture::Allocate(const BYTE* bytes) {
    const GLint internalFormat = format_ == D3DFMT_A8R8G8B8 ? GL_RGBA8 : GL_RGB5;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, static_cast<GLint>(width_), static_cast<GLint>(height_), 0, GL_BGRA,
                 PixelType(), bytes);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A new GL object has GL's filters, not the ones last sent.
    appliedMagFilter = appliedMinFilter = 0;
}

void GlTexture::Replace(const BYTE* bytes) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), GL_BGRA,
                    PixelType(), bytes);
}
