#include "encoder_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <vector>

namespace video {

namespace {

// The directory of the running program, or empty when it cannot be told.
std::string ProgramDirectory() {
    std::vector<char> path(PATH_MAX + 1);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

struct LoadedModule {
    OpenEncodedVideoEntry open = nullptr;
    std::string failure;
};

// Where an installed program keeps the module (relative to its own
// directory), then where the build puts it, for the programs and tests
// run from the build tree.
LoadedModule Load() {
    std::vector<std::string> places;
    if (const std::string directory = ProgramDirectory(); !directory.empty())
        places.push_back(directory + "/" TR4_VIDEO_MODULE_FROM_PROGRAM "/" TR4_VIDEO_MODULE_NAME);
    places.push_back(TR4_VIDEO_MODULE_BUILD_PATH);
    LoadedModule loaded;
    for (const std::string& place : places) {
        if (access(place.c_str(), F_OK) != 0) continue;
        // Kept open for the program's life: the sinks it makes run its code.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            loaded.failure = dlerror();
            continue;
        }
        loaded.open = reinterpret_cast<OpenEncodedVideoEntry>(dlsym(module, kOpenEncodedVideoEntry));
        if (loaded.open) return loaded;
        loaded.failure = place + " has no encoder";
    }
    if (loaded.failure.empty()) loaded.failure = "it is not installed at " + places.front();
    return loaded;
}

}  // namespace

std::unique_ptr<FrameSink> OpenEncodedVideo(const std::string& path, bool webm, const VideoSettings& settings,
                                            std::string* error) {
    static std::once_flag once;
    static LoadedModule module;
    std::call_once(once, [] { module = Load(); });
    if (!module.open) {
        *error = "the video encoder (FFmpeg's libraries) cannot be loaded: " + module.failure;
        return nullptr;
    }
    return std::unique_ptr<FrameSink>(module.open(path, webm, settings, *error));
}

}  // namespace video
