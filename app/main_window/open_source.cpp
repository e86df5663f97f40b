// File > Open Source: choose a level file, read it, build what is drawn
// from it and list its moveables and static meshes.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "document/open_level_document.h"
#include "level_view_link.h"
#include "main_form.h"
#include "main_unit.h"
#include "ui/exception_report.h"
#include "ui/message_box.h"
#include "ui/text_conversion.h"

namespace {

constexpr size_t kMostProblemsListed = 20;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string DamagedFileText(const std::string& path, const std::vector<std::string>& problems) {
    const size_t listed = std::min(problems.size(), kMostProblemsListed);
    std::vector<std::string> shown(problems.begin(), problems.begin() + static_cast<std::ptrdiff_t>(listed));
    if (problems.size() > shown.size()) {
        shown.push_back("... and " + ui::IntToStr(static_cast<long long>(problems.size() - shown.size())) + " more.");
    }
    return "\"" + path + "\" is damaged; what could be read is listed and can be viewed.\n\n" + Lines(shown);
}

// Clears a flag when it goes out of scope.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

}  // namespace

void TForm1::Open1Click([[maybe_unused]] Fl_Widget* Sender) {
    if (opening_) return;
    OpenDialog1.Title = "Abrir Archivo de Tomb Raider 4";
    OpenDialog1.Filter = "Tomb Raider 4|*.tr4";
    if (!OpenDialog1.Execute()) return;
    OpenLevel(OpenDialog1.FileName());
}

void TForm1::OpenLevel(const std::string& path) {
    if (opening_) return;
    Raised opening(opening_);
    ui::BusyCursor busy(*this);

    // Read into a document of its own first: a file that cannot be read
    // leaves the level shown, its lists and its selection as they were.
    auto opened = document::OpenLevelDocument(path);
    if (!opened) {
        SetBusy(false);
        ui::ShowMessageBox(opened.error(), ui::ApplicationTitle(), this);
        return;
    }
    // The record the panel builds from: views of the document's arrays.
    trLevel loaded = (*opened)->RecordView();

    // The level shown before goes: nothing may reach its objects any more.
    ListBox1.Clear();
    ListBox2.Clear();
    ReleaseLevelObjects();
    currentLevel = std::move(loaded);
    shownDocument = std::move(*opened);
    shownLevel.readProblems = shownDocument->Problems();

    LevelSceneHooks hooks;
    hooks.meshesParsed = [this](int meshCount) { GroupBox1.SetCaption("Meshes: " + ui::IntToStr(meshCount)); };
    hooks.beforePages = [this](bool use32Bit) {
        SetBusy(false);
        ui::ShowMessageBox(use32Bit ? "Se renderiza con 32 bits" : "Se renderiza con 16 bits", "", this);
        SetBusy(true);
    };
    // Without a device no page or buffer can be made: the objects are still
    // built and listed, and nothing reports pages as missing.
    const bool drawing = DeviceReady();
    shownLevel.Build(drawing ? &*d3dMain : nullptr, drawing ? d3dDevice.get() : nullptr, hooks);

    for (size_t index = 0; index < moveableObjects.size(); ++index) {
        ListBox1.Add("Moveable:" + ui::IntToStr(static_cast<long long>(index)));
    }
    for (size_t index = 0; index < staticMeshObjects.size(); ++index) {
        ListBox2.Add("Static Mesh:" + ui::IntToStr(static_cast<long long>(index)));
    }

    LevelViewFollowsOpenedLevel();

    const std::vector<std::string> problems = shownLevel.Problems().Lines();
    if (!problems.empty()) {
        SetBusy(false);
        ui::ShowMessageBox(DamagedFileText(path, problems), ui::ApplicationTitle(), this);
    }
}
