/*
 * Builds one session's problem list from the document and decodes its derived tables lazily. Each
 * of the hidden data, the listing, the object catalogue and the counts is computed on its first
 * call and kept in its optional. Later calls return the kept value, so the returned references
 * stay valid for the session's life.
 */
#include "level_session.h"

#include <filesystem>

#include "world/hidden_data_decoder.h"

namespace level_view {

// Reading's problems come first in the list, then the world decode's.
LevelSession::LevelSession(std::shared_ptr<const document::LevelDocument> document) : document_(std::move(document)) {
    problems_.Append(document_->Problems());
    problems_.Append(document_->WorldProblems());
}

std::string LevelSession::FileName() const {
    return std::filesystem::path(Path()).filename().string();
}

const world::HiddenData& LevelSession::Hidden() {
    if (!hidden_) hidden_ = world::DecodeHiddenData(document_->Records());
    return *hidden_;
}

const world::LevelListing& LevelSession::Listing() {
    if (!listing_) listing_ = world::ListLevel(document_->Records(), World());
    return *listing_;
}

const std::vector<world::ObjectSummary>& LevelSession::Objects() {
    if (!objects_) objects_ = world::CatalogueObjects(Record());
    return *objects_;
}

const world::WorldCounts& LevelSession::Counts() {
    if (!counts_) counts_ = world::CountWorld(World());
    return *counts_;
}

}  // namespace level_view
