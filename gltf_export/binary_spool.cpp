/*
 * Appends an export's binary buffer, through a 1 MiB staging vector, to one of two files: the
 * output's own ReplacingFile (OpenFor) or an unnamed temporary descriptor (Open). The first
 * failure to write is kept in error_ and turns every later write into a no-op. WrittenOut joins
 * the write-back thread and flushes the staged bytes, and every read-back or hand-over goes
 * through it first. ReadPieces reads the file from offset 0 in staging-sized chunks for CopyTo and
 * ReadBack, while TakeOutput puts the head before the bytes and the tail after them, then hands
 * the output's file over.
 */
#include "binary_spool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gltf_export {

namespace {

// Large enough that the system calls cost nothing beside the bytes, small
// enough to stay in the cache.
constexpr std::size_t kStagingBytes = std::size_t{1} << 20;

int OpenUnnamed(const std::string& folder) {
    // O_TMPFILE makes a file with no name in `folder`, open to the owner only, which goes when its
    // descriptor closes.
    int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0) return descriptor;
    // A file system without unnamed files: a name of our own, gone at once.
    std::string pattern = (std::filesystem::path(folder) / ".tr4scope-spool-XXXXXX").string();
    descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    // The name is unlinked at once, so the file lives only as long as its open descriptor.
    if (descriptor >= 0) unlink(pattern.c_str());
    return descriptor;
}

}  // namespace

BinarySpool::~BinarySpool() {
    // The write-back thread holds a pointer to the output's file, so it is joined before anything
    // else is torn down.
    if (settling_.joinable()) settling_.join();
    if (descriptor_ >= 0) close(descriptor_);
}

bool BinarySpool::Open(const std::string& folder, std::string* error) {
    // An empty folder means the current one; if no file can be made there, the system's temporary
    // folder is tried next.
    descriptor_ = OpenUnnamed(folder.empty() ? "." : folder);
    if (descriptor_ < 0) {
        std::error_code ignored;
        descriptor_ = OpenUnnamed(std::filesystem::temp_directory_path(ignored).string());
    }
    if (descriptor_ < 0) {
        *error = std::string("cannot make a temporary file for the binary buffer: ") + std::strerror(errno);
        return false;
    }
    staging_.reserve(kStagingBytes);
    return true;
}

bool BinarySpool::OpenFor(const file_output::OutputFiles& files, const std::string& path, std::string* error) {
    output_ = files.Start(path, error);
    if (!output_) return false;
    staging_.reserve(kStagingBytes);
    return true;
}

bool BinarySpool::WriteAll(const std::uint8_t* bytes, std::size_t size) {
    if (output_) {
        if (error_.empty()) output_->Write(bytes, size, &error_);
        return error_.empty();
    }
    std::size_t written = 0;
    while (written < size && error_.empty()) {
        // A write may take fewer bytes than asked, so the loop carries on from where it stopped.
        // An interrupted call is retried, and a write of zero bytes counts as a failure so the
        // loop cannot spin.
        const ssize_t now = write(descriptor_, bytes + written, size - written);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0)
            error_ = now < 0 ? std::strerror(errno) : "nothing could be written";
        else
            written += static_cast<std::size_t>(now);
    }
    return error_.empty();
}

bool BinarySpool::Flush() {
    const bool written = WriteAll(staging_.data(), staging_.size());
    // The staging buffer is cleared even on failure: the error is kept and nothing more is
    // written.
    staging_.clear();
    return written;
}

void BinarySpool::Append(const void* bytes, std::size_t size) {
    // Bytes are counted before any check, so Size() and Align() follow the bytes asked for even
    // after a failure.
    size_ += size;
    if ((descriptor_ < 0 && !output_) || !error_.empty()) {
        if (error_.empty()) error_ = "the file of the binary buffer is not open";
        return;
    }
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    // Large runs go straight to the file, small ones gather first.
    if (staging_.size() + size > kStagingBytes) {
        if (!Flush()) return;
        if (size >= kStagingBytes / 2) {
            WriteAll(from, size);
            return;
        }
    }
    staging_.insert(staging_.end(), from, from + size);
}

void BinarySpool::Align() {
    static constexpr std::uint8_t kZeros[4] = {};
    // A size of 10 gets 2 zeros; a size of 12 gets none.
    Append(kZeros, (4 - size_ % 4) % 4);
}

void BinarySpool::StartSettling() {
    std::string ignored;
    // Only the output's file is written back. WrittenOut first flushes the staged bytes so that
    // WriteBack sees all of them, and any error stays in error_.
    if (!output_ || !WrittenOut(&ignored)) return;
    // A failure here shows again in the flush of the commit.
    settling_ = std::jthread([output = output_.get()] { output->WriteBack(); });
}

template <class Take>
bool BinarySpool::ReadPieces(Take&& take, std::string* error) {
    if (!WrittenOut(error)) return false;
    std::vector<std::uint8_t> chunk(kStagingBytes);
    std::uint64_t done = 0;
    while (done < size_) {
        std::size_t got = 0;
        std::string reason;
        if (output_) {
            output_->ReadAt(done, chunk.data(), chunk.size(), &got, &reason);
        } else {
            const ssize_t now = pread(descriptor_, chunk.data(), chunk.size(), static_cast<off_t>(done));
            // An interrupted read is tried again at the same offset.
            if (now < 0 && errno == EINTR) continue;
            if (now < 0)
                reason = std::strerror(errno);
            else
                got = static_cast<std::size_t>(now);
        }
        // Getting zero bytes before size_ is reached means the file is short or the read failed;
        // either way the loop ends here instead of spinning.
        if (got == 0) {
            *error = "cannot read back the file of the binary buffer: " +
                     (reason.empty() ? std::string("it is shorter than written") : reason);
            return false;
        }
        if (!take(chunk.data(), got)) return false;
        done += got;
    }
    return true;
}

bool BinarySpool::WrittenOut(std::string* error) {
    if (settling_.joinable()) settling_.join();
    // The flush happens only while no error is kept and a file is open, so a spool that has failed
    // is not written to again.
    if (error_.empty() && (descriptor_ >= 0 || output_)) Flush();
    if (!error_.empty()) {
        *error = "cannot write the file of the binary buffer: " + error_;
        return false;
    }
    return true;
}

bool BinarySpool::CopyTo(file_output::ReplacingFile& file, std::string* error) {
    return ReadPieces([&](const std::uint8_t* piece, std::size_t size) { return file.Write(piece, size, error); },
                      error);
}

bool BinarySpool::ReadBack(std::vector<std::uint8_t>* bytes, std::string* error) {
    bytes->clear();
    bytes->reserve(static_cast<std::size_t>(size_));
    return ReadPieces(
        [&](const std::uint8_t* piece, std::size_t size) {
            bytes->insert(bytes->end(), piece, piece + size);
            return true;
        },
        error);
}

std::size_t BinarySpool::HeadUnit() const {
    return output_ ? output_->InsertUnit() : 0;
}

bool BinarySpool::TakeOutput(std::span<const std::string_view> head, std::string_view tail,
                             std::unique_ptr<file_output::ReplacingFile>* output, std::string* error) {
    // `output` is emptied first, so every path except a successful one leaves the caller with
    // nothing to take.
    output->reset();
    // A spool on a temporary file has no output to hand over; the caller copies it instead.
    if (!output_) return true;
    if (!WrittenOut(error)) return false;
    if (!head.empty()) {
        switch (output_->InsertAtStart(head, error)) {
            case file_output::ReplacingFile::Insertion::kDone:
                break;
            case file_output::ReplacingFile::Insertion::kUnsupported:
                // Returns true with `output` empty and output_ kept, so CopyTo can still read the
                // buffer back.
                return true;
            case file_output::ReplacingFile::Insertion::kFailed:
                return false;
        }
    }
    const bool written = output_->Write(tail.data(), tail.size(), error);
    if (written) *output = std::move(output_);
    // After a failed write, the output's file is dropped here; after a move, output_ is already
    // empty.
    output_.reset();
    return written;
}

}  // namespace gltf_export
