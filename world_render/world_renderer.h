// Draws the level's world with modern OpenGL in whatever context is
// current (the window's GLX context or an EGL offscreen one): the world's
// vertices and faces in two buffers uploaded once per level (rooms in
// world coordinates, each placed mesh once in its own frame), every page
// in one texture array, and a frame of up to four draws a pass: for
// rectangles and for triangles, one multi-draw of the rooms' chunks shown
// and in sight (face_chunks.h) and one instanced indirect multi-draw of
// the static meshes and items shown and in sight; the sprites in sight as quads facing the
// viewer, after the faces that write depth. Keep its context current while calling it and
// when destroying it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bounded_frame.h"
#include "face_chunks.h"
#include "gl_name.h"
#include "room_visibility.h"
#include "sprite_drawer.h"
#include "level/problem_list.h"
#include "world/page_set.h"
#include "view_camera.h"
#include "view_state.h"
#include "world_layout.h"
#include "world_shader.h"

namespace world_render {

// The neutral dark grey behind the level.
inline constexpr float kBackgroundGrey = 0.19f;

// What a frame is cleared to: red, green, blue and alpha, each 0..1.
struct Background {
    float r = kBackgroundGrey, g = kBackgroundGrey, b = kBackgroundGrey, a = 1.0f;
};
// Nothing at all: alpha 0 wherever no face is drawn (drawn faces have
// alpha 1), for pictures laid over something else.
inline constexpr Background kTransparentBackground{0.0f, 0.0f, 0.0f, 0.0f};

struct FrameCounts {
    std::size_t triangles = 0;  // sent to GL
    std::size_t draws = 0;      // GL draw calls
    // Of the frame: the rooms drawn (shown, seen through the openings
    // when the view draws what they show, and in sight), of the rooms the
    // view state shows.
    std::size_t roomsDrawn = 0;
    std::size_t roomsShown = 0;
};

class WorldRenderer {
public:
    // Null with the reason in `error` when the current context falls short
    // or the shader cannot be built.
    static std::unique_ptr<WorldRenderer> Create(std::string* error);
    ~WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Replaces what is drawn: lays the world out, writes its vertices and
    // faces straight into their buffers, makes the page array and reads
    // the rooms' openings (room_visibility.h). What does not fit
    // (placements past the budget, rooms and meshes past the driver's
    // buffer size, pages past its limit, drawn untextured) and openings
    // that cannot be trusted are reported in `problems`. Each room's faces
    // are cut into chunks of `chunkFaces` (face_chunks.h); a frame draws
    // only the chunks that may show.
    void Upload(const world::World& world, const world::PageSet& pages, ProblemList& problems,
                std::size_t placedTriangleBudget = kDefaultPlacedTriangles, std::uint32_t chunkFaces = kChunkFaces);

    // Places item `item` (its index in the world's items) by a matrix per
    // part of its moveable, each in the world (the item's own placement
    // with the part's pose), until the next Upload or call; parts without
    // a matrix keep theirs. Frames drawn after it show the item so.
    void PlaceItem(std::size_t item, const std::vector<world::Affine>& partMatrices);

    // Shows every animated texture `step` places on in its group (0: as
    // stored), in the frames drawn after it; each level starts at 0.
    void SetAnimationStep(std::uint64_t step);
    // Whether the level uploaded has animated textures to step through.
    bool HasAnimatedTextures() const { return !layout_.animated.slots.empty(); }

    // What the frames are cleared to; the neutral grey unless set.
    void SetBackground(const Background& background) { background_ = background; }

    // Clears and draws a frame of what `state` shows into the bound
    // framebuffer, `width` x `height` pixels, within the bound on a frame's
    // work (bounded_frame.h): Frame() says whether it was drawn in part.
    // Items are drawn where PlaceItem put them.
    FrameCounts Draw(const ViewCamera& camera, int width, int height, const ViewState& state,
                     double workLimit = kFrameWorkLimit);

    // The same frame in slices: BeginFrame clears the bound framebuffer and
    // chooses what is in sight, where items are placed then; each DrawSlice
    // draws the next slice of about `sliceWork` onto it, until
    // Frame().Finished(). Nothing may be uploaded in between.
    void BeginFrame(const ViewCamera& camera, int width, int height, const ViewState& state,
                    double workLimit = kFrameWorkLimit);
    FrameCounts DrawSlice(double sliceWork);
    // The frame begun last: how far it is drawn, and whether in part.
    const BoundedFrame& Frame() const { return frame_; }
    // By room, the rooms the frame begun last may show: those its view
    // state shows, and of them, when it draws what openings show, those
    // seen through them (in sight or not). The pick meets these.
    const std::vector<bool>& RoomsSeen() const { return roomSeen_; }
    // The frame begun last's rooms drawn, of those its view state shows (FrameCounts).
    std::size_t RoomsDrawn() const { return roomsDrawn_; }
    std::size_t RoomsShown() const { return roomsShown_; }

    // What was uploaded: the rooms' and placed meshes' bounds (empty
    // before any upload), the triangles of the whole level.
    const world::Bounds& WorldBounds() const { return layout_.bounds; }
    // The box of the rooms `state` focuses on with what stands in them
    // (WorldBounds() without focus), whatever else it hides.
    world::Bounds FocusBounds(const ViewState& state) const;
    std::size_t Triangles() const;
    // How the level uploaded is laid out (plain data, as the pick reads it).
    const WorldLayout& Layout() const { return layout_; }

    // Drops every GL name: the context has gone with its objects.
    void Forget();

    // The bytes of the vertex and face buffers' storage and of the
    // rectangle pattern: what the level uploaded holds in GL.
    std::size_t StorageBytes() const;

private:
    // The indirect commands of a draw of triangles, and of rectangles (by
    // indices into the rectangle pattern).
    struct ArraysCommand {
        GLuint count, instanceCount, first, baseInstance;
    };
    struct IndexedCommand {
        GLuint count, instanceCount, firstIndex;
        GLint baseVertex;
        GLuint baseInstance;
    };

    WorldRenderer() = default;
    // Whether a group is drawn in the frame begun (its kind shown, its room drawn).
    bool GroupShown(const DrawGroup& group) const;
    // Makes the rectangle pattern hold at least `faces` rectangles, and not
    // many more.
    void HoldRectangles(std::size_t faces);
    // Gives back the frame's scratch, which grows to the level's placements.
    void ForgetFrameScratch();
    // Chooses the sprites shown and in sight into frameSprites_; returns
    // the spheres about their quads, for the frame's bound.
    std::vector<FaceSphere> ChooseSprites();
    // Writes the animated textures' words of the current step.
    void WriteAnimatedWords();
    // Sets the instance buffer to the placed meshes shown and in sight, in
    // runs of one mesh each (instanceRuns_).
    void PrepareInstances(const Matrix4& viewProjection);
    // The faces of the rooms and instance runs in sight, in drawing order.
    std::vector<FrameSegment> FrameSegments() const;
    // The draws of one pass and shape in a slice: rooms' runs among
    // firsts_ and counts_, instances' commands among the indirect ones; or
    // a run of the frame's sprites.
    struct SliceDraw {
        int pass = 0, shape = 0;
        std::size_t roomFirst = 0, roomCount = 0;
        std::size_t commandFirst = 0, commandCount = 0;
        bool sprites = false;
        std::size_t spriteFirst = 0, spriteCount = 0;
    };
    // Turns a slice's parts into draws and uploads their indirect commands.
    void PlanSlice(const std::vector<SegmentPart>& parts, FrameCounts* counts);
    // Adds the indirect commands that draw faces `begin` to `end` of an
    // instance run's segment.
    void AddInstanceCommands(const FrameSegment& segment, std::uint64_t begin, std::uint64_t end);

    // The pixels a room's faces are drawn within: the rectangle of the
    // picture its box may show in, from the walk's windows (pixels x0..x1,
    // y0..y1 from the bottom left, x1 and y1 past the last).
    struct Scissor {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool whole = true;
        bool Empty() const { return !whole && (x1 <= x0 || y1 <= y0); }
        bool operator==(const Scissor&) const = default;
    };
    Scissor ScissorOf(const world::Bounds& box) const;
    // Orders the rooms in sight by the distance from `eye` to their boxes.
    void OrderRooms(const world::Vec3& eye);
    // Marks in chunkDrawn_ the chunks of the rooms in sight that may show:
    // their boxes in sight and, in a room seen through windows, meeting them.
    void ChooseChunks();
    // Draws rooms' runs `first` to `end` of firsts_ and counts_, each
    // within its scissor; returns the draws made.
    std::size_t DrawRooms(std::size_t first, std::size_t end, bool rectangles);

    // A run of instances of one mesh.
    struct InstanceRun {
        std::uint32_t mesh, first, count;
    };

    std::unique_ptr<WorldShader> shader_;
    std::unique_ptr<SpriteDrawer> spriteDrawer_;
    // The animated textures' words (animated_texture_slots.h).
    GlName animatedWords_;
    std::uint64_t animationStep_ = 0;
    GlName roomArray_, meshArray_, vertexBuffer_, faceBuffer_, instanceBuffer_, indirectBuffer_, pages_;
    // Indices of the rectangles' triangles (kRectangleIndices, from corner
    // 4k for rectangle k), as many as the longest run of rectangles needs.
    GlName rectanglePattern_;
    std::size_t patternRectangles_ = 0;
    // The buffers' storage and the part of it in use.
    GLsizeiptr vertexStorage_ = 0, faceStorage_ = 0;
    std::size_t vertexBytes_ = 0, faceBytes_ = 0;
    std::size_t bufferLimit_ = kDefaultBufferBytes;
    int layerCount_ = 0;
    Background background_;
    GLint maxLayers_ = 0;
    WorldLayout layout_;
    // Scratch of a frame.
    std::vector<bool> roomVisible_;
    std::vector<GLint> firsts_;
    std::vector<GLsizei> counts_;
    std::vector<std::uint32_t> firstRooms_;  // the room of each of firsts_
    std::vector<Scissor> roomScissors_;      // by room, in the frame begun
    // The rooms in sight in the frame begun, nearest first, so that a
    // software renderer's depth test skips the shading of what nearer
    // walls hide.
    struct RoomDistance {
        float distance;  // squared, from the eye to the room's box
        std::uint32_t room;
    };
    std::vector<RoomDistance> roomOrder_;
    std::vector<const void*> indexOffsets_;
    std::vector<InstanceRecord> instances_;
    std::vector<InstanceRun> instanceRuns_;
    std::vector<IndexedCommand> indexedCommands_;  // rectangles, first in the indirect buffer
    std::vector<ArraysCommand> arraysCommands_;    // triangles, after them
    std::vector<SliceDraw> sliceDraws_;
    // The frame in progress and its sprites in sight, drawn in its slices.
    BoundedFrame frame_;
    std::vector<SpriteRecord> frameSprites_;
    world::Vec3 frameRight_, frameDown_;
    Matrix4 frameViewProjection_{};
    ViewToggles frameToggles_;
    std::vector<bool> roomDrawn_;  // by room, in the frame begun
    std::vector<bool> roomSeen_;   // by room, in the frame begun: drawn, and seen through the openings
    std::size_t roomsDrawn_ = 0, roomsShown_ = 0;
    RoomVisibility visibility_;
    // By placed mesh and by sprite: whether it lies within its room's box,
    // and so shows only where its room does.
    std::vector<bool> placedStays_, spriteStays_;
    // Whether a placement of room `room` that stays in it or not is drawn
    // in the frame begun, as far as the openings say.
    bool PlacementSeen(std::uint32_t room, bool stays) const {
        return !stays || (room < roomSeen_.size() && roomSeen_[room]);
    }
    void MarkPlacementsStaying();
    // Whether the walk of the frame begun chose its rooms, and so whether
    // a placement's box must meet the windows they are seen through.
    bool frameWalked_ = false;
    bool WindowsMayShow(const world::Bounds& box) const { return !frameWalked_ || visibility_.MayShow(box); }
    int frameWidth_ = 1, frameHeight_ = 1;
    // Each face record's sphere, for the frame's bound.
    std::vector<FaceSphere> spheres_;
    // The rooms' faces in chunks, and by chunk whether the frame begun draws it.
    RoomChunks chunks_;
    std::vector<std::uint8_t> chunkDrawn_;
};

}  // namespace world_render
