/*
 * Keeps one offscreen framebuffer with RGBA8 colour and 16-bit depth renderbuffers, and remakes
 * their storage only when the size changes. Bind creates or resizes the framebuffer and binds it.
 * CopyToWindow blits the colour buffer to the default framebuffer and binds this one again. Delete
 * frees the GL names, while Forget only clears them, for when their context is gone.
 */
#include "depth16_framebuffer.h"

#include <algorithm>

bool Depth16Framebuffer::Bind(int width, int height) {
    // Clamping keeps renderbuffer storage from ever getting a zero size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // At an unchanged size it only binds, and completeness is not checked again.
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    // Names are made once. renderbuffers_[0] is colour and [1] is depth.
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
    width_ = width;
    height_ = height;
    // Completeness is checked after both attachments are in place.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Depth16Framebuffer::CopyToWindow() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The source and destination rectangles are the same, so nearest filtering copies pixels one
    // to one.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding again sends later drawing back to the offscreen buffers.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void Depth16Framebuffer::Delete() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, renderbuffers_);
    }
    // Resetting the size as well makes the next Bind build everything anew.
    Forget();
}

// No GL calls here, since the names belonged to a context that is gone.
void Depth16Framebuffer::Forget() {
    framebuffer_ = 0;
    renderbuffers_[0] = renderbuffers_[1] = 0;
    width_ = height_ = 0;
}
