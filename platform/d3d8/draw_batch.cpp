/*
 * Collects consecutive draw ranges that share a primitive mode and equivalent wanted state, then
 * sends them through the state cache in one GL call. Hold takes the batch's state from its first
 * draw, and Clear must follow Send before a new batch starts.
 */
#include "draw_batch.h"

#include "device_statistics.h"

bool DrawBatch::Accepts(GLenum mode, const WantedState& state) const {
    return Empty() || (mode == mode_ && state_.DrawsLike(state));
}

void DrawBatch::Hold(GLenum mode, const WantedState& state, const VertexLayout& layout, GLint first, GLsizei count) {
    if (Empty()) {
        state_ = state;
        layout_ = layout;
        mode_ = mode;
    }
    firsts_.push_back(first);
    counts_.push_back(count);
}

void DrawBatch::Send(GlStateCache& gl) {
    if (Empty()) return;
    gl.Prepare(state_, layout_);
    // One call draws every range in order, exactly as separate calls would.
    if (firsts_.size() == 1) {
        glDrawArrays(mode_, firsts_[0], counts_[0]);
    } else {
        glMultiDrawArrays(mode_, firsts_.data(), counts_.data(), static_cast<GLsizei>(firsts_.size()));
    }
    d3d8_statistics::CountDrawCall();
    gl.NoteDraw();
}

void DrawBatch::Clear() {
    firsts_.clear();
    counts_.clear();
    // Dropping these references lets the texture and stream be released while no draw needs them.
    state_.texture.reset();
    state_.stream.reset();
}
