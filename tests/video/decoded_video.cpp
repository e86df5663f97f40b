/*
 * Opens a video file with FFmpeg, decodes its best video stream and turns every frame into RGB
 * pixels for the tests. A Reader owns the FFmpeg objects so that each return path of DecodeVideo
 * releases them. DecodeVideo sends each packet of the chosen stream to the decoder, and Drain
 * pulls out every frame that is ready. Take converts each of those frames to RGB24 and appends it
 * to the result. Once the packets run out, a null packet flushes the decoder and a last Drain
 * collects the held-back frames.
 */
#include "decoded_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace video_test {

namespace {

struct Reader {
    AVFormatContext* container = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* converter = nullptr;
    // Frees in the reverse order of allocation. Members that an early return left null stay null
    // until here.
    ~Reader() {
        sws_freeContext(converter);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&decoder);
        avformat_close_input(&container);
    }
};

void Take(Reader& reader, DecodedVideo& video) {
    AVFrame* f = reader.frame;
    // Reuses the converter while the frame's size and pixel format stay the same, and builds a new
    // one otherwise. Its output is always the same size as the frame.
    reader.converter =
        sws_getCachedContext(reader.converter, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                             f->height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // Rows padded as the converter's vector code may write past a row's end.
    const int stride = (f->width * 3 + 63) / 64 * 64;
    // One row more than the height, so an overrun past the last row also falls inside the buffer.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(stride) * (f->height + 1));
    std::uint8_t* rows[1] = {rgb.data()};
    sws_scale(reader.converter, f->data, f->linesize, 0, f->height, rows, &stride);
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(f->width) * f->height);
    // Copies only the first width pixels of each padded row, so the frame's pixels are packed top
    // row first.
    for (int y = 0; y < f->height; ++y) {
        const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < f->width; ++x) pixels.push_back(Rgb{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]});
    }
    video.frames.push_back(std::move(pixels));
}

bool Drain(Reader& reader, DecodedVideo& video) {
    for (;;) {
        const int result = avcodec_receive_frame(reader.decoder, reader.frame);
        // EAGAIN means the decoder wants another packet, and EOF comes after the flush. Neither is
        // a failure.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return false;
        Take(reader, video);
    }
}

}  // namespace

DecodedVideo DecodeVideo(const std::string& path, std::string* error) {
    DecodedVideo video;
    Reader reader;
    // Both steps must succeed: the stream info is needed before a video stream can be chosen.
    if (avformat_open_input(&reader.container, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(reader.container, nullptr) < 0) {
        *error = "cannot open " + path;
        return video;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(reader.container, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    // A stream with no decoder counts the same as no video stream.
    if (stream < 0 || codec == nullptr) {
        *error = "no video stream";
        return video;
    }
    const AVStream* s = reader.container->streams[stream];
    reader.decoder = avcodec_alloc_context3(codec);
    reader.frame = av_frame_alloc();
    reader.packet = av_packet_alloc();
    if (avcodec_parameters_to_context(reader.decoder, s->codecpar) < 0 ||
        avcodec_open2(reader.decoder, codec, nullptr) < 0) {
        *error = "cannot open the decoder";
        return video;
    }
    // Size, name and rate are filled in only once the decoder opens, so any earlier failure
    // returns them at their defaults.
    video.codec = codec->name;
    video.width = s->codecpar->width;
    video.height = s->codecpar->height;
    // Taken from the stream's average frame rate, and not counted from the frames.
    video.fps = av_q2d(s->avg_frame_rate);
    while (av_read_frame(reader.container, reader.packet) >= 0) {
        // Packets of other streams are skipped without counting as failures.
        const bool ours = reader.packet->stream_index == stream;
        const bool sent = !ours || avcodec_send_packet(reader.decoder, reader.packet) >= 0;
        // The packet is released after every read, whether it was sent or not, so that
        // av_read_frame can refill it.
        av_packet_unref(reader.packet);
        if (!sent || !Drain(reader, video)) {
            *error = "a frame cannot be decoded";
            // The frames taken before the failure stay in the returned video.
            return video;
        }
    }
    // A null packet puts the decoder into draining, so the following Drain returns frames held for
    // reordering until it reaches EOF.
    avcodec_send_packet(reader.decoder, nullptr);
    if (!Drain(reader, video)) *error = "a frame cannot be decoded";
    return video;
}

}  // namespace video_test
