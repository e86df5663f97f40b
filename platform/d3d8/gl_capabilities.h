// What the GL implementation can do, found once through a surfaceless
// EGL context. When another context (a GLX window's) is current on the
// thread, EGL cannot be made current; the texture formats are then learnt
// from the first device's own context.
#pragma once

struct GlCapabilities {
    bool reachable = false;     // a GL context can be created
    bool formatsKnown = false;  // the two fields below were read from GL
    bool bgraTextures = false;  // GL_BGRA with GL_UNSIGNED_BYTE
    bool packed1555 = false;    // GL_UNSIGNED_SHORT_1_5_5_5_REV
};

const GlCapabilities& FoundGlCapabilities();

// Reads the formats from the context current now, if not known yet.
void NoteCurrentGlCapabilities();
