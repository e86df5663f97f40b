#include "gl_vertex_buffer.h"

#include "gl_device.h"

GlVertexBuffer::GlVertexBuffer(std::shared_ptr<DeviceLink> link, UINT length)
    : link_(std::move(link)), bytes_(length) {}

GlVertexBuffer::~GlVertexBuffer() {
    if (link_->device) link_->device->ForgetVertexBuffer(this);
}

HRESULT GlVertexBuffer::Lock(UINT offsetToLock, UINT sizeToLock, BYTE** data, DWORD) {
    if (data == nullptr || locked_) return D3DERR_INVALIDCALL;
    // A size of 0 locks the whole buffer from the offset on.
    const size_t length = bytes_.size();
    if (offsetToLock > length || sizeToLock > length - offsetToLock) return D3DERR_INVALIDCALL;
    if (link_->device) link_->device->FlushDraws();  // held draws see the contents of now
    locked_ = true;
    *data = bytes_.data() + offsetToLock;
    return D3D_OK;
}

HRESULT GlVertexBuffer::Unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    dirty_ = true;
    return D3D_OK;
}

GLuint GlVertexBuffer::GlName() {
    if (name_ == 0) glGenBuffers(1, &name_);
    return name_;
}

void GlVertexBuffer::Upload() {
    const auto size = static_cast<GLsizeiptr>(bytes_.size());
    if (!allocated_) {
        glBufferData(GL_ARRAY_BUFFER, size, bytes_.data(), GL_STATIC_DRAW);
        allocated_ = true;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, size, bytes_.data());
    }
    dirty_ = false;
}

void GlVertexBuffer::DeleteGlObject() {
    if (name_ != 0) glDeleteBuffers(1, &name_);
    ForgetGlObject();
}

void GlVertexBuffer::ForgetGlObject() {
    name_ = 0;
    allocated_ = false;
    dirty_ = true;
}
