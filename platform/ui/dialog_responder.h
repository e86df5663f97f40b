// Lets a test answer the modal dialogs in place of a user. With no
// responder set, the real FLTK dialogs are shown.
#pragma once

#include <optional>
#include <string>

namespace ui {

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // Answers an open-file dialog: the chosen path, or nullopt for Cancel.
    virtual std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter) = 0;
    // Answers a save-file dialog: the chosen path, or nullopt for Cancel
    // (the answer of a responder that does not expect one).
    virtual std::optional<std::string> ChooseSaveFile(const std::string& /*title*/, const std::string& /*filter*/) {
        return std::nullopt;
    }
    // Called in place of showing a message box; returning closes it (OK).
    virtual void CloseMessageBox(const std::string& text, const std::string& caption) = 0;
};

// The responder in use, or null. Not owned.
DialogResponder* CurrentDialogResponder();
void SetDialogResponder(DialogResponder* responder);

}  // namespace ui
