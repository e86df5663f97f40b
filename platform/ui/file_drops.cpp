/*
 * Intercepts FLTK's drag-and-drop events for one window. While drops are accepted, it claims
 * enter, drag and release, then takes the plain-text paste that follows and parses it into paths.
 * It posts a zero-delay timeout so the handler runs after FLTK has finished the drop, and the
 * pending paths wait in droppedPaths_ until that timeout fires.
 */
#include "ui/file_drops.h"

#include <FL/Fl.H>

#include <cstring>
#include <string_view>
#include <utility>

#include "ui/dropped_files.h"
#include "ui/exception_report.h"

namespace ui {

FileDrops::~FileDrops() {
    Fl::remove_timeout(DropPosted, this);
}

bool FileDrops::TakesDrops() const {
    return handler_ && window_.active() && (Fl::modal() == nullptr || Fl::modal() == &window_);
}

std::optional<int> FileDrops::Handle(int event) {
    switch (event) {
        case FL_DND_ENTER:
        case FL_DND_DRAG:
        case FL_DND_RELEASE:
            // The paste that follows a release goes to the widget below the
            // mouse, so that must be the window.
            if (!TakesDrops()) return 0;
            Fl::belowmouse(&window_);
            return 1;
        case FL_DND_LEAVE:
            if (TakesDrops()) return 1;
            return std::nullopt;
        case FL_PASTE:
            if (!TakesDrops() || std::strcmp(Fl::event_clipboard_type(), Fl::clipboard_plain_text) != 0)
                return std::nullopt;
            droppedPaths_ =
                DroppedFilePaths(std::string_view(Fl::event_text(), static_cast<size_t>(Fl::event_length())));
            Fl::remove_timeout(DropPosted, this);  // a later drop replaces one not yet delivered
            if (!droppedPaths_.empty()) Fl::add_timeout(0.0, DropPosted, this);
            return 1;
        default:
            return std::nullopt;
    }
}

void FileDrops::DropPosted(void* data) {
    FileDrops* drops = static_cast<FileDrops*>(data);
    // Moving the paths out before calling the handler lets a drop that arrives during the handler
    // refill droppedPaths_ without touching this list.
    const std::vector<std::string> paths = std::move(drops->droppedPaths_);
    drops->droppedPaths_.clear();
    if (drops->handler_ && drops->window_.shown()) RunGuarded([&] { drops->handler_(paths); });
}

}  // namespace ui
