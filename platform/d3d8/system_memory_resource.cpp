/*
 * Keeps a resource's contents in a byte vector beside its GL name, with flags for whether that
 * object has storage and whether the copy changed since the last upload. A lock flushes the held
 * draws, and an unlock marks the copy dirty. GlName, then Upload with the object bound, bring GL
 * up to date with the copy.
 */
#include "system_memory_resource.h"

#include "gl_device.h"

SystemMemoryResource::SystemMemoryResource(std::shared_ptr<DeviceLink> link, GlKind kind, std::size_t bytes)
    : link_(std::move(link)), kind_(kind), bytes_(bytes) {}

SystemMemoryResource::~SystemMemoryResource() {
    if (link_->device) link_->device->ForgetResource(this);
}

BYTE* SystemMemoryResource::BeginLock(std::size_t offset) {
    if (link_->device) link_->device->FlushDraws();
    locked_ = true;
    return bytes_.data() + offset;
}

bool SystemMemoryResource::EndLock() {
    if (!locked_) return false;
    locked_ = false;
    dirty_ = true;
    return true;
}

GLuint SystemMemoryResource::GlName() {
    if (name_ == 0) {
        if (kind_ == GlKind::Texture) {
            glGenTextures(1, &name_);
        } else {
            glGenBuffers(1, &name_);
        }
    }
    return name_;
}

void SystemMemoryResource::Upload() {
    if (!allocated_) {
        Allocate(bytes_.data());
        allocated_ = true;
    } else {
        Replace(bytes_.data());
    }
    dirty_ = false;
}

void SystemMemoryResource::DeleteGlObject() {
    if (name_ != 0) {
        if (kind_ == GlKind::Texture) {
            glDeleteTextures(1, &name_);
        } else {
            glDeleteBuffers(1, &name_);
        }
    }
    ForgetGlObject();
}

void SystemMemoryResource::ForgetGlObject() {
    name_ = 0;
    allocated_ = false;
    // The copy is marked dirty so that the next use makes the object again and sends the whole
    // copy.
    dirty_ = true;
}
