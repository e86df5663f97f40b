// File > Export as glTF... (Ctrl+E): what the view shows (the level, or the
// object of object mode) written as glTF beside the window's thread, with a
// progress bar and Cancel under the view; the status line says where, and
// what the export left out is listed with the level's problems.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Progress.H>

#include <memory>
#include <string>

#include "level_view/background_export.h"
#include "level_view/level_tool.h"

namespace level_view {

class ExportTool : public LevelTool {
public:
    explicit ExportTool(ToolHost& host);
    ~ExportTool() override;

    std::vector<MenuEntry> MenuEntries() const override;
    void Run(int id, bool on) override;
    std::vector<Panel> Panels() override;
    void WindowHidden() override;

    // Asks for the path with a save dialog, then exports.
    void ExportShownAs();
    // Starts the export; refusals are said at once.
    void ExportShown(const std::string& path);
    bool Exporting() const { return job_ != nullptr; }
    // As the Cancel button does.
    void CancelExport();
    // The progress bar's words ("" with no export).
    std::string ProgressText() const { return progressText_; }

private:
    static void Poll(void* data);
    // Reports the export that ended and takes the progress bar away.
    void Finished();

    Fl_Group* strip_;
    Fl_Progress* bar_;
    Fl_Button* cancel_;
    std::string progressText_;
    std::string what_;  // "the level", "Moveable 3 ..."
    std::string path_;
    std::unique_ptr<BackgroundExport> job_;
};

}  // namespace level_view
