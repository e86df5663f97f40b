// The encoder module's entry, looked up by name when the module is loaded
// (encoder_module.h).
#include <string>
#include <type_traits>

#include "encoded_video.h"
#include "encoder_module.h"

extern "C" __attribute__((visibility("default"))) video::FrameSink* tr4scope_open_encoded_video(
    const std::string& path, bool webm, const video::VideoSettings& settings, std::string& error) {
    static_assert(std::is_same_v<decltype(&tr4scope_open_encoded_video), video::OpenEncodedVideoEntry>);
    return video::EncodedVideo::Open(path, webm, settings, &error).release();
}
