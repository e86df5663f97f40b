// A file written whole or not at all. The bytes go to a new, unnamed file
// in the destination's folder, which is flushed to the disk, named and
// renamed over the destination only when every byte is written: whatever
// was at the path before stays intact when writing fails half-way (a full
// disk, a size limit, an error of the device), no reader ever sees half a
// file, and a process killed while writing leaves nothing behind. Where
// the file system makes no unnamed file, a short hidden name stands in
// (its length never depends on the destination's name).
//
// What becomes of a destination that is a link or not a regular file is
// the caller's choice (Replacing). The new file keeps the old one's
// permission bits; a new name gets the usual ones (0666 less the umask).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace file_output {

enum class Replacing {
    // A symbolic link is followed: the file it names is replaced, the link
    // stays. A destination that is not a regular file (a terminal, a pipe,
    // /dev/null) cannot be replaced by renaming; it is written in place.
    // For a picture or a report that may go to a pipe.
    kWhatItNames,
    // The name itself is replaced: a symbolic link goes and the file it
    // names is untouched; a destination that is neither absent, a regular
    // file nor a link is refused by Open, never opened. For an export's files.
    kTheNameOnly,
};

class ReplacingFile {
public:
    explicit ReplacingFile(std::string path, Replacing replacing = Replacing::kWhatItNames);
    // Removes the unfinished file unless Commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Each returns false with a reason in `error` (the system's own words,
    // e.g. "No space left on device"); after a failure only the destructor
    // is left to call.
    bool Open(std::string* error);
    bool Write(const void* data, std::size_t size, std::string* error);
    // True when a new file is being written, to be renamed over the
    // destination (false for one written in place).
    bool ReplacesByRenaming() const { return descriptor_ >= 0 && !inPlace_; }
    // Reads back up to `size` bytes written at `offset`; the count read in
    // `got` (0 past the end).
    bool ReadAt(std::uint64_t offset, void* into, std::size_t size, std::size_t* got, std::string* error);
    // Writes over `size` bytes already written at `offset` (none past the
    // end), for a format that goes back to fill in a header; a file written
    // in place cannot.
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size, std::string* error);
    // The size that bytes put before those written must be a multiple of:
    // the file system's block; 0 when the file cannot take them.
    std::size_t InsertUnit() const;
    // Hands every byte written to the disk and waits until it is there
    // (the flush of Commit is then short); false when the device failed.
    // Another thread may call it, while no other call is made.
    bool WriteBack() const;
    enum class Insertion { kDone, kUnsupported, kFailed };
    // Puts the bytes of `pieces`, one after another (their sizes' sum a
    // multiple of InsertUnit()), before every byte written so far, moving
    // none of them. kUnsupported, with the file as it was, where the file
    // system cannot; kFailed with the reason in `error`.
    Insertion InsertAtStart(std::span<const std::string_view> pieces, std::string* error);
    Insertion InsertAtStart(const void* data, std::size_t size, std::string* error) {
        const std::string_view piece(static_cast<const char*>(data), size);
        return InsertAtStart({&piece, 1}, error);
    }
    // Flushes the bytes to the disk and puts the file in its place.
    bool Commit(std::string* error);

    // For files put in place together (OutputFiles), with Commit's steps
    // apart. The path given.
    const std::string& Path() const { return path_; }
    // Hands the bytes written to the disk and waits until they are there.
    bool Flush(std::string* error);
    // Ends the writing: the new file gets its temporary name (kept in
    // `temporary`) and its descriptor goes; nothing is flushed.
    bool Close(std::string* error);
    const std::string& TemporaryName() const { return temporary_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    // The file was put in place under its path by another: nothing is
    // left to remove.
    void Placed();

private:
    void Discard();
    bool NameUnnamedFile(std::string* error);

    std::string path_;  // as given
    Replacing replacing_;
    std::string destination_;  // the path with symbolic links resolved
    std::string temporary_;    // the new file's name while it has one
    bool unnamed_ = false;     // the new file has no name yet
    int descriptor_ = -1;
    bool committed_ = false;
    bool inPlace_ = false;
    std::uint64_t written_ = 0;      // bytes written, the file's size
    std::uint64_t writingBack_ = 0;  // bytes handed to the disk early
};

// The whole sequence for bytes held in memory.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace file_output
