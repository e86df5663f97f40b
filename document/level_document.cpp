#include "level_document.h"

#include <algorithm>
#include <utility>

#include "level/shared_level.h"
#include "world/decode_world.h"
#include "world/face_textures.h"

namespace document {

namespace {

// The file is hashed a slice at a time, and the pages of a mapped file are
// handed back behind it, so that a file of gigabytes costs little memory.
constexpr std::size_t kHashSlice = std::size_t{8} << 20;

std::optional<Sha256Digest> HashImage(const LevelFileImage& image) {
    if (image.ChangedSinceOpened()) return std::nullopt;
    const std::span<const std::uint8_t> bytes = image.Bytes();
    Sha256 hash;
    for (std::size_t at = 0; at < bytes.size(); at += kHashSlice) {
        const std::size_t length = std::min(kHashSlice, bytes.size() - at);
        hash.Add(bytes.subspan(at, length));
        if (image.Mapping()) image.Mapping()->ReleaseBefore(bytes.data() + at + length);
    }
    const Sha256Digest digest = hash.Finish();
    // A file written to or cut short while it was hashed gave other bytes.
    if (image.ChangedSinceOpened()) return std::nullopt;
    return digest;
}

}  // namespace

LevelDocument::LevelDocument(ReadLevel read, const DocumentOptions& options)
    : record_(std::move(read.record)),
      records_(record_),
      file_(std::move(read.file)),
      problems_(std::move(read.problems)),
      digest_(read.digest),
      image_(std::move(read.image)) {
    ShareLevelArrays(record_);
    pages_ = world::ChoosePages(record_, world::LevelPageCount(record_), options.prefer16Bit);
    if (digest_) image_.reset();
}

void LevelDocument::DecodeWorldOnce() const {
    std::call_once(worldDecoded_, [this] {
        worldProblems_.Clear();
        world_ = world::DecodeWorld(records_, worldProblems_);
    });
}

const world::World& LevelDocument::World() const {
    DecodeWorldOnce();
    return world_;
}

const ProblemList& LevelDocument::WorldProblems() const {
    DecodeWorldOnce();
    return worldProblems_;
}

std::optional<Sha256Digest> LevelDocument::Digest() const {
    std::call_once(digestComputed_, [this] {
        if (image_) digest_ = HashImage(*image_);
        image_.reset();
    });
    return digest_;
}

trLevel LevelDocument::RecordView() const {
    return LevelView(record_);
}

}  // namespace document
