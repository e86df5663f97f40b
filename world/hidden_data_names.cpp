/*
 * Turns the numbers held in the hidden data into the words the views show. Known numbers index
 * fixed tables, and any number past a table's end becomes a word and the number through Numbered,
 * so nothing stored is lost. A trigger action's words are built in three parts (verb, target,
 * timing) that ActionWords joins.
 */
#include "hidden_data_names.h"

#include <array>
#include <string_view>

namespace world {
namespace {

// Indexed by the trigger kind (a trigger entry's sub-function), 0 to 16.
constexpr std::array<std::string_view, kKnownTriggerKinds> kTriggerKinds{
    "trigger",  "pad",      "switch",    "key hole",     "pickup",       "heavy",
    "anti-pad", "combat",   "dummy",     "anti-trigger", "heavy switch", "heavy anti-trigger",
    "monkey",   "skeleton", "tightrope", "crawl",        "climb"};

// Indexed by action number, in the order of trigger_action's constants, 0 to 13.
constexpr std::array<std::string_view, trigger_action::kKnownActions> kActions{
    "item",         "camera",      "current", "alternate state", "alternate on", "alternate off", "look at",
    "end of level", "music track", "effect",  "secret found",    "clear bodies", "flyby",         "cut scene"};

// Indexed by RoomLight::type, 0 to 4.
constexpr std::array<std::string_view, 5> kLightTypes{"sun", "point", "spot", "shadow", "fog bulb"};

// E.g. Numbered("kind", 20) gives "kind 20".
std::string Numbered(std::string_view word, unsigned number) {
    return std::string(word) + ' ' + std::to_string(number);
}

}  // namespace

std::string FloorFunctionName(std::uint8_t function) {
    using namespace floor_function;
    // Only the single-number functions are named here; the splits 7 to 18 fall through to the
    // range check below.
    switch (function) {
        case kOpening:
            return "opening";
        case kFloorSlope:
            return "floor slope";
        case kCeilingSlope:
            return "ceiling slope";
        case kTrigger:
            return "trigger";
        case kDeath:
            return "death";
        case kClimbableWalls:
            return "climbable walls";
        case kMonkeyBars:
            return "monkey bars";
        default:
            break;
    }
    if (function >= kFirstSplit && function <= kLastSplit) {
        // Functions 7, 8 and 11 to 14 split a floor and 9, 10 and 15 to 18 a ceiling; 11 and up
        // also have one triangle as an opening. So 12 gives "floor triangles, one an opening" and
        // 9 gives "ceiling triangles", while the further switches 20 and 21 fall to "function 20".
        const bool floor = function <= 8 || (function >= 11 && function <= 14);
        const bool opening = function >= 11;
        return std::string(floor ? "floor" : "ceiling") + " triangles" + (opening ? ", one an opening" : "");
    }
    return Numbered("function", function);
}

std::string TriggerKindName(std::uint8_t kind) {
    return kind < kTriggerKinds.size() ? std::string(kTriggerKinds[kind]) : Numbered("kind", kind);
}

std::string ActionName(std::uint8_t action) {
    return action < kActions.size() ? std::string(kActions[action]) : Numbered("action", action);
}

std::string LightTypeName(std::uint8_t type) {
    return type < kLightTypes.size() ? std::string(kLightTypes[type]) : Numbered("type", type);
}

std::string ActionTarget(const TriggerAction& action) {
    using namespace trigger_action;
    std::string_view named;
    // Only these four kinds get "(missing)" appended. Any other action returns its own name and
    // parameter, e.g. action 8 with parameter 5 gives "music track 5".
    switch (action.action) {
        case kItem:
        case kLookAt:
            named = "item";
            break;
        case kCamera:
            named = "camera";
            break;
        case kCurrent:
            named = "sink";
            break;
        case kFlyby:
            named = "flyby";
            break;
        default:
            return Numbered(ActionName(action.action), action.parameter);
    }
    // E.g. an item action with parameter 900 whose item does not exist gives "item 900 (missing)".
    return Numbered(named, action.parameter) + (action.targetExists ? "" : " (missing)");
}

std::string ActionVerb(const TriggerAction& action) {
    using namespace trigger_action;
    switch (action.action) {
        case kItem:
            return "activates ";
        case kLookAt:
            return "looks at ";
        case kCurrent:
            return "current toward ";
        default:
            // Cameras, flybys and actions without a target get no verb, so ActionWords begins with
            // the target, as in "camera 3 for 4 s".
            return {};
    }
}

std::string ActionTiming(const TriggerAction& action) {
    // A hold time is written only for camera actions, so a flyby with timing shows at most "
    // once". A camera with timer 4 and once set gives " for 4 s once".
    if (!action.hasTiming) return {};
    std::string words;
    if (action.action == trigger_action::kCamera) words += " for " + std::to_string(action.timer) + " s";
    if (action.once) words += " once";
    return words;
}

// E.g. an item action with parameter 17 gives "activates " + "item 17" + "" = "activates item 17".
std::string ActionWords(const TriggerAction& action) {
    return ActionVerb(action) + ActionTarget(action) + ActionTiming(action);
}

std::string PositionText(const Position& position) {
    return std::to_string(position.x) + ", " + std::to_string(position.y) + ", " + std::to_string(position.z);
}

}  // namespace world
