// The files of one export (a model and the files beside it, or the pages
// or sound samples of a folder), put in place together or not at all.
// Each is written into a new file of its own beside its destination; only
// once every one is written are they handed to the disk (many in one flush
// for all) and put over their destinations together (PutInPlace). Until then
// no destination is touched; when anything fails, or the set is let go
// without Commit, every destination holds what it held and the new files
// are gone.
//
// A destination is its name: a symbolic link there is replaced, never
// followed; one that is neither absent, a regular file nor a link (a
// directory, a device, a named pipe) is refused, never opened, so that
// no output blocks or lands on a device. An output that is one of the
// inputs (by its name, a link or a hard link) is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_output/replacing_file.h"

namespace file_output {

enum class OutputRefusal {
    kNone,
    kIsAnInput,  // writing it would replace what is being read
    kNotAFile,   // a directory, a device, a named pipe...
};

class OutputFiles {
public:
    // `inputs`: the files being read, which no output may be.
    explicit OutputFiles(std::vector<std::string> inputs = {});
    ~OutputFiles();
    OutputFiles(const OutputFiles&) = delete;
    OutputFiles& operator=(const OutputFiles&) = delete;

    // Whether `path` may be an output, with the reason in `why` when not,
    // to follow the path's name: "is \"level.tr4\", the file being read"
    // (kIsAnInput); "it is a directory" (kNotAFile). Ask for every output
    // before writing any; Start asks again.
    OutputRefusal Check(const std::string& path, std::string* why) const;
    // A new file for `path`, opened, for the caller to write and hand back
    // with Add; null, with the reason in `error`, when it cannot be made
    // or Check refuses `path`.
    std::unique_ptr<ReplacingFile> Start(const std::string& path, std::string* error) const;
    // Takes `file`, written whole, into the set.
    bool Add(std::unique_ptr<ReplacingFile> file, std::string* error);
    // Start, one write and Add.
    bool AddWhole(const std::string& path, const void* bytes, std::size_t size, std::string* error);
    std::size_t Count() const { return files_.size(); }
    // Hands every file to the disk and puts them all in place; false, with
    // the reason in `error`, and every destination as it was, when any step
    // fails. Called once.
    bool Commit(std::string* error);

private:
    std::vector<std::string> inputs_;
    std::vector<std::unique_ptr<ReplacingFile>> files_;
    std::size_t open_ = 0;  // files of the set that still hold a descriptor
};

}  // namespace file_output
