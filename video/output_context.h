// FFmpeg's output (an AVIOContext) into a file written whole or not at
// all (file_output's replacing file): the container writes its bytes in
// order and goes back to fill in what it learns at the end (sizes, an
// index), which the file writes over in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "file_output/replacing_file.h"

struct AVIOContext;

namespace video {

class OutputContext {
public:
    // Null with the reason in `error` when the file cannot be opened (a
    // folder, a device or a pipe at the name among them).
    static std::unique_ptr<OutputContext> Open(const std::string& path, std::string* error);
    ~OutputContext();
    OutputContext(const OutputContext&) = delete;
    OutputContext& operator=(const OutputContext&) = delete;

    AVIOContext* Context() const { return context_; }
    // The first failure of the file, the system's words; empty when none.
    const std::string& Failure() const { return failure_; }
    // Flushes what FFmpeg holds and puts the file in place.
    bool Commit(std::string* error);

    // FFmpeg's callbacks: bytes written at the position, a move of it.
    int WriteBytes(const std::uint8_t* bytes, int size);
    std::int64_t SeekTo(std::int64_t offset, int whence);

private:
    // A link at the name is replaced, never followed; a device or a pipe is refused.
    explicit OutputContext(const std::string& path) : file_(path, file_output::Replacing::kTheNameOnly) {}

    file_output::ReplacingFile file_;
    AVIOContext* context_ = nullptr;
    std::uint64_t position_ = 0, size_ = 0;
    std::string failure_;
};

}  // namespace video
