/*
 * Holds the single process-wide responder pointer; setting it does not take ownership.
 */
#include "ui/dialog_responder.h"

namespace ui {
namespace {
DialogResponder* responder = nullptr;
}

DialogResponder* CurrentDialogResponder() {
    return responder;
}
void SetDialogResponder(DialogResponder* newResponder) {
    responder = newResponder;
}

}  // namespace ui
