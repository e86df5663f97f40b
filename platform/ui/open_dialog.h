// Open-file dialog: a title, a filter of one or more "description|pattern"
// pairs ("Text files|*.txt|All|*"), and the chosen file name.
#pragma once

#include <string>

namespace ui {

class OpenDialog {
public:
    std::string Title;
    std::string Filter;

    // Shows the dialog modally; true when a file was chosen (FileName() is
    // then its path), false on Cancel (FileName() is empty).
    bool Execute();
    const std::string& FileName() const { return fileName_; }

    // The filter in FLTK's form: "description\tpattern" entries, one a line.
    static std::string FltkFilter(const std::string& filter);

private:
    std::string fileName_;
};

}  // namespace ui
