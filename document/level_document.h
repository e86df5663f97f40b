// One level as read from one file: the level record, the file's name and
// identity, the record's arrays as typed records, the texture pages chosen,
// the world decoded from the record, and what reading and decoding found
// wrong. Plain data, no GL.
//
// Lifetime: a document is made whole (OpenLevelDocument) and never changes
// afterwards. It is handed out as std::shared_ptr<const LevelDocument> and
// shared read-only by the object panel, the level view and the commands;
// opening a level makes a new document, and the old one goes when its last
// holder lets it go. Any number of threads may read one document at once:
// the two things computed on first use (the world, the file's digest) are
// each computed once, under a once-guard.
//
// The object panel keeps the global record of its fixed design
// (currentLevel). Open Source reads the file into a document and gives the
// panel RecordView(): a record of the same values whose arrays are views of
// the document's memory. The file is read once and no array is copied; an
// array lives while either the document or the panel still holds it.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "document/file_identity.h"
#include "document/sha256.h"
#include "level/level_file_image.h"
#include "level/problem_list.h"
#include "level/tr_level.h"
#include "records/level_records.h"
#include "world/page_set.h"
#include "world/world.h"

namespace document {

struct DocumentOptions {
    bool prefer16Bit = false;  // the 16-bit pages even when there are whole 32-bit ones
};

// What one read of a level file gave, for a document to hold.
struct ReadLevel {
    trLevel record{};
    FileIdentity file;
    ProblemList problems;  // what reading found
    // The digest of the file's bytes, when computed already; otherwise the
    // file's image, kept until the digest is first asked for (it may be
    // null: then there is no digest).
    std::optional<Sha256Digest> digest;
    std::shared_ptr<const LevelFileImage> image;
};

class LevelDocument {
public:
    // The record's arrays become shared (RecordView hands out views of them).
    explicit LevelDocument(ReadLevel read, const DocumentOptions& options = {});
    LevelDocument(const LevelDocument&) = delete;
    LevelDocument& operator=(const LevelDocument&) = delete;

    const trLevel& Record() const { return record_; }
    // The record's raw arrays as typed records, with their lookups by id:
    // made once, when the document is.
    const records::LevelRecords& Records() const { return records_; }
    const FileIdentity& File() const { return file_; }
    // What reading the file found.
    const ProblemList& Problems() const { return problems_; }
    // The pages chosen: the 32-bit ones, or the 16-bit ones when asked for
    // or when there is no whole 32-bit page. They borrow the record's pixels.
    const world::PageSet& Pages() const { return pages_; }

    // The whole level as a place (DecodeWorld), decoded on the first call.
    const world::World& World() const;
    // What decoding the world found; decodes it as World() does.
    const ProblemList& WorldProblems() const;

    // SHA-256 of the file's bytes as they were read, computed on the first
    // call. None when the file has changed since it was read (its bytes as
    // read can no longer be had).
    std::optional<Sha256Digest> Digest() const;

    // A record of the same values whose arrays are views of this one's.
    trLevel RecordView() const;

private:
    void DecodeWorldOnce() const;

    trLevel record_;
    records::LevelRecords records_;  // views of record_
    FileIdentity file_;
    ProblemList problems_;
    world::PageSet pages_;

    mutable std::once_flag worldDecoded_;
    mutable world::World world_;
    mutable ProblemList worldProblems_;

    mutable std::once_flag digestComputed_;
    mutable std::optional<Sha256Digest> digest_;
    mutable std::shared_ptr<const LevelFileImage> image_;  // until the digest is computed
};

}  // namespace document
