/*
 * Keeps descriptors 0 to 2 occupied and writes standard output directly with write, looping until
 * every byte is out. GuardStandardDescriptors must run before WriteStandardOutput, because it sets
 * the flag that makes later writes fail when descriptor 1 was closed at start.
 */
#include "text_output/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace text_output {

namespace {

bool standardOutputClosed = false;

}  // namespace

void GuardStandardDescriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        // Only a descriptor that fcntl reports as EBADF counts as closed; any other result leaves
        // it alone.
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        if (descriptor == 1) standardOutputClosed = true;
        // open() returns the lowest free number, which is this one.
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != descriptor) close(opened);
    }
}

bool WriteStandardOutput(const std::string& text, std::string* error) {
    if (standardOutputClosed) {
        *error = "standard output is closed";
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(1, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            *error = count < 0 ? std::strerror(errno) : "standard output took no more bytes";
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace text_output
