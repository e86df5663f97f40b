// Draws held back by a device: consecutive draws of one primitive type
// under the same wanted state reach GL as a single call, as a driver
// batches them. The batch keeps its own copy of the state, with
// references to its texture and vertex stream.
#pragma once

#include <vector>

#include <epoxy/gl.h>

#include "gl_state_cache.h"
#include "vertex_format.h"
#include "wanted_state.h"

class DrawBatch {
public:
    bool Empty() const { return firsts_.empty(); }
    // True when a draw of `mode` under `state` may join the draws held.
    bool Accepts(GLenum mode, const WantedState& state) const;
    // Holds one draw of `count` vertices from vertex `first`; the first
    // draw of a batch sets its state.
    void Hold(GLenum mode, const WantedState& state, const VertexLayout& layout, GLint first, GLsizei count);
    // Sends the draws held through `gl`; the context is current.
    void Send(GlStateCache& gl);
    // Forgets the draws held and drops the batch's references.
    void Clear();

private:
    WantedState state_;
    VertexLayout layout_;
    GLenum mode_ = 0;
    std::vector<GLint> firsts_;
    std::vector<GLsizei> counts_;
};
