// Plays one decoded sample at a time through the system's audio (libao's
// default driver) on a thread of its own; a new sample stops the one
// playing. Where no audio device can be had it says so, and plays nothing.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "decoded_sample.h"

namespace sound {

class SamplePlayer {
public:
    SamplePlayer();
    ~SamplePlayer();
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;

    // Starts playing; false with the reason in `error` (no audio device
    // among them) when it cannot.
    bool Play(DecodedSample sample, std::string* error);
    void Stop();

private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace sound
