/*
 * Works out how long the content plays and makes the whole video: it counts the frames, uploads
 * the world into a headless view, picks a flyby or animation frame source, opens the sink and
 * records into it. Every early exit returns a MadeVideo whose frame count and cut are already set,
 * with its result still kFailed and the reason in error.
 */
#include "level_video.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "animation_frames.h"
#include "flyby_frames.h"
#include "world_render/headless_world_view.h"

namespace video {

// A path's duration decides on its own. Otherwise the length is the clip's, if the clip exists,
// stretched to one full turn: a 2 s clip turning 90 degrees a second plays 360 / 90 = 4 s.
double PlaySeconds(const VideoContent& content) {
    if (content.path != nullptr) return content.path->Duration();
    double seconds = 0;
    if (content.animations != nullptr && content.clip && *content.clip < content.animations->clips.size())
        seconds = ClipSeconds(*content.animations, *content.clip);
    if (content.turn != 0) seconds = std::max(seconds, 360.0 / std::abs(content.turn));
    return seconds;
}

MadeVideo MakeVideo(const VideoContent& content, const VideoSettings& settings, const std::string& name,
                    ProblemList& problems, const RecordProgress& progress) {
    MadeVideo made;
    // Counted first, so the caller learns the frame count and the cut even when nothing can be
    // made.
    const FrameCount count = FramesOf(PlaySeconds(content), settings.fps);
    made.frames = count.count;
    made.cut = count.cut;
    if (content.world == nullptr || content.pages == nullptr ||
        (content.path == nullptr && content.animations == nullptr)) {
        made.error = "there is nothing to play";
        return made;
    }
    // Memory for large frames can run out anywhere inside; bad_alloc becomes a failure that names
    // the frame size.
    try {
        std::unique_ptr<world_render::HeadlessWorldView> view = world_render::HeadlessWorldView::Create(&made.error);
        if (!view) return made;
        view->Upload(*content.world, *content.pages, problems);
        const float aspect = static_cast<float>(settings.width) / static_cast<float>(settings.height);
        std::optional<std::size_t> clip = content.clip;
        // A clip index past the clips is treated as no clip, which gives the resting pose and
        // matches PlaySeconds giving it no time.
        if (content.animations != nullptr && clip && *clip >= content.animations->clips.size()) clip.reset();
        const FrameSource source = content.path != nullptr ? FlybyFrames(*content.path, settings.fps, count.count)
                                                           : AnimationFrames(*content.world, *content.animations, clip,
                                                                             static_cast<float>(content.turn),
                                                                             settings.fps, count.count, aspect);
        // The sink is opened only after the view has been made and the world uploaded, so a view
        // that cannot be made never loads the encoder.
        std::unique_ptr<FrameSink> sink = OpenFrameSink(name, settings, &made.error);
        if (!sink) return made;
        made.encoding = sink->Encoding();
        const RecordOutcome outcome = RecordFrames(*view, source, settings, *sink, progress);
        made.result = outcome.result;
        made.error = outcome.error;
        made.framesDrawnInPart = outcome.framesDrawnInPart;
        made.drawnInPart = outcome.drawnInPart;
    } catch (const std::bad_alloc&) {
        made.result = Recorded::kFailed;
        made.error = "frames of " + std::to_string(settings.width) + " x " + std::to_string(settings.height) +
                     " pixels are too large for the memory there is";
    }
    return made;
}

}  // namespace video
