/*
 * Walks a frame's segments in drawing order, charging each face or sprite the work it is estimated
 * to cost, and returns the faces that fit as parts to draw. Begin must come first: it resets the
 * counters and the cursor (segment_, position_). Each TakeSlice call moves that cursor on, so the
 * next slice starts where the last one stopped. The frame ends when every segment is done, or when
 * a face no longer fits the limit, which also sets exhausted_.
 */
#include "bounded_frame.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace world_render {

void BoundedFrame::Begin(const Matrix4& viewProjection, std::vector<FrameSegment> segments, double limit,
                         std::vector<FaceSphere> sprites, double pixels) {
    segments_ = std::move(segments);
    sprites_ = std::move(sprites);
    estimator_.emplace(viewProjection);
    limit_ = limit;
    // Example: a 1920 x 1080 picture gives 2073600 / 786432 ≈ 2.64, so a sprite-free face that
    // fills it costs 1 + 1024 × 2.64. Pictures smaller than kPicturePixels still scale by 1.
    pictureScale_ = std::max(1.0, pixels / kPicturePixels);
    spent_ = 0;
    drawn_ = total_ = 0;
    spritesDrawn_ = spritesTotal_ = 0;
    for (const FrameSegment& segment : segments_) (segment.sprites ? spritesTotal_ : total_) += segment.Faces();
    segment_ = 0;
    position_ = 0;
    exhausted_ = false;
    // A frame with nothing in sight is finished at once, so TakeSlice returns no parts.
    finished_ = total_ + spritesTotal_ == 0;
}

const std::vector<SegmentPart>& BoundedFrame::TakeSlice(double sliceWork, const std::vector<FaceSphere>& spheres,
                                                        const std::vector<InstanceRecord>& instances) {
    parts_.clear();
    double sliceSpent = 0;
    bool sliceFull = false;
    while (!finished_ && !sliceFull) {
        if (segment_ >= segments_.size()) {
            finished_ = true;
            break;
        }
        const FrameSegment& segment = segments_[segment_];
        const std::uint64_t faces = segment.Faces();
        SegmentPart part{segment_, position_, position_};
        // UINT32_MAX means no frame has been set on the estimator in this segment yet, so the
        // first face always sets one.
        std::uint32_t instance = UINT32_MAX;
        while (position_ < faces) {
            const std::uint64_t face = segment.faceCount == 0 ? 0 : position_ % segment.faceCount;
            if (segment.placed) {
                // Position i × faceCount + j is instance i's face j. A segment with faceCount 0
                // has Faces() 0, so this loop never runs and this line never divides by zero.
                const auto current = static_cast<std::uint32_t>(position_ / segment.faceCount);
                if (current != instance) {
                    instance = current;
                    const std::size_t record = std::size_t{segment.instanceFirst} + instance;
                    // An instance number past the records falls back to the world frame rather
                    // than reading out of range.
                    if (record < instances.size()) {
                        estimator_->UseInstance(instances[record]);
                    } else {
                        estimator_->UseWorldFrame();
                    }
                }
            } else if (instance == UINT32_MAX) {
                instance = 0;
                estimator_->UseWorldFrame();
            }
            const std::size_t at = std::size_t{segment.faceFirst} + face;
            const std::vector<FaceSphere>& around = segment.sprites ? sprites_ : spheres;
            // A face without a sphere is taken to cover the picture.
            const double share = at < around.size() ? estimator_->PictureShare(around[at]) : 1.0;
            const double work = segment.sprites ? kSpriteWork + kSpritePictureWork * pictureScale_ * share
                                                : kFaceWork + kPictureWork * pictureScale_ * share;
            // Written as a negated <= so that a NaN sum also counts as not fitting and ends the
            // frame.
            if (!(spent_ + work <= limit_)) {
                exhausted_ = finished_ = true;
                break;
            }
            // The sliceSpent > 0 test lets a slice's first face through even when it alone exceeds
            // sliceWork, so every slice makes progress while the limit allows.
            if (sliceSpent > 0 && !(sliceSpent + work <= sliceWork)) {
                sliceFull = true;
                break;
            }
            sliceSpent += work;
            spent_ += work;
            ++position_;
            ++(segment.sprites ? spritesDrawn_ : drawn_);
        }
        part.end = position_;
        if (part.end > part.begin) parts_.push_back(part);
        // Moves to the next segment only when this one is done. A slice stopped by sliceFull
        // leaves position_ partway through the segment for the next call.
        if (position_ >= faces && !finished_) {
            ++segment_;
            position_ = 0;
        }
    }
    return parts_;
}

// The counts are those reached so far: drawn_ and spritesDrawn_ against all faces and sprites in
// sight.
std::string BoundedFrame::DrawnInPart() const {
    std::string text = "The level is too heavy to draw in full from this camera: the picture shows the first " +
                       std::to_string(drawn_) + " of the " + std::to_string(total_) + " faces";
    if (spritesTotal_ > 0)
        text += " and " + std::to_string(spritesDrawn_) + " of the " + std::to_string(spritesTotal_) + " sprites";
    return text + " in sight";
}

}  // namespace world_render
