/*
 * Selects what a click hits in the level view and shows its details as HTML in a docked panel.
 * Click picks through the view and hands the hit, or an empty selection, to the host, whose
 * SelectionChanged leads back to Refresh. Refresh asks every tool in turn for DetailsOf the
 * selection and shows the first answer. Linked sends links in that text back through the host, so
 * whichever tool knows a link selects what it names.
 */
#include "selection_tool.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/highlight_lines.h"
#include "level_view/level_gl_view.h"
#include "level_view/selection_details.h"
#include "level_view/square_details.h"

// Last: it brings the X headers, whose macros (None) clash with others.
#include <FL/Fl_Help_View.H>

namespace level_view {

namespace {

// The panel's width in pixels, used both for the widget and for its dock.
constexpr int kDetailsWidth = 300;

}  // namespace

SelectionTool::SelectionTool(ToolHost& host) : LevelTool(host) {
    // The widget is handed to the host through Panels and starts hidden until Refresh has
    // something to show.
    details_ = new Fl_Help_View(0, 0, kDetailsWidth, 100);
    details_->textsize(12);
    // user_data carries this tool, so the static Linked callback can reach it.
    details_->user_data(this);
    details_->link(Linked);
    details_->hide();
}

bool SelectionTool::DetailsShown() const {
    return details_->visible() != 0;
}

Fl_Widget& SelectionTool::Details() {
    return *details_;
}

std::string SelectionTool::DetailsHtml() const {
    return details_->value() != nullptr ? details_->value() : "";
}

std::vector<MenuEntry> SelectionTool::MenuEntries() const {
    return {{"View/Details", 'i', FL_MENU_TOGGLE | FL_MENU_VALUE, 0, "details of the selection", ""}};
}

std::vector<KeyHelp> SelectionTool::Keys() const {
    return {{KeyHelp::Section::Mouse, "Click", "select what is under the pointer"},
            {KeyHelp::Section::Keys, "Esc", "clear the selection"}};
}

std::vector<Panel> SelectionTool::Panels() {
    return {{details_, Dock::ColumnTop, kDetailsWidth}};
}

void SelectionTool::Run(int, bool on) {
    ShowDetails(on);
}

void SelectionTool::ShowDetails(bool wanted) {
    wanted_ = wanted;
    host_.CheckMenuEntry("View/Details", wanted);
    Refresh();
}

bool SelectionTool::Key(int key, bool inView) {
    // Esc is left to other tools when it did not come from the view or when nothing is selected.
    if (!inView || key != FL_Escape || Empty(host_.Session().selection)) return false;
    host_.Select(std::monostate{});
    return true;
}

bool SelectionTool::Click(int x, int y) {
    // In object mode, clicks are left to other tools.
    if (host_.ObjectMode()) return false;
    const std::optional<world::RayHit> hit = host_.View().PickAt(x, y);
    // A click on nothing clears the selection, and the click counts as handled either way.
    host_.Select(hit ? Selection(*hit) : Selection(std::monostate{}));
    return true;
}

std::optional<SelectionShape> SelectionTool::ShapeOf(const Selection& selection) {
    const world::RayHit* hit = HitOf(selection);
    // Only hit selections get a shape here; other kinds return nothing so another tool can answer.
    if (hit == nullptr) return std::nullopt;
    const world::World& world = host_.View().ShownWorld();
    SelectionShape shape;
    // A room is outlined as its box about the face clicked.
    const bool room = hit->kind == world::HitKind::Room;
    shape.outline.push_back(
        {room ? kSelectedRoomStyle : kSelectedStyle, HighlightLines(world, *hit, OutlineOf::Whole)});
    // A room gets two outlines: its whole box in the room style, then the clicked face in the
    // selected style.
    if (room) shape.outline.push_back({kSelectedStyle, HighlightLines(world, *hit, OutlineOf::HitFace)});
    shape.frame = HitBounds(world, *hit);
    return shape;
}

std::optional<std::string> SelectionTool::DetailsOf(const Selection& selection) {
    const world::RayHit* hit = HitOf(selection);
    if (hit == nullptr) return std::nullopt;
    LevelSession& session = host_.Session();
    return SelectionDetailsHtml(host_.View().ShownWorld(), *hit, &session.Listing(), &session.Hidden(),
                                &host_.TypeNames());
}

bool SelectionTool::FollowLink(const std::string& link) {
    const world::World& world = host_.View().ShownWorld();
    std::string named = link;
    // For example, "levelitem:12" selects the placed item whose item number is 12; when several
    // match, the last one is taken. When none matches, the link goes on unchanged.
    if (link.rfind("levelitem:", 0) == 0) {
        // A trigger names an item by its index in the level's items.
        const std::string number = link.substr(10);
        for (std::size_t placed = 0; placed < world.items.size(); ++placed)
            if (std::to_string(world.items[placed].item) == number) named = "item:" + std::to_string(placed);
    }
    const std::optional<world::RayHit> hit = HitOfLink(world, named);
    return hit && host_.Select(*hit, true);
}

void SelectionTool::Refresh() {
    const Selection& selection = host_.Session().selection;
    // The panel shows only when it is wanted, something is selected and object mode is off.
    const bool shown = wanted_ && !Empty(selection) && !host_.ObjectMode();
    if (shown) {
        std::string html;
        // Tools are asked in the host's order and the first answer wins. When none answers, the
        // panel gets empty text.
        for (LevelTool* tool : host_.Tools()) {
            if (std::optional<std::string> details = tool->DetailsOf(selection)) {
                html = std::move(*details);
                break;
            }
        }
        // The panel keeps its place in a long text while the same thing stays selected.
        const int top = details_->topline();
        // Setting the same text again would reset the scroll, so identical text is left as it is
        // and its top line put back.
        const bool same = details_->value() != nullptr && html == details_->value();
        if (!same) details_->value(html.c_str());
        if (same) details_->topline(top);
    }
    // PanelsChanged runs only when visibility flips, so a change of text alone does not lay the
    // panels out again.
    if (shown == (details_->visible() != 0)) return;
    if (shown) {
        details_->show();
    } else {
        details_->hide();
    }
    host_.PanelsChanged();
}

const char* SelectionTool::Linked(Fl_Widget* widget, const char* link) {
    auto* tool = static_cast<SelectionTool*>(widget->user_data());
    // Links go through the host, so any tool's FollowLink can take them, not only this tool's.
    if (tool != nullptr && link != nullptr) tool->host_.FollowLink(link);
    // The panel never loads a link as a file: the window shows what it names.
    return nullptr;
}

}  // namespace level_view
