/*
 * Encodes BGRA frames into an MP4 or WebM file through FFmpeg's libraries. Open picks an encoder
 * and sets up the container, the encoder, one reusable frame and packet, and a colour converter,
 * then writes the container header through an OutputContext. On any failure the half-built object
 * is dropped, and the Codec destructor frees whatever had been made. Add converts each frame to
 * YUV 4:2:0, stamps it with the next frame number and hands it to the encoder, and Encode drains
 * whatever packets are ready into the file. Finish flushes the encoder, writes the trailer and
 * only then commits the file to its name.
 */
#include "encoded_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <mutex>

#include "output_context.h"

namespace video {

namespace {

// FFmpeg's text for an error code, which follows the "what: " prefix in every message built here.
std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The encoder chosen and the name the user is shown for it; a null codec means none was found.
struct Encoder {
    const AVCodec* codec = nullptr;
    const char* name = "";  // for the user
};

// The libraries' own log stays quiet: what goes wrong is told in our words.
void QuietLibraries() {
    // call_once sets the log level a single time, even when videos are opened from several
    // threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Order of choice: for WebM, only VP9 through libvpx, which may be null. For MP4, libx264 by name,
// then any H.264 encoder, then MPEG-4 Part 2, which may itself be null.
Encoder FindEncoder(bool webm) {
    if (webm) return {avcodec_find_encoder_by_name("libvpx-vp9"), "VP9 in WebM"};
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return {x264, "H.264 in MP4"};
    if (const AVCodec* h264 = avcodec_find_encoder(AV_CODEC_ID_H264)) return {h264, "H.264 in MP4"};
    return {avcodec_find_encoder(AV_CODEC_ID_MPEG4), "MPEG-4 Part 2 in MP4"};
}

}  // namespace

// FFmpeg's objects, each freed by its own call.
struct EncodedVideo::Codec {
    // Declared first, so it is destroyed last, after the destructor body has detached the
    // container from this output's I/O context.
    std::unique_ptr<OutputContext> output;
    AVFormatContext* container = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    const char* encoding = "";
    bool headerWritten = false;

    // Each free call accepts null, so a Codec left half-built by a failed Open is torn down the
    // same way as a whole one.
    ~Codec() {
        sws_freeContext(converter);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&encoder);
        if (container != nullptr) {
            container->pb = nullptr;  // the output's own
            avformat_free_context(container);
        }
    }
};

EncodedVideo::EncodedVideo() : codec_(std::make_unique<Codec>()) {}
EncodedVideo::~EncodedVideo() = default;

std::string EncodedVideo::Encoding() const {
    return codec_->encoding;
}

std::unique_ptr<EncodedVideo> EncodedVideo::Open(const std::string& path, bool webm, const VideoSettings& settings,
                                                 std::string* error) {
    QuietLibraries();
    const Encoder encoder = FindEncoder(webm);
    if (encoder.codec == nullptr) {
        *error = std::string("FFmpeg's libraries here have no encoder for ") + (webm ? "VP9" : "MP4 video");
        return nullptr;
    }
    // Made before any FFmpeg object, so each early return below frees what was allocated so far
    // through the Codec destructor.
    std::unique_ptr<EncodedVideo> video(new EncodedVideo());
    video->settings_ = settings;
    Codec& c = *video->codec_;
    c.encoding = encoder.name;
    // Sets the message and yields null, so each check can return failed(...) directly; the nullptr
    // converts to the function's unique_ptr.
    const auto failed = [&](const std::string& what, int code) {
        *error = what + ": " + Reason(code);
        return nullptr;
    };
    // No file name is given, because the container writes through the OutputContext attached
    // later; only the format name matters here.
    int result = avformat_alloc_output_context2(&c.container, nullptr, webm ? "webm" : "mp4", nullptr);
    if (result < 0) return failed("cannot make the video's container", result);
    c.encoder = avcodec_alloc_context3(encoder.codec);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.encoder == nullptr || c.frame == nullptr || c.packet == nullptr)
        return failed("out of memory", AVERROR(ENOMEM));

    AVCodecContext* e = c.encoder;
    e->width = settings.width;
    e->height = settings.height;
    // One frame per time-base unit, so a frame's pts is simply its index: at 30 fps, frame 45
    // falls at 45 / 30 = 1.5 s.
    e->time_base = AVRational{1, settings.fps};
    e->framerate = AVRational{settings.fps, 1};
    e->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame every two seconds: at 30 fps, that is every 60 frames.
    e->gop_size = 2 * settings.fps;
    // What the converter makes: BT.601 colours in the usual (limited) range.
    e->colorspace = AVCOL_SPC_SMPTE170M;
    e->color_primaries = AVCOL_PRI_SMPTE170M;
    e->color_trc = AVCOL_TRC_SMPTE170M;
    e->color_range = AVCOL_RANGE_MPEG;
    // Containers that keep codec headers outside the stream need the encoder to put them in
    // extradata.
    if (c.container->oformat->flags & AVFMT_GLOBALHEADER) e->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (webm) {
        // Fast enough to keep up with the frames drawn, at a quality that
        // keeps the level's textures.
        av_dict_set(&options, "deadline", "realtime", 0);
        av_dict_set(&options, "cpu-used", "8", 0);
        av_dict_set(&options, "row-mt", "1", 0);
        av_dict_set(&options, "crf", "30", 0);
        // A zero bit rate leaves the crf alone to set the quality.
        e->bit_rate = 0;
    } else if (std::string(encoder.codec->name) == "libx264") {
        av_dict_set(&options, "preset", "veryfast", 0);
        av_dict_set(&options, "crf", "20", 0);
    } else {
        // Other encoders get a quarter bit per pixel per frame, worked out in 64 bits: 1024 x 768
        // at 30 fps gives 5,898,240 bits a second.
        e->bit_rate = static_cast<std::int64_t>(settings.width) * settings.height * settings.fps / 4;
    }
    result = avcodec_open2(e, encoder.codec, &options);
    // avcodec_open2 leaves the unused options in the dictionary; it is freed whether or not the
    // open succeeded.
    av_dict_free(&options);
    if (result < 0) return failed(std::string("cannot start the ") + encoder.codec->name + " encoder", result);

    c.stream = avformat_new_stream(c.container, nullptr);
    if (c.stream == nullptr) return failed("out of memory", AVERROR(ENOMEM));
    // The stream starts in the encoder's time base, but the muxer may change it when writing the
    // header, which is why Encode rescales every packet.
    c.stream->time_base = e->time_base;
    result = avcodec_parameters_from_context(c.stream->codecpar, e);
    if (result < 0) return failed("cannot describe the video", result);

    c.frame->format = e->pix_fmt;
    c.frame->width = e->width;
    c.frame->height = e->height;
    // The frame's planes are allocated once here, and Add reuses them for every frame.
    result = av_frame_get_buffer(c.frame, 0);
    if (result < 0) return failed("out of memory", result);
    // The size is the same in and out; only the pixel layout changes, from packed BGRA to planar
    // YUV 4:2:0.
    c.converter = sws_getContext(e->width, e->height, AV_PIX_FMT_BGRA, e->width, e->height, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (c.converter == nullptr) return failed("cannot convert the frames' colours", AVERROR(EINVAL));

    // The file is opened only after everything else that can fail. OutputContext::Open fills
    // `error` itself.
    c.output = OutputContext::Open(path, error);
    if (!c.output) return nullptr;
    c.container->pb = c.output->Context();
    result = avformat_write_header(c.container, nullptr);
    if (result < 0) {
        // A write failure the output recorded says more than FFmpeg's generic code, so it is
        // preferred.
        const std::string why = c.output->Failure().empty() ? Reason(result) : c.output->Failure();
        *error = "cannot write \"" + path + "\": " + why;
        return nullptr;
    }
    c.headerWritten = true;
    return video;
}

bool EncodedVideo::Add(const std::uint32_t* pixels, std::string* error) {
    Codec& c = *codec_;
    // The encoder may still hold the previous frame's buffers. If so, this gives the frame fresh
    // ones, so the conversion does not overwrite data still in use.
    int result = av_frame_make_writable(c.frame);
    if (result < 0) {
        *error = "out of memory: " + Reason(result);
        return false;
    }
    // 0xAARRGGBB in memory on a little-endian machine: B, G, R, A.
    const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels)};
    // Input rows are packed at width x 4 bytes each, with no padding between them.
    const int stride[1] = {settings_.width * 4};
    sws_scale(c.converter, rows, stride, 0, settings_.height, c.frame->data, c.frame->linesize);
    c.frame->pts = frames_++;
    result = avcodec_send_frame(c.encoder, c.frame);
    if (result < 0) {
        *error = "cannot encode a frame: " + Reason(result);
        return false;
    }
    // Draining after each frame keeps packets from piling up inside the encoder.
    return Encode(false, error);
}

bool EncodedVideo::Encode(bool lastFrame, std::string* error) {
    Codec& c = *codec_;
    for (;;) {
        int result = avcodec_receive_packet(c.encoder, c.packet);
        // EAGAIN means the encoder wants more input. EOF is expected only after Finish has sent
        // the flush; before that, it falls through to the error.
        if (result == AVERROR(EAGAIN) || (lastFrame && result == AVERROR_EOF)) return true;
        if (result < 0) {
            *error = "cannot encode a frame: " + Reason(result);
            return false;
        }
        if (c.packet->duration == 0) c.packet->duration = 1;  // a frame's time, so that the last one counts too
        // Converts from 1/fps to the stream's time base: if the stream's were 1/15360 at 30 fps, a
        // pts of 3 would become 1536.
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        // The muxer takes the packet's data and leaves the packet blank, so the same packet can
        // receive the next one.
        result = av_interleaved_write_frame(c.container, c.packet);
        if (result < 0) {
            *error = c.output->Failure().empty() ? "cannot write a frame: " + Reason(result) : c.output->Failure();
            return false;
        }
    }
}

bool EncodedVideo::Finish(std::string* error) {
    Codec& c = *codec_;
    // A null frame starts the flush, so the encoder gives up the frames it still holds back.
    const int result = avcodec_send_frame(c.encoder, nullptr);
    if (result < 0) {
        *error = "cannot end the video: " + Reason(result);
        return false;
    }
    if (!Encode(true, error)) return false;
    // Writing the trailer may seek back into the file through OutputContext::SeekTo to fill in
    // what the container needs.
    const int trailer = av_write_trailer(c.container);
    if (trailer < 0) {
        *error = c.output->Failure().empty() ? "cannot end the video: " + Reason(trailer) : c.output->Failure();
        return false;
    }
    // Only here does the file appear at its name.
    return c.output->Commit(error);
}

}  // namespace video
