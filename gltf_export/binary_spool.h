// The binary buffer of an export as it is made, appended to an unnamed
// temporary file through a small staging buffer: a level's buffer of a
// hundred megabytes and more is never held in memory. It is copied into
// the output once the JSON that comes before it in the file is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "file_output/replacing_file.h"

namespace gltf_export {

class BinarySpool {
public:
    BinarySpool() = default;
    ~BinarySpool();
    BinarySpool(const BinarySpool&) = delete;
    BinarySpool& operator=(const BinarySpool&) = delete;

    // The file is made in `folder` (the output's, so that it takes room on
    // the disk the output goes to), or in the system's temporary folder
    // when `folder` takes none; false with the reason in `error`.
    bool Open(const std::string& folder, std::string* error);
    // A failure to write is kept and reported by CopyTo.
    void Append(const void* bytes, std::size_t size);
    // Zero bytes up to the next multiple of four.
    void Align();
    std::uint64_t Size() const { return size_; }
    // Every byte appended, into `file`; false with the reason in `error`.
    bool CopyTo(file_output::ReplacingFile& file, std::string* error);
    // The same into memory, for checks that read the buffer whole.
    bool ReadBack(std::vector<std::uint8_t>* bytes, std::string* error);

private:
    bool WriteAll(const std::uint8_t* bytes, std::size_t size);
    bool Flush();
    // Calls `take` with each piece of the file in turn, until it returns false.
    template <class Take>
    bool ReadPieces(Take&& take, std::string* error);

    int descriptor_ = -1;
    std::vector<std::uint8_t> staging_;
    std::uint64_t size_ = 0;
    std::string error_;
};

}  // namespace gltf_export
