/*
 * Gives FFmpeg an I/O context that writes into a file object through two callbacks, WriteBytes and
 * SeekTo, which track their own position and the size written so far. Writes land over earlier
 * bytes with WriteAt and past the end with Write, so the container can go back and fill in fields,
 * and seeks stay within what has been written. The first failure is kept and makes every later
 * write fail, and Commit reports it instead of putting the file in place.
 */
#include "output_context.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstdio>

namespace video {

namespace {

// 64 KiB buffer: FFmpeg gathers writes into it before calling WritePacket.
constexpr int kBufferSize = 1 << 16;

// FFmpeg 5 hands the bytes to write as mutable ones, FFmpeg 7 as constant ones.
#if LIBAVFORMAT_VERSION_MAJOR < 61
using PacketBytes = std::uint8_t*;
#else
using PacketBytes = const std::uint8_t*;
#endif

int WritePacket(void* opaque, PacketBytes bytes, int size) {
    return static_cast<OutputContext*>(opaque)->WriteBytes(bytes, size);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    return static_cast<OutputContext*>(opaque)->SeekTo(offset, whence);
}

}  // namespace

// The file must be replaceable by renaming; the error given otherwise speaks of devices and pipes.
std::unique_ptr<OutputContext> OutputContext::Open(const std::string& path, std::string* error) {
    std::unique_ptr<OutputContext> output(new OutputContext(path));
    if (!output->file_.Open(error)) return nullptr;
    if (!output->file_.ReplacesByRenaming()) {
        *error = "a video is written to a file, not to a device or a pipe";
        return nullptr;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer == nullptr) {
        *error = "out of memory";
        return nullptr;
    }
    // The write flag is set and there is no read callback. The OutputContext itself is the opaque
    // pointer that the callbacks cast back.
    output->context_ = avio_alloc_context(buffer, kBufferSize, 1, output.get(), nullptr, &WritePacket, &Seek);
    if (output->context_ == nullptr) {
        // avio_alloc_context did not take the buffer, so it is freed here.
        av_free(buffer);
        *error = "out of memory";
        return nullptr;
    }
    return output;
}

OutputContext::~OutputContext() {
    if (context_ == nullptr) return;
    // The buffer is taken from the context rather than from the pointer first allocated, since
    // FFmpeg may have replaced it.
    av_freep(&context_->buffer);
    avio_context_free(&context_);
}

int OutputContext::WriteBytes(const std::uint8_t* bytes, int size) {
    if (!failure_.empty() || size < 0) return AVERROR(EIO);
    const auto count = static_cast<std::uint64_t>(size);
    // Over bytes written before, then on at the end.
    const std::uint64_t over = position_ < size_ ? std::min(count, size_ - position_) : 0;
    if (position_ > size_) {
        failure_ = "the video's container left a gap in the file";
        return AVERROR(EIO);
    }
    if (over > 0 && !file_.WriteAt(position_, bytes, over, &failure_)) return AVERROR(EIO);
    if (count > over && !file_.Write(bytes + over, count - over, &failure_)) return AVERROR(EIO);
    position_ += count;
    size_ = std::max(size_, position_);
    return size;
}

std::int64_t OutputContext::SeekTo(std::int64_t offset, int whence) {
    const auto size = static_cast<std::int64_t>(size_);
    std::int64_t to = 0;
    // AVSEEK_FORCE is masked off, and AVSEEK_SIZE asks for the size without moving.
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            to = offset;
            break;
        case SEEK_CUR:
            to = static_cast<std::int64_t>(position_) + offset;
            break;
        case SEEK_END:
            to = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    // Seeking past the end is refused, so the position stays within the bytes already written.
    if (to < 0 || to > size) return AVERROR(EINVAL);
    position_ = static_cast<std::uint64_t>(to);
    return to;
}

bool OutputContext::Commit(std::string* error) {
    // Pushes the buffered bytes through WriteBytes first, so a failure among them is seen before
    // the file is committed.
    avio_flush(context_);
    if (!failure_.empty()) {
        *error = failure_;
        return false;
    }
    return file_.Commit(error);
}

}  // namespace video
