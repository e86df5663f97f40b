// A device's copy of the last picture it presented, read back from GL for
// GetFrontBufferPixels. Reading a picture back costs a copy of the whole
// frame, which showing it does not need, so a copy is read only while
// something has asked to keep one.
#pragma once

#include <vector>

#include "d3d8.h"

class FrontBufferCopy {
public:
    // Keeping starts with the next picture; stopping drops the copy held.
    void SetKeeping(bool keep);
    // Reads the picture about to be shown from the current framebuffer
    // (context current), when keeping; it is held once Shown() is called.
    void Read(int width, int height);
    // The picture read last was shown: it becomes the one held.
    void Shown();
    // The picture held, top row first, opaque; false when none is held.
    bool Get(UINT* width, UINT* height, std::vector<DWORD>* pixels) const;

private:
    bool keep_ = false;
    bool read_ = false;  // reading_ holds a picture not yet shown
    bool held_ = false;  // pixels_ hold the last picture shown
    UINT readWidth_ = 0, readHeight_ = 0;
    UINT width_ = 0, height_ = 0;
    std::vector<DWORD> reading_;  // bottom row first, as GL reads them
    std::vector<DWORD> pixels_;
};
