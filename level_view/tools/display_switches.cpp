/*
 * Maps nine View menu toggles onto the view's render switches, and adds to the status line how
 * many of the shown rooms are drawn and whether the alternate state is on.
 */
#include "display_switches.h"

#include <FL/Fl_Menu_Item.H>

#include "level_view/level_gl_view.h"

namespace level_view {

namespace {

// These values index the pointer array in Run, so their order must match that array exactly; a new
// switch needs both changed together.
enum Switch { kRooms, kStatics, kItems, kSprites, kAlternate, kTextures, kWireframe, kSmooth, kOpenings };

}  // namespace

std::vector<MenuEntry> DisplaySwitches::MenuEntries() const {
    // Entries marked `on` start ticked. Alternate rooms, Wireframe and Smooth magnification start
    // unticked.
    const int on = FL_MENU_TOGGLE | FL_MENU_VALUE;
    return {
        {"View/Rooms", '1', on, kRooms, "rooms", ""},
        {"View/Static meshes", '2', on, kStatics, "static meshes", ""},
        {"View/Items", '3', on, kItems, "items", ""},
        {"View/Sprites", 0, on, kSprites, "", ""},
        {"View/Alternate rooms", '4', FL_MENU_TOGGLE | FL_MENU_DIVIDER, kAlternate, "alternate rooms", ""},
        {"View/Textures", '5', on, kTextures, "textures", ""},
        {"View/Wireframe", '6', FL_MENU_TOGGLE, kWireframe, "wireframe", ""},
        {"View/Smooth magnification", '8', FL_MENU_TOGGLE, kSmooth, "smooth magnification", ""},
        {"View/Draw what openings show", 0, on | FL_MENU_DIVIDER, kOpenings, "", ""},
    };
}

void DisplaySwitches::Run(int id, bool on) {
    // The current toggles are copied, one field is changed and the whole set is handed back, so
    // every other switch keeps its value.
    world_render::ViewToggles toggles = host_.View().Toggles();
    bool* switched[] = {&toggles.rooms,     &toggles.staticMeshes,        &toggles.items,
                        &toggles.sprites,   &toggles.alternateRooms,      &toggles.textures,
                        &toggles.wireframe, &toggles.smoothMagnification, &toggles.throughOpenings};
    // An id outside the enum leaves the toggles untouched.
    if (id < kRooms || id > kOpenings) return;
    *switched[id] = on;
    host_.View().SetToggles(toggles);
    host_.StatusChanged();
}

void DisplaySwitches::AddStatus(std::vector<std::string>& parts) const {
    const LevelGlView& view = host_.View();
    // No rooms part until the view shows rooms. Example: 12 drawn of 40 gives "rooms drawn 12 of
    // 40".
    if (view.RoomsShown() > 0)
        parts.push_back("rooms drawn " + std::to_string(view.RoomsDrawn()) + " of " +
                        std::to_string(view.RoomsShown()));
    if (view.Toggles().alternateRooms) parts.push_back("alternate state");
}

}  // namespace level_view
