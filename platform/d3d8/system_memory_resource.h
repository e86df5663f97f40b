// What a texture and a vertex buffer share: their contents live in a
// system-memory copy, which a lock hands out; the GL object is made from
// the copy the first time the device uses it after an unlock, and made
// again after the GL context was replaced. A lock first sends the draws
// the device holds back, so they see the contents of their moment.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "d3d8.h"
#include "device_link.h"

class SystemMemoryResource {
public:
    enum class GlKind { Texture, Buffer };

    SystemMemoryResource(const SystemMemoryResource&) = delete;
    SystemMemoryResource& operator=(const SystemMemoryResource&) = delete;

    // Device side; the device's GL context is current.
    GLuint GlName();  // creates the GL object on first use
    GLuint ExistingGlName() const { return name_; }
    GlKind Kind() const { return kind_; }
    bool NeedsUpload() const { return dirty_; }
    void Upload();          // the GL object is bound: sends the whole copy
    void DeleteGlObject();  // frees the GL object
    void ForgetGlObject();  // the context is gone: rebuild from the copy

protected:
    SystemMemoryResource(std::shared_ptr<DeviceLink> link, GlKind kind, std::size_t bytes);
    // Tells a device that still lives to delete the GL object.
    virtual ~SystemMemoryResource();

    std::size_t Size() const { return bytes_.size(); }
    bool Locked() const { return locked_; }
    // Sends the held draws and hands out the copy from `offset` on.
    BYTE* BeginLock(std::size_t offset);
    // False when no lock was taken; otherwise the next use uploads.
    bool EndLock();

private:
    // Sends the copy to the bound GL object: with its storage the first
    // time, into the storage it has after that.
    virtual void Allocate(const BYTE* bytes) = 0;
    virtual void Replace(const BYTE* bytes) = 0;

    std::shared_ptr<DeviceLink> link_;
    GlKind kind_;
    std::vector<BYTE> bytes_;
    GLuint name_ = 0;
    bool allocated_ = false;
    bool dirty_ = true;
    bool locked_ = false;
};
