// Save-file dialog: a title, a filter as the open dialog takes it, a name
// to start from, and the file name chosen (which may not exist yet). The
// dialog asks before a file is replaced.
#pragma once

#include <string>

namespace ui {

class SaveDialog {
public:
    std::string Title;
    std::string Filter;
    std::string StartName;

    // Shows the dialog modally; true when a name was chosen (FileName()
    // is then its path), false on Cancel.
    bool Execute();
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace ui
