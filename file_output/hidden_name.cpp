/*
 * Builds the paths of new files beside a destination: FolderOf gives the folder, and HiddenNameIn
 * joins it with a random hidden name.
 */
#include "file_output/hidden_name.h"

#include <cstdio>
#include <random>

namespace file_output {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A bare name such as "a.png" lies in the current folder.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string HiddenNameIn(const std::string& folder) {
    // Each thread draws from its own generator, seeded once.
    thread_local std::mt19937 draw{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, "/.tr4scope-%08lx", static_cast<unsigned long>(draw() & 0xFFFFFFFFu));
    return folder + name;
}

}  // namespace file_output
