/*
 * Opens a level document for the view, turning any std::exception thrown while reading into a
 * failed result with one memory message, gives a file's name fit for a notice, and holds the wait
 * cursor over a window while a WaitPointer lives.
 */
#include "level_opener.h"

#include <FL/Fl.H>

#include <exception>
#include <filesystem>

#include "document/open_level_document.h"
#include "text_output/terminal_text.h"

namespace level_view {

OpenedLevel OpenLevelFile(const std::string& path) {
    try {
        return document::OpenLevelDocument(path);
    } catch (const std::exception&) {
        return OpenedLevel::Failure("there is not memory enough to read it");
    }
}

std::string ShownFileName(const std::string& path) {
    return text_output::TerminalText(std::filesystem::path(path).filename().string());
}

WaitPointer::WaitPointer(Fl_Window& window) : window_(window) {
    window_.cursor(FL_CURSOR_WAIT);
    // Flushes so the wait cursor shows before the long read blocks the event loop.
    Fl::flush();
}

WaitPointer::~WaitPointer() {
    window_.cursor(FL_CURSOR_DEFAULT);
}

}  // namespace level_view
