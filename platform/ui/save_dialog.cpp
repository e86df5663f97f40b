/*
 * Chooses a name to save under like OpenDialog::Execute. A current DialogResponder answers in
 * place of the native chooser, which reuses OpenDialog::FltkFilter, starts at StartName and
 * confirms before overwriting.
 */
#include "ui/save_dialog.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <optional>

#include "ui/dialog_responder.h"
#include "ui/open_dialog.h"

namespace ui {

bool SaveDialog::Execute() {
    // Cleared first, so every false return leaves FileName() empty.
    fileName_.clear();
    if (DialogResponder* responder = CurrentDialogResponder()) {
        std::optional<std::string> chosen = responder->ChooseSaveFile(Title, Filter);
        if (!chosen) return false;
        fileName_ = *chosen;
        return true;
    }
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title(Title.c_str());
    const std::string filter = OpenDialog::FltkFilter(Filter);
    chooser.filter(filter.c_str());
    chooser.preset_file(StartName.c_str());
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
    if (chooser.show() != 0 || chooser.filename() == nullptr) return false;
    fileName_ = chooser.filename();
    return !fileName_.empty();
}

}  // namespace ui
