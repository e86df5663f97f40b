// Sole ownership of a reference-counted device object: the holder drops
// its reference with Release when it lets go.
#pragma once

#include <memory>

#include "platform/d3d8/d3d8.h"

struct ReleaseDeleter {
    void operator()(IUnknownLike* object) const { object->Release(); }
};

template <class T>
using ReleasedPtr = std::unique_ptr<T, ReleaseDeleter>;
