// What the world decode found wrong, one line per kind with its first
// case. Problems inside meshes (their faces, mesh pointers, mesh trees) are
// reported in the object model's words (level/mesh_problem_kinds.h), for
// the meshes the world uses.
#pragma once

#include <string_view>
#include <utility>

#include "level/problem_list.h"

namespace world {

namespace problem {
// Each constant below is a problem kind, passed as the first argument of WorldProblems::Report.
// Its text is the kind itself: the part before the colon says what was found, and the part after
// it says what becomes of it.
inline constexpr std::string_view kRoomFaceVertexMissing =
    "Room face refers to a vertex its room does not have: face left out";
inline constexpr std::string_view kRoomFaceTextureMissing =
    "Room face refers to an object texture that does not exist: drawn without texture";
inline constexpr std::string_view kRoomFacePageMissing =
    "Room face uses a texture page that does not exist: drawn without texture";
inline constexpr std::string_view kAlternateRoomMissing =
    "Room names an alternate room that does not exist: it has no alternate";
// Kept apart from kAlternateRoomMissing, so a room naming itself shows as its own kind.
inline constexpr std::string_view kAlternateRoomItself = "Room names itself as its alternate: it has no alternate";
// The two adjacent literals are joined by the compiler into one, so the view spans the whole text.
inline constexpr std::string_view kAlternateRoomPaired =
    "Rooms name alternates in a cycle or chain: a room that is another's alternate, or is named as one, keeps the "
    "first pair in room order and no other";
inline constexpr std::string_view kStaticMeshIdMissing =
    "Static mesh placed in a room names no static mesh of the level: not placed";
inline constexpr std::string_view kStaticsPastLimit =
    "The level places more static meshes than the world holds: those past the limit are left out";
inline constexpr std::string_view kItemsPastLimit =
    "The level has more items than the world holds: those past the limit are left out";
inline constexpr std::string_view kItemRoomMissing = "Item lies in a room that does not exist: left out";
// Items drawn as markers are not among the placements TargetsInState builds, so CastRay meets them
// only through a mesh that a view adds in RayTargets::viewMeshes.
inline constexpr std::string_view kItemMoveableMissing =
    "Item's type matches no moveable of the level: drawn as a marker";
inline constexpr std::string_view kKeyframeShort =
    "Moveable's resting keyframe runs past the end of the frames: the meshes it leaves out are not turned";
inline constexpr std::string_view kAnimationMissing =
    "Moveable's first animation lies past the level's animations: it has none and keeps its resting pose";
inline constexpr std::string_view kAnimationRangeShared =
    "Moveable's animations are another moveable's: the first keeps them, the other its resting pose";
inline constexpr std::string_view kAnimationFrameRateZero =
    "Animation has no ticks between its keyframes: it shows the resting pose";
inline constexpr std::string_view kAnimationTicksReversed =
    "Animation's last tick comes before its first: it shows the resting pose";
inline constexpr std::string_view kAnimationFrameSizeSmall =
    "Animation's keyframes are too small for its moveable's meshes: it keeps its last good keyframe";
inline constexpr std::string_view kAnimationFramesPast =
    "Animation's keyframes run past the end of the frames: it keeps its last good keyframe";
inline constexpr std::string_view kAnimationNextMissing =
    "Animation's next animation lies past the level's animations: it has none";
inline constexpr std::string_view kAnimationBudgetSpent =
    "Moveable's animations hold more keyframes than are decoded: the animations past the limit keep their last "
    "keyframe decoded";
// TargetsInState applies its own bound of kMostPlacements placed meshes. It counts statics first,
// then each posed item whole, and stops at the first item that would pass the bound. For example,
// were the bound 10, after 8 statics an item of 3 meshes and every later item are not met.
inline constexpr std::string_view kPoseBudgetSpent =
    "Items use moveables of more meshes than the level view poses: the items past the limit are drawn as markers";
inline constexpr std::string_view kMeshLightingShort =
    "Mesh has fewer normals or shades than vertices: drawn without its lighting";
inline constexpr std::string_view kSampleCut =
    "Sound sample runs past the end of the samples: it and the samples after it are left out";
inline constexpr std::string_view kSamplesPastLimit =
    "Level claims more sound samples than a level's sounds can name: the samples past the limit are left out";
inline constexpr std::string_view kSamplesShort =
    "The level's trailing bytes hold more than its sound samples: the bytes after the last sample are not used";
inline constexpr std::string_view kSquaresShort =
    "Room holds fewer squares than its grid: the squares it lacks are left out";
inline constexpr std::string_view kSquareRoomMissing = "Square's room below or above does not exist: kept as stored";
inline constexpr std::string_view kSquareLeadsIntoItself =
    "Square opens, or leads below or above, into its own room: kept as stored";
inline constexpr std::string_view kFloorListStartsPast =
    "Square's floor-data list starts past the end of the floor data: it has none";
inline constexpr std::string_view kFloorListPastEnd =
    "Square's floor-data list runs past the end of the floor data: it ends there";
inline constexpr std::string_view kFloorListsTooLong =
    "The squares' floor-data lists overlap so much that they hold more than twice the floor data: the rest of "
    "the lists is left out";
inline constexpr std::string_view kFloorFunctionUnknown =
    "Floor-data entry of an unknown function: the square's list ends there";
inline constexpr std::string_view kOpeningRoomMissing =
    "Floor data opens into a room that does not exist: kept as stored";
inline constexpr std::string_view kTriggersPastLimit =
    "The squares hold more triggers than are listed: those past the limit are left out of the list of triggers";
inline constexpr std::string_view kTriggerKindUnknown = "Trigger of an unknown kind: shown by number";
inline constexpr std::string_view kTriggerActionUnknown = "Trigger action of an unknown kind: shown by number";
inline constexpr std::string_view kTriggerItemMissing =
    "Trigger names an item that does not exist: kept, shown as missing";
inline constexpr std::string_view kTriggerCameraMissing =
    "Trigger names a camera that does not exist: kept, shown as missing";
inline constexpr std::string_view kTriggerFlybyMissing =
    "Trigger names a flyby sequence that does not exist: kept, shown as missing";
inline constexpr std::string_view kCameraRoomMissing = "Camera lies in a room that does not exist: kept as stored";
inline constexpr std::string_view kFlybyRoomMissing = "Flyby camera lies in a room that does not exist: kept as stored";
inline constexpr std::string_view kSoundMissing =
    "Sound source plays a sound that the sound map or the sound details do not hold: kept as stored";
inline constexpr std::string_view kAiRoomMissing = "AI object lies in a room that does not exist: kept as stored";
inline constexpr std::string_view kRoomSpriteVertexMissing =
    "Room sprite stands on a vertex its room does not have: kept, placed nowhere";
inline constexpr std::string_view kSpriteTextureMissing =
    "Sprite names a sprite texture that does not exist: kept, drawn as nothing";
// PlaceSprites reports this when TakeTexture finds the page at or past world.pageCount. It
// describes the case as, say, "room 3, sprite texture 12" or "item 40, sprite texture 7", and the
// sprite is then not placed.
inline constexpr std::string_view kSpritePageMissing =
    "Sprite texture lies on a texture page that does not exist: the sprite is not drawn";
// PlaceSprites reports this once, after both of its passes, with the number kept. That number is
// then exactly kMostPlacements, since keep stops adding at that size.
inline constexpr std::string_view kSpritesPastLimit =
    "The level has more sprites than the world holds: those past the limit are left out";
inline constexpr std::string_view kAnimatedTexturesPastEnd =
    "Animated texture groups run past the end of their array: the groups past it are left out";
inline constexpr std::string_view kAnimatedTextureMissing =
    "Animated texture group names an object texture that does not exist: kept as stored";
}  // namespace problem

// The decode's one door to the problem list.
class WorldProblems {
public:
    // Holds a reference, so the ProblemList given here must outlive this object. Each decode step
    // handed this object reports into that same list.
    explicit WorldProblems(ProblemList& problems) : problems_(problems) {}

    // The description is forwarded unbuilt rather than as a string, so whether and when it becomes
    // text is up to ProblemList::Add. PlaceSprites, for instance, passes a lambda that builds
    // "room 3, sprite texture 12" from the room and texture numbers.
    template <class Describe>
    void Report(std::string_view kind, Describe&& describe) {
        problems_.Add(kind, std::forward<Describe>(describe));
    }
    // Whether anything reported is kept: a caller may skip work whose only
    // use is a report.
    bool Listing() const { return problems_.Keeps(); }
    // Hands `found` to ProblemList::Append, so problems gathered in a separate list end up in the
    // list this object reports to.
    void Join(const ProblemList& found) { problems_.Append(found); }

private:
    // A reference member: the class cannot be copy-assigned, and every report goes straight to the
    // caller's list.
    ProblemList& problems_;
};

}  // namespace world
