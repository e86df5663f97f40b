// Answers dialogs for a test: file choices come from a queue (empty queue
// means Cancel), message boxes are recorded and closed.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialog_responder.h"

struct ShownMessage {
    std::string text;
    std::string caption;
};

class RecordingResponder : public ui::DialogResponder {
public:
    RecordingResponder() { ui::SetDialogResponder(this); }
    ~RecordingResponder() override { ui::SetDialogResponder(nullptr); }

    std::optional<std::string> ChooseFile(const std::string& title, const std::string& filter) override {
        fileDialogs.push_back({title, filter});
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void CloseMessageBox(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption});
        if (whileMessageShown) whileMessageShown();
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<ShownMessage> fileDialogs;  // title, filter of each dialog shown
    std::vector<ShownMessage> messages;
    std::function<void()> whileMessageShown;
};
