/*
 * Tracks a device's live resources and queues the GL names of destroyed ones, since a resource may
 * go while the context is not current. Queued names are deleted later with the context current, or
 * dropped unused when the context was replaced.
 */
#include "resource_registry.h"

void ResourceRegistry::Add(SystemMemoryResource* resource) {
    resources_.insert(resource);
}

void ResourceRegistry::Remove(SystemMemoryResource* resource) {
    resources_.erase(resource);
    const GLuint name = resource->ExistingGlName();
    // A name of 0 means no GL object was ever generated, so nothing is queued.
    if (name == 0) return;
    if (resource->Kind() == SystemMemoryResource::GlKind::Texture) {
        texturesToDelete_.push_back(name);
    } else {
        buffersToDelete_.push_back(name);
    }
}

void ResourceRegistry::DeleteRemovedGlObjects(GlStateCache& gl) {
    for (GLuint name : texturesToDelete_) {
        glDeleteTextures(1, &name);
        gl.NoteTextureDeleted(name);
    }
    for (GLuint name : buffersToDelete_) {
        glDeleteBuffers(1, &name);
        gl.NoteBufferDeleted(name);
    }
    texturesToDelete_.clear();
    buffersToDelete_.clear();
}

void ResourceRegistry::ForgetAllGlObjects() {
    for (SystemMemoryResource* resource : resources_) resource->ForgetGlObject();
    texturesToDelete_.clear();
    buffersToDelete_.clear();
}

void ResourceRegistry::DeleteAllGlObjects() {
    for (SystemMemoryResource* resource : resources_) resource->DeleteGlObject();
}
