/*
 * Maps each ChangeKind and ChangeType to its JSON name and its words. The kind table is indexed by
 * the enum's value, so its rows must stay in ChangeKind order, one per kind.
 */
#include "comparison/level_changes.h"

#include <array>

namespace comparison {

namespace {

struct KindText {
    std::string_view name, one, many;
};

// Holds kChangeKinds rows, Page through Data; an extra row does not compile, and a missing one
// leaves empty texts for the last kind.
constexpr std::array<KindText, kChangeKinds> kKinds{{
    {"page", "texture page", "texture pages"},
    {"objectTexture", "object texture", "object textures"},
    {"mesh", "mesh", "meshes"},
    {"moveable", "moveable", "moveables"},
    {"staticMesh", "static mesh", "static meshes"},
    {"room", "room", "rooms"},
    {"light", "light", "lights"},
    {"square", "square", "squares"},
    {"sprite", "room sprite", "room sprites"},
    {"static", "static placed", "statics placed"},
    {"item", "item", "items"},
    {"camera", "camera", "cameras"},
    {"sink", "sink", "sinks"},
    {"flyby", "flyby sequence", "flyby sequences"},
    {"soundSource", "sound source", "sound sources"},
    {"ai", "AI object", "AI objects"},
    {"spriteTexture", "sprite texture", "sprite textures"},
    {"spriteSequence", "sprite sequence", "sprite sequences"},
    {"animatedTexture", "animated texture group", "animated texture groups"},
    {"sample", "sound sample", "sound samples"},
    {"data", "other data", "other data"},
}};

}  // namespace

std::string_view KindName(ChangeKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].name;
}

std::string_view KindWords(ChangeKind kind, bool many) {
    const KindText& text = kKinds[static_cast<std::size_t>(kind)];
    // Data's row gives the same words, "other data", for one and many.
    return many ? text.many : text.one;
}

std::string_view ChangeName(ChangeType change) {
    switch (change) {
        case ChangeType::Added:
            return "added";
        case ChangeType::Removed:
            return "removed";
        case ChangeType::Moved:
            return "moved";
        case ChangeType::Changed:
            // Changed leaves the switch and takes the return after it, which also answers any
            // value outside the enum.
            break;
    }
    return "changed";
}

}  // namespace comparison
