/*
 * Plays decoded samples through libao on a thread of their own, one at a time. Play first stops
 * any sample playing, then opens the default live device in the sample's format and hands the
 * device and the sample to a thread that writes chunks until the end or until stop_ is set. Stop
 * sets the flag and joins.
 */
#include "sample_player.h"

#include <ao/ao.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sound {

namespace {

// libao is set up once for the process and never shut down while any
// player may still use it.
void SetUpAudio() {
    static std::once_flag once;
    // call_once runs ao_initialize a single time, even when players are made on several threads at
    // once.
    std::call_once(once, [] { ao_initialize(); });
}

constexpr std::size_t kChunkFrames = 2048;

}  // namespace

SamplePlayer::SamplePlayer() {
    SetUpAudio();
}

SamplePlayer::~SamplePlayer() {
    Stop();
}

void SamplePlayer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    stop_ = false;
}

bool SamplePlayer::Play(DecodedSample sample, std::string* error) {
    Stop();
    const int driver = ao_default_driver_id();
    if (driver < 0) {
        *error = "no audio device";
        return false;
    }
    ao_sample_format format;
    std::memset(&format, 0, sizeof format);
    format.bits = 16;
    format.channels = sample.format.channels;
    format.rate = sample.format.rate;
    format.byte_format = AO_FMT_NATIVE;
    ao_device* device = ao_open_live(driver, &format, nullptr);
    if (device == nullptr) {
        *error = "no audio device could be opened";
        return false;
    }
    thread_ = std::thread([this, device, decoded = std::move(sample)]() mutable {
        const std::size_t step = kChunkFrames * static_cast<std::size_t>(decoded.format.channels);
        // stop_ is checked only between chunks, so Stop waits for the chunk being played, at most
        // 2048 frames.
        for (std::size_t at = 0; at < decoded.frames.size() && !stop_; at += step) {
            const std::size_t count = std::min(step, decoded.frames.size() - at);
            ao_play(device, reinterpret_cast<char*>(decoded.frames.data() + at),
                    static_cast<uint_32>(count * sizeof(std::int16_t)));
        }
        // The thread closes the device it was handed, whether it played to the end or was stopped.
        ao_close(device);
    });
    return true;
}

}  // namespace sound
