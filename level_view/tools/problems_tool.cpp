/*
 * Joins the session's problem lines and the last export's left-out lines into one message box.
 * Each list is cut to its first kMostProblemsListed lines.
 */
#include "problems_tool.h"

#include "ui/message_box.h"

namespace level_view {

namespace {

constexpr std::size_t kMostProblemsListed = 20;

}  // namespace

std::vector<MenuEntry> ProblemsTool::MenuEntries() const {
    return {{"View/Problems...", 0, 0, 0, "", ""}};
}

void ProblemsTool::Run(int, bool) {
    const std::vector<std::string> lines = host_.Session().Problems().Lines();
    // With no problems the text opens with the all-clear line, and any export lines still follow
    // it.
    std::string text = lines.empty() ? "The level view found nothing wrong with this level." : "";
    for (std::size_t line = 0; line < lines.size() && line < kMostProblemsListed; ++line)
        text += (line > 0 ? "\n" : "") + lines[line];
    const std::vector<std::string> leftOut = host_.Session().ExportProblems().Lines();
    // The heading appears only when the last export left something out.
    if (!leftOut.empty()) text += "\n\nThe last export left out:";
    for (std::size_t line = 0; line < leftOut.size() && line < kMostProblemsListed; ++line)
        text += "\n" + leftOut[line];
    ui::ShowMessageBox(text, "Level view", &host_.Window());
}

}  // namespace level_view
