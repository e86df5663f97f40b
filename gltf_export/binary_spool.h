// The binary buffer of an export as it is made, appended to a file through
// a small staging buffer: a level's buffer of a hundred megabytes and more
// is never held in memory. The file is the output's own new file, which
// takes the bytes that come before the buffer's (a .glb's header and JSON)
// at its start once they are known, where its file system can, and joins
// the export's files; elsewhere it is copied into the output. (A spool
// opened in a folder alone, for checks, is an unnamed temporary file.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "file_output/output_files.h"
#include "file_output/replacing_file.h"

namespace gltf_export {

class BinarySpool {
public:
    BinarySpool() = default;
    ~BinarySpool();
    BinarySpool(const BinarySpool&) = delete;
    BinarySpool& operator=(const BinarySpool&) = delete;

    // A temporary file in `folder` (the output's, so that it takes room on
    // the disk the output goes to), or in the system's temporary folder
    // when `folder` takes none; false with the reason in `error`.
    bool Open(const std::string& folder, std::string* error);
    // The new file of `files` that is to replace `path`; false with the
    // reason in `error` when it cannot be made (or `files` refuses `path`).
    bool OpenFor(const file_output::OutputFiles& files, const std::string& path, std::string* error);
    // A failure to write is kept and reported by the calls that follow.
    void Append(const void* bytes, std::size_t size);
    // Zero bytes up to the next multiple of four.
    void Align();
    std::uint64_t Size() const { return size_; }
    // Ends the appending: the bytes go to the disk on a thread of their
    // own, while the caller makes what comes before them.
    void StartSettling();
    // Every byte appended, into `file`; false with the reason in `error`.
    bool CopyTo(file_output::ReplacingFile& file, std::string* error);
    // The same into memory, for checks that read the buffer whole.
    bool ReadBack(std::vector<std::uint8_t>* bytes, std::string* error);

    // What the bytes put before the buffer's must be a multiple of, when
    // the spool is the output's file; 0 when it is not.
    std::size_t HeadUnit() const;
    // Puts the pieces of `head` (together HeadUnit()'s multiple, or none)
    // before the buffer's bytes and `tail` after them, and hands over the
    // output's file, whole, in `output`; false with the reason in `error`
    // when that fails. `output` is left empty, and the buffer as it was,
    // where the file system cannot put bytes before others: copy it
    // (CopyTo) instead.
    bool TakeOutput(std::span<const std::string_view> head, std::string_view tail,
                    std::unique_ptr<file_output::ReplacingFile>* output, std::string* error);

private:
    bool WriteAll(const std::uint8_t* bytes, std::size_t size);
    bool Flush();
    // Flushes the staging buffer; false with the first failure to write.
    bool WrittenOut(std::string* error);
    // Calls `take` with each piece of the file in turn, until it returns false.
    template <class Take>
    bool ReadPieces(Take&& take, std::string* error);

    std::unique_ptr<file_output::ReplacingFile> output_;  // the output's own file
    int descriptor_ = -1;                                 // or a temporary one
    std::vector<std::uint8_t> staging_;
    std::uint64_t size_ = 0;
    std::string error_;
    // Last: joined before the file it writes back goes.
    std::jthread settling_;
};

}  // namespace gltf_export
