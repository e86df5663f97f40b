/*
 * Locks hand out a slice of the system-memory copy, and an unlock marks it for upload. Allocate
 * and Replace each send the whole copy to the bound GL buffer: the first with new storage, the
 * later ones into that storage.
 */
#include "gl_vertex_buffer.h"

GlVertexBuffer::GlVertexBuffer(std::shared_ptr<DeviceLink> link, UINT length)
    : SystemMemoryResource(std::move(link), GlKind::Buffer, length) {}

HRESULT GlVertexBuffer::Lock(UINT offsetToLock, UINT sizeToLock, BYTE** data, DWORD) {
    if (data == nullptr || Locked()) return D3DERR_INVALIDCALL;
    // A size of 0 locks the whole buffer from the offset on.
    const size_t length = Size();
    // The bounds are checked by subtraction so that offset plus size cannot wrap: on a 20-byte
    // buffer, offset 8 and size 16 fail because 16 exceeds 12.
    if (offsetToLock > length || sizeToLock > length - offsetToLock) return D3DERR_INVALIDCALL;
    *data = BeginLock(offsetToLock);
    return D3D_OK;
}

HRESULT GlVertexBuffer::Unlock() {
    return EndLock() ? D3D_OK : D3DERR_INVALIDCALL;
}

void GlVertexBuffer::Allocate(const BYTE* bytes) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Size()), bytes, GL_STATIC_DRAW);
}

void GlVertexBuffer::Replace(const BYTE* bytes) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(Size()), bytes);
}
