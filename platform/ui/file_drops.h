// Files dragged from a file manager onto a top-level window: the window
// takes the drop itself, wherever it lands (an edit box under the pointer
// would otherwise take a file's name as text), and its handler fires with
// the paths once the drop is over (the source is told the drop is done
// first, so a dialog opened by the handler does not hold it up). Drops are
// refused while the handler is empty, or the window is disabled or another
// window is modal (a dialog is open).
#pragma once

#include <FL/Fl_Window.H>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

using FilesDroppedHandler = std::function<void(const std::vector<std::string>& paths)>;

class FileDrops {
public:
    // Both belong to the window's owner and outlive this object.
    FileDrops(Fl_Window& window, const FilesDroppedHandler& handler) : window_(window), handler_(handler) {}
    ~FileDrops();
    FileDrops(const FileDrops&) = delete;
    FileDrops& operator=(const FileDrops&) = delete;

    // Called first from the window's handle(): the answer to an event of
    // the drop, or nothing for an event the window handles as usual.
    std::optional<int> Handle(int event);

private:
    static void DropPosted(void* data);
    bool TakesDrops() const;

    Fl_Window& window_;
    const FilesDroppedHandler& handler_;
    std::vector<std::string> droppedPaths_;
};

}  // namespace ui
