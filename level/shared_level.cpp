/*
 * Turns one level record into two owners of the same memory. ShareLevelArrays must run first, on
 * the record that was read, and marks every array (each room's too) as shared. LevelView can then
 * build a second record from the const original: scalars and fixed arrays are copied, and each
 * array field becomes a SharedView of the original's. The two functions name the same fields, and
 * the static_asserts below tie that list to the record's layout.
 */
#include "shared_level.h"

#include <algorithm>
#include <cstring>

namespace {

// Every field of the record is named below; a field added to the record
// changes its size and stops the build here until it is named too.
static_assert(sizeof(trRoom) == 320, "name the new field of trRoom in ShareRoom and RoomView");
static_assert(sizeof(trLevel) == 1936, "name the new field of trLevel in ShareLevelArrays and LevelView");

// Takes the room by non-const reference because sharing changes each array in place; the room's
// eight arrays are the ones RoomView later asks for views of.
void ShareRoom(trRoom& room) {
    room.vertices.Share();
    room.rectangles.Share();
    room.triangles.Share();
    room.sprites.Share();
    room.portals.Share();
    room.sectors.Share();
    room.lights.Share();
    room.statics.Share();
}

// Builds one room of the view record: counts and flags copied, arrays as views. It is only valid
// on a room that ShareRoom has already shared.
trRoom RoomView(const trRoom& room) {
    // Value-initialised, so every field starts at zero before each is assigned from the source
    // room.
    trRoom view{};
    // info is a plain C array, which cannot be assigned, so it is copied element by element.
    std::copy(std::begin(room.info), std::end(room.info), std::begin(view.info));
    view.numDataWords = room.numDataWords;
    view.numVertices = room.numVertices;
    view.numRectangles = room.numRectangles;
    view.numTriangles = room.numTriangles;
    view.numSprites = room.numSprites;
    // From here each array field takes a view of the source room's memory; no vertex, face or
    // sector bytes are copied.
    view.vertices = room.vertices.SharedView();
    view.rectangles = room.rectangles.SharedView();
    view.triangles = room.triangles.SharedView();
    view.sprites = room.sprites.SharedView();
    view.numPortals = room.numPortals;
    view.numZSectors = room.numZSectors;
    view.numXSectors = room.numXSectors;
    view.numLights = room.numLights;
    view.numStatics = room.numStatics;
    view.flags = room.flags;
    view.colourLow = room.colourLow;
    view.colourHigh = room.colourHigh;
    view.alternateRoom = room.alternateRoom;
    view.portals = room.portals.SharedView();
    view.sectors = room.sectors.SharedView();
    view.lights = room.lights.SharedView();
    view.statics = room.statics.SharedView();
    // tailBytes is copied the same way as info, so the trailing bytes of the view match the source
    // exactly.
    std::copy(std::begin(room.tailBytes), std::end(room.tailBytes), std::begin(view.tailBytes));
    return view;
}

}  // namespace

// Must run before LevelView on the same record. Otherwise the SharedView calls there find unshared
// arrays, and the header says LevelView then throws std::logic_error.
void ShareLevelArrays(trLevel& level) {
    level.tex32Data.Share();
    level.tex16Data.Share();
    level.miscData.Share();
    level.levelData.Share();
    level.sampleData.Share();
    // Each room holds its own arrays, so every room is shared in place through a non-const
    // reference.
    for (trRoom& room : level.rooms) ShareRoom(room);
    level.floorData.Share();
    level.meshData.Share();
    level.meshPointers.Share();
    level.animations.Share();
    level.stateChanges.Share();
    level.animDispatches.Share();
    level.animCommands.Share();
    level.meshTrees.Share();
    level.frames.Share();
    level.moveables.Share();
    level.staticMeshes.Share();
    level.spriteTextures.Share();
    level.spriteSequences.Share();
    level.cameras.Share();
    level.flybyCameras.Share();
    level.soundSources.Share();
    level.boxes.Share();
    level.overlaps.Share();
    level.zones.Share();
    level.animatedTextures.Share();
    level.objectTextures.Share();
    level.items.Share();
    level.aiObjects.Share();
    level.demoData.Share();
    level.soundDetails.Share();
    level.sampleIndices.Share();
}

// Copies each scalar field and takes each array field as a SharedView of `level`. The result holds
// the same values and keeps the arrays alive for as long as it lives.
trLevel LevelView(const trLevel& level) {
    // Starts zeroed, like RoomView, before every field is set from `level`.
    trLevel view{};
    view.version = level.version;
    view.numRoomPages = level.numRoomPages;
    view.numObjectPages = level.numObjectPages;
    view.numBumpPages = level.numBumpPages;
    view.tex32Size = level.tex32Size;
    view.tex32CompSize = level.tex32CompSize;
    view.tex16Size = level.tex16Size;
    view.tex16CompSize = level.tex16CompSize;
    view.miscSize = level.miscSize;
    view.miscCompSize = level.miscCompSize;
    view.levelDataSize = level.levelDataSize;
    view.levelDataCompSize = level.levelDataCompSize;
    view.numSamples = level.numSamples;
    view.tex32Data = level.tex32Data.SharedView();
    view.tex16Data = level.tex16Data.SharedView();
    view.miscData = level.miscData.SharedView();
    view.levelData = level.levelData.SharedView();
    view.sampleData = level.sampleData.SharedView();

    view.reserved = level.reserved;
    view.numRooms = level.numRooms;
    // Reserving the room count up front means the push_back calls never reallocate. The rooms also
    // keep their order, so room i of the view is room i of `level`.
    view.rooms.reserve(level.rooms.size());
    for (const trRoom& room : level.rooms) view.rooms.push_back(RoomView(room));
    view.numFloorData = level.numFloorData;
    view.floorData = level.floorData.SharedView();
    view.numMeshData = level.numMeshData;
    view.numMeshPointers = level.numMeshPointers;
    view.numAnimations = level.numAnimations;
    view.numStateChanges = level.numStateChanges;
    view.numAnimDispatches = level.numAnimDispatches;
    view.numAnimCommands = level.numAnimCommands;
    view.numMeshTrees = level.numMeshTrees;
    view.numFrames = level.numFrames;
    view.numMoveables = level.numMoveables;
    view.numStaticMeshes = level.numStaticMeshes;
    view.numSpriteTextures = level.numSpriteTextures;
    view.numObjectTextures = level.numObjectTextures;
    view.numSpriteSequences = level.numSpriteSequences;
    view.numCameras = level.numCameras;
    view.numFlybyCameras = level.numFlybyCameras;
    view.numSoundSources = level.numSoundSources;
    view.numBoxes = level.numBoxes;
    view.numOverlaps = level.numOverlaps;
    view.numAnimatedTextures = level.numAnimatedTextures;
    view.numItems = level.numItems;
    view.numAIObjects = level.numAIObjects;
    view.numSoundDetails = level.numSoundDetails;
    view.numSampleIndices = level.numSampleIndices;
    view.numDemoData = level.numDemoData;
    // The markers, the trailer and soundMap are fixed C arrays and cannot be assigned. They are
    // copied with memcpy, and sizeof of the destination equals the source because both have the
    // same type.
    std::memcpy(view.sprMarker, level.sprMarker, sizeof view.sprMarker);
    std::memcpy(view.texMarker, level.texMarker, sizeof view.texMarker);
    std::memcpy(view.trailer, level.trailer, sizeof view.trailer);
    view.meshData = level.meshData.SharedView();
    view.meshPointers = level.meshPointers.SharedView();
    view.animations = level.animations.SharedView();
    view.stateChanges = level.stateChanges.SharedView();
    view.animDispatches = level.animDispatches.SharedView();
    view.animCommands = level.animCommands.SharedView();
    view.meshTrees = level.meshTrees.SharedView();
    view.frames = level.frames.SharedView();
    view.moveables = level.moveables.SharedView();
    view.staticMeshes = level.staticMeshes.SharedView();
    view.spriteTextures = level.spriteTextures.SharedView();
    view.spriteSequences = level.spriteSequences.SharedView();
    view.cameras = level.cameras.SharedView();
    view.flybyCameras = level.flybyCameras.SharedView();
    view.soundSources = level.soundSources.SharedView();
    view.boxes = level.boxes.SharedView();
    view.overlaps = level.overlaps.SharedView();
    view.zones = level.zones.SharedView();
    view.animatedTextures = level.animatedTextures.SharedView();
    view.objectTextures = level.objectTextures.SharedView();
    view.items = level.items.SharedView();
    view.aiObjects = level.aiObjects.SharedView();
    view.demoData = level.demoData.SharedView();
    // soundMap is 370 int16 values, copied as 740 bytes.
    std::memcpy(view.soundMap, level.soundMap, sizeof view.soundMap);
    view.soundDetails = level.soundDetails.SharedView();
    view.sampleIndices = level.sampleIndices.SharedView();
    return view;
}
