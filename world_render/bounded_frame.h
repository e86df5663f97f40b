// The bound on the work of one level view frame. A few KB of file can hold
// rooms of tens of thousands of faces that each fill the picture, which a
// software renderer takes most of a minute to draw. So a frame goes
// through its faces in drawing order, estimates each one's work from the
// area it may cover (face_work.h), and stops at the first that no longer
// fits the bound: the rest of the frame is left out, and the frame counts
// as drawn in part. A real level stays far below the bound and is drawn
// whole.
//
// Sprites share the bound as faces do: each is a quad, measured by the
// area it may cover, in a segment of its own among the faces'.
//
// A frame may be drawn in slices, each a share of the bound, one after the
// other onto the same picture (the window answers input between them); a
// frame drawn in one slice is the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "buffer_records.h"
#include "face_work.h"
#include "view_camera.h"

namespace world_render {

// Work units. Every face costs kFaceWork; one that covers the whole
// picture costs kPictureWork more, a share of it for a share of the
// picture. Filling a picture of kPicturePixels costs a software renderer
// about as much as a thousand small faces; a larger picture costs more in
// proportion to its pixels.
inline constexpr double kFaceWork = 1.0;
inline constexpr double kPictureWork = 1024.0;
inline constexpr double kPicturePixels = 1024.0 * 768.0;
// A sprite is two triangles, and one that fills the picture costs about
// three times what a face that does costs (measured on Mesa's software
// renderer: eight rooms of sprites against eight of rectangles, all
// filling the picture).
inline constexpr double kSpriteWork = 2 * kFaceWork;
inline constexpr double kSpritePictureWork = 3 * kPictureWork;
// About a second of a software renderer's work at 1024 x 768 on two cores:
// 4,000 faces that fill the picture, or four million small ones. The
// largest levels of the format, seen whole, take under two thirds of it
// (the benchmark's large level, 2.6 million), any one room a fraction.
inline constexpr double kFrameWorkLimit = 4194304.0;

// A run of faces drawn in order: a room's faces of one pass and shape, or a
// mesh's faces of one pass and shape in each of a run of its instances
// (instance by instance); or a run of the frame's sprites.
struct FrameSegment {
    std::uint8_t pass = 0, shape = 0;
    bool placed = false;          // a mesh's instances; a room's faces otherwise
    std::uint32_t faceFirst = 0;  // in the face buffer (sprites: in the frame's sprites)
    std::uint32_t faceCount = 0;  // of one instance
    std::uint32_t instanceFirst = 0, instanceCount = 1;
    bool sprites = false;    // sprites, each a quad about its sphere in the world
    std::uint32_t room = 0;  // a room's faces: the room's index

    std::uint64_t Faces() const { return std::uint64_t{faceCount} * (placed ? instanceCount : 1); }
};

// Faces `begin` to `end` of a segment, counted across its instances
// (instance i's face j is i * faceCount + j).
struct SegmentPart {
    std::size_t segment = 0;
    std::uint64_t begin = 0, end = 0;
};

class BoundedFrame {
public:
    // Starts a frame of `segments` (kept), in drawing order, under
    // `limit`, for a picture of `pixels` (picture work grows past
    // kPicturePixels). The spheres are the face buffer's, by face record;
    // the instances those the segments name; `sprites` (kept) the
    // spheres about the quads of the sprite segments, in world coordinates.
    void Begin(const Matrix4& viewProjection, std::vector<FrameSegment> segments, double limit = kFrameWorkLimit,
               std::vector<FaceSphere> sprites = {}, double pixels = kPicturePixels);

    // Takes the next slice: faces in order while their work fits in
    // `sliceWork` and in what is left of the limit (a slice takes at least
    // one face that fits the limit). Returns the parts to draw, in order.
    const std::vector<SegmentPart>& TakeSlice(double sliceWork, const std::vector<FaceSphere>& spheres,
                                              const std::vector<InstanceRecord>& instances);

    const std::vector<FrameSegment>& Segments() const { return segments_; }
    // Every face drawn, or the limit reached.
    bool Finished() const { return finished_; }
    // The limit was reached with faces left: the frame is drawn in part.
    bool Exhausted() const { return exhausted_; }
    double Spent() const { return spent_; }
    double Limit() const { return limit_; }
    std::uint64_t FacesDrawn() const { return drawn_; }
    // All the faces of the frame's segments: those in sight.
    std::uint64_t FacesInSight() const { return total_; }
    std::uint64_t SpritesDrawn() const { return spritesDrawn_; }
    std::uint64_t SpritesInSight() const { return spritesTotal_; }
    // What a picture drawn in part says of itself, for warnings and the
    // status line.
    std::string DrawnInPart() const;

private:
    std::vector<FrameSegment> segments_;
    std::vector<SegmentPart> parts_;
    std::vector<FaceSphere> sprites_;
    std::optional<FaceWorkEstimator> estimator_;
    double limit_ = kFrameWorkLimit;
    double pictureScale_ = 1;  // the picture's pixels for kPicturePixels, at least 1
    double spent_ = 0;
    std::uint64_t drawn_ = 0, total_ = 0;
    std::uint64_t spritesDrawn_ = 0, spritesTotal_ = 0;
    // Where the next slice starts.
    std::size_t segment_ = 0;
    std::uint64_t position_ = 0;
    bool finished_ = true, exhausted_ = false;
};

}  // namespace world_render
