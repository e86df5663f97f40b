/*
 * Draws frames in order and hands each picture to the sink. A failed draw or Add returns with the
 * result still kFailed. A false return from progress gives kStopped, and in both cases Finish is
 * skipped. Finish runs only after the last frame.
 */
#include "record_frames.h"

#include "world_render/view_state.h"

namespace video {

RecordOutcome RecordFrames(world_render::HeadlessWorldView& view, const FrameSource& frames,
                           const VideoSettings& settings, FrameSink& sink, const RecordProgress& progress) {
    RecordOutcome outcome;
    for (std::size_t frame = 0; frame < frames.count; ++frame) {
        const world_render::ViewCamera camera = frames.ready(frame, view.Renderer());
        if (!view.Draw(camera, settings.width, settings.height, world_render::ViewState{}, &outcome.error))
            return outcome;
        // The post-increment counts every cut-short frame but keeps the description only from the
        // first, when the count was still 0.
        if (view.Renderer().Frame().Exhausted() && outcome.framesDrawnInPart++ == 0)
            outcome.drawnInPart = view.Renderer().Frame().DrawnInPart();
        if (!sink.Add(view.Picture().pixels.data(), &outcome.error)) return outcome;
        // Progress receives frames done counted from 1, so the last call gets (count, count).
        if (progress && !progress(frame + 1, frames.count)) {
            outcome.result = Recorded::kStopped;
            return outcome;
        }
    }
    if (!sink.Finish(&outcome.error)) return outcome;
    outcome.result = Recorded::kDone;
    return outcome;
}

}  // namespace video
