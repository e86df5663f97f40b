#include "file_output/output_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "file_output/hidden_name.h"
#include "file_output/put_in_place.h"
#include "file_output/same_file.h"

namespace file_output {

namespace {

// Files of a set kept open, and unnamed, while they wait: a process
// killed before the set is put in place leaves nothing of them. Past
// these, each waits under a hidden name instead (a set of thousands of
// sound samples would take every descriptor).
constexpr std::size_t kMostOpen = 64;

// A folder, opened to be flushed; closed when it goes.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path)
        : descriptor_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenFolder() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

OutputFiles::OutputFiles(std::vector<std::string> inputs) : inputs_(std::move(inputs)) {}

// The files' own destructors remove what is left of them.
OutputFiles::~OutputFiles() = default;

OutputRefusal OutputFiles::Check(const std::string& path, std::string* why) const {
    if (path.empty()) {
        *why = "the name is empty";
        return OutputRefusal::kNotAFile;
    }
    for (const std::string& input : inputs_) {
        if (IsSameFile(input, path)) {
            *why = "is \"" + input + "\", the file being read";
            return OutputRefusal::kIsAnInput;
        }
    }
    *why = WhyNotReplaceable(path);
    return why->empty() ? OutputRefusal::kNone : OutputRefusal::kNotAFile;
}

std::unique_ptr<ReplacingFile> OutputFiles::Start(const std::string& path, std::string* error) const {
    if (Check(path, error) != OutputRefusal::kNone) return nullptr;
    auto file = std::make_unique<ReplacingFile>(path, Replacing::kTheNameOnly);
    if (!file->Open(error)) return nullptr;
    return file;
}

bool OutputFiles::Add(std::unique_ptr<ReplacingFile> file, std::string* error) {
    if (open_ >= kMostOpen) {
        if (!file->Close(error)) return false;
    } else {
        ++open_;
    }
    files_.push_back(std::move(file));
    return true;
}

bool OutputFiles::AddWhole(const std::string& path, const void* bytes, std::size_t size, std::string* error) {
    std::unique_ptr<ReplacingFile> file = Start(path, error);
    return file && file->Write(bytes, size, error) && Add(std::move(file), error);
}

bool OutputFiles::Commit(std::string* error) {
    std::vector<Placement> placements;
    placements.reserve(files_.size());
    std::set<std::string> folders;
    // On the disk before any is put in place: after a crash the old files
    // or the whole new ones are found. A few open files are flushed each
    // on its own; many (thousands of sound samples, where a flush each
    // took seconds) with one flush of their file system.
    const bool flushEach = open_ == files_.size();
    for (const std::unique_ptr<ReplacingFile>& file : files_) {
        if ((!flushEach || file->Flush(error)) && (!file->IsOpen() || file->Close(error))) {
            placements.push_back({file->TemporaryName(), file->Path()});
            folders.insert(FolderOf(file->Path()));
            continue;
        }
        files_.clear();
        return false;
    }
    open_ = 0;
    for (const std::string& folder : flushEach ? std::set<std::string>{} : folders) {
        const OpenFolder opened(folder);
        if (opened.Descriptor() < 0 || syncfs(opened.Descriptor()) != 0) {
            *error = "cannot hand the files in \"" + folder + "\" to the disk: " + std::strerror(errno);
            files_.clear();
            return false;
        }
    }
    if (!PutInPlace(placements, error)) {
        files_.clear();
        return false;
    }
    for (const std::unique_ptr<ReplacingFile>& file : files_) file->Placed();
    files_.clear();
    // The new names on the disk too.
    for (const std::string& folder : folders) {
        const OpenFolder opened(folder);
        if (opened.Descriptor() >= 0) fsync(opened.Descriptor());
    }
    return true;
}

}  // namespace file_output
