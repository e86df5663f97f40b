// Another level read for the level view (File > Open..., the recent
// levels, File > Compare with...): the document opened whole, running out
// of memory said as any other reason, and the wait pointer over the window
// meanwhile (a second or two for a large level).
#pragma once

#include <FL/Fl_Window.H>

#include <memory>
#include <string>

#include "base/result.h"
#include "document/level_document.h"

namespace level_view {

using OpenedLevel = base::Result<std::shared_ptr<const document::LevelDocument>>;

OpenedLevel OpenLevelFile(const std::string& path);

// The file's name as a notice shows it.
std::string ShownFileName(const std::string& path);

class WaitPointer {
public:
    explicit WaitPointer(Fl_Window& window);
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    Fl_Window& window_;
};

}  // namespace level_view
