/*
 * Chooses a file to open, either through the current DialogResponder when one is set or through
 * FLTK's native chooser, with the bar-separated filter rewritten into FLTK's tab-and-newline form.
 */
#include "ui/open_dialog.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <optional>
#include <vector>

#include "ui/dialog_responder.h"

namespace ui {

std::string OpenDialog::FltkFilter(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        // Splitting at every '|' keeps empty pieces: "A||B" gives "A", "" and "B".
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::string result;
    // Pieces are paired two at a time and an odd last piece is dropped: "Text|*.txt|All|*" gives
    // "Text\t*.txt\nAll\t*", and "Text" alone gives "".
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!result.empty()) result += '\n';
        result += parts[i] + '\t' + parts[i + 1];
    }
    return result;
}

bool OpenDialog::Execute() {
    // Cleared first, so every false return leaves FileName() empty.
    fileName_.clear();
    if (DialogResponder* responder = CurrentDialogResponder()) {
        std::optional<std::string> chosen = responder->ChooseFile(Title, Filter);
        // An empty optional is Cancel; a present but empty name still returns true on this path.
        if (!chosen) return false;
        fileName_ = *chosen;
        return true;
    }
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(Title.c_str());
    const std::string filter = FltkFilter(Filter);
    chooser.filter(filter.c_str());
    // show() returns nonzero when the user cancels or the chooser fails.
    if (chooser.show() != 0 || chooser.filename() == nullptr) return false;
    fileName_ = chooser.filename();
    return !fileName_.empty();
}

}  // namespace ui
