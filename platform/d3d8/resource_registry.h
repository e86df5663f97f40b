// The textures and vertex buffers a device has made that still exist, and
// the GL objects of those destroyed since its context was last current.
// When the context is replaced every GL object goes with it, and each
// resource rebuilds its own from its system-memory copy on next use.
#pragma once

#include <set>
#include <vector>

#include <epoxy/gl.h>

#include "gl_state_cache.h"
#include "system_memory_resource.h"

class ResourceRegistry {
public:
    void Add(SystemMemoryResource* resource);
    // The resource is being destroyed: its GL object is deleted the next
    // time the context is current.
    void Remove(SystemMemoryResource* resource);
    // Deletes the GL objects of removed resources; the context is current.
    void DeleteRemovedGlObjects(GlStateCache& gl);
    // The context was replaced, or is gone with the device: no GL object
    // is left to delete.
    void ForgetAllGlObjects();
    // The device goes while its context is current: deletes every GL object.
    void DeleteAllGlObjects();

private:
    std::set<SystemMemoryResource*> resources_;
    std::vector<GLuint> texturesToDelete_;
    std::vector<GLuint> buffersToDelete_;
};
