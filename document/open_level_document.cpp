#include "open_level_document.h"

#include <new>
#include <utility>

#include "level/load_level_file.h"

namespace document {

namespace {

using Opened = base::Result<std::shared_ptr<const LevelDocument>>;

Opened Failed(const std::string& path, const ProblemList& problems) {
    std::string reason;
    for (const std::string& line : problems.Lines()) reason += (reason.empty() ? "" : "\n") + line;
    if (reason.empty()) reason = "Cannot open \"" + path + "\".";
    return Opened::Failure(std::move(reason));
}

}  // namespace

Opened OpenLevelDocument(const std::string& path, const DocumentOptions& options) {
    auto image = std::make_shared<LevelFileImage>();
    std::string reason;
    if (!image->Open(path.c_str(), &reason)) return Opened::Failure("Cannot open \"" + path + "\": " + reason + ".");

    ReadLevel read;
    read.file = IdentityOf(path, image->Status());
    try {
        if (!LoadOpenedLevelFile(path.c_str(), *image, &read.record, read.problems)) return Failed(path, read.problems);
    } catch (const std::bad_alloc&) {
        // The reader has said what the file claims.
        return Failed(path, read.problems);
    }
    // A mapped file is hashed when its digest is first asked for; one read
    // into memory is hashed now, while its bytes are there. The mapped pages
    // read so far are handed back (a reading stopped early by damage leaves
    // the whole file in memory otherwise): touched again by the digest, or
    // by a view of the record, they are read again from the file.
    if (image->Mapping()) {
        image->Mapping()->ReleaseBefore(image->Bytes().data() + image->Bytes().size());
        read.image = std::move(image);
    } else {
        read.digest = Sha256Of(image->Bytes());
    }
    return std::shared_ptr<const LevelDocument>(std::make_shared<LevelDocument>(std::move(read), options));
}

}  // namespace document
