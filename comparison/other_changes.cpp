// Flyby sequences by number, sprite textures and sequences, animated
// texture groups, sound samples by content, and the arrays no other part
// compares, each as a whole.
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "comparison/part_comparisons.h"
#include "world/level_reading.h"

namespace comparison {

namespace {

// Detail text for a sample that was removed or added: its `size` field followed by "bytes", so a
// size of 2048 gives "2048 bytes".
std::string SampleWords(const world::SoundSample& sample) {
    return std::to_string(sample.size) + " bytes";
}

// Exact equality of all six coordinates of position and target; room and timing fields are left to
// the other checks, so each of the three flags in CompareFlybys can be set independently.
bool SamePath(const world::FlybyCamera& x, const world::FlybyCamera& y) {
    return x.position.x == y.position.x && x.position.y == y.position.y && x.position.z == y.position.z &&
           x.target.x == y.target.x && x.target.y == y.target.y && x.target.z == y.target.z;
}

// Covers every field apart from position, target and room, so a camera whose speed changed reports
// "timing" without also reporting "path".
bool SameTiming(const world::FlybyCamera& x, const world::FlybyCamera& y) {
    return x.order == y.order && x.fov == y.fov && x.roll == y.roll && x.timer == y.timer && x.speed == y.speed &&
           x.flags == y.flags;
}

// Gives the place shown for a sequence's change: its first camera's position, or a
// default-constructed point when the sequence has no cameras.
records::Point FirstCamera(const world::FlybySequence& sequence) {
    if (sequence.cameras.empty()) return {};
    const world::Position& at = sequence.cameras.front().position;
    return {at.x, at.y, at.z};
}

// A level's raw array as bytes: what it holds of its count.
template <class T, class Count>
ContentSpan ArrayBytes(const LevelArray<T>& array, Count count) {
    // The span's length is only what `Held` reports of `count`, times `sizeof(T)`, so the
    // comparison never reaches past the elements actually read into the array.
    return ContentSpan::Of(reinterpret_cast<const std::uint8_t*>(array.data()),
                           world::reading::Held(array, count) * sizeof(T));
}

}  // namespace

// Pairs sequences by their `sequence` number, not by list position. `emplace` keeps the first
// sequence of a number in b, so a later one with the same number is never entered in the map.
void CompareFlybys(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    std::map<int, const world::FlybySequence*> ofNumber;
    for (const world::FlybySequence& sequence : b.hidden.flybys) ofNumber.emplace(sequence.sequence, &sequence);
    changes.Hold(ChangeKind::Flyby, a.hidden.flybys.size(), b.hidden.flybys.size());
    for (const world::FlybySequence& x : a.hidden.flybys) {
        const EntryIndex index = EntryIndex::Of(x.sequence);
        // A second sequence in a with a number already paired finds nothing (the entry was erased)
        // and is reported removed.
        const auto found = ofNumber.find(x.sequence);
        if (found == ofNumber.end()) {
            Change& change = changes.Add(ChangeKind::Flyby, ChangeType::Removed, index, EntryIndex::None());
            change.detail = std::to_string(x.cameras.size()) + " cameras";
            change.placeA = FirstCamera(x);
            continue;
        }
        const world::FlybySequence& y = *found->second;
        // Erasing paired entries leaves only b's unmatched sequences in the map for the added loop
        // at the end.
        ofNumber.erase(found);
        FieldDiffs diffs;
        diffs.Number("cameras", x.cameras.size(), y.cameras.size());
        // Only the first `both` cameras are compared field by field; with 5 cameras against 7,
        // cameras 0 to 4 are checked and the two extra show only through the "cameras" count.
        const std::size_t both = std::min(x.cameras.size(), y.cameras.size());
        bool path = false, timing = false, rooms = false;
        // Each flag is sticky: once set, `||` skips further comparisons of that kind for the
        // remaining cameras.
        for (std::size_t c = 0; c < both; ++c) {
            path = path || !SamePath(x.cameras[c], y.cameras[c]);
            timing = timing || !SameTiming(x.cameras[c], y.cameras[c]);
            rooms = rooms || x.cameras[c].room != y.cameras[c].room;
        }
        diffs.DifferIf(path, "path");
        diffs.DifferIf(timing, "timing");
        diffs.DifferIf(rooms, "room");
        // A sequence with no differing field adds no change at all.
        if (!diffs.Any()) continue;
        Change& change = changes.Add(ChangeKind::Flyby, ChangeType::Changed, index, index);
        change.placeA = FirstCamera(x);
        change.placeB = FirstCamera(y);
        diffs.Into(change);
    }
    // `std::map` iterates in ascending number order, so added sequences are reported sorted by
    // their number.
    for (const auto& [number, sequence] : ofNumber) {
        Change& change = changes.Add(ChangeKind::Flyby, ChangeType::Added, EntryIndex::None(), EntryIndex::Of(number));
        change.detail = std::to_string(sequence->cameras.size()) + " cameras";
        change.placeB = FirstCamera(*sequence);
    }
}

// Three lists are handled in turn, each with its own counts: sprite textures by index, sprite
// sequences by object id, and animated texture groups by index.
void CompareSprites(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    const records::RecordArray<records::SpriteTexture>& ta = a.records.spriteTextures;
    const records::RecordArray<records::SpriteTexture>& tb = b.records.spriteTextures;
    changes.Hold(ChangeKind::SpriteTexture, ta.size(), tb.size());
    // Pairing is purely by index, so inserting one texture in the middle reports each later
    // texture as changed and the last one as added.
    for (std::size_t t = 0; t < std::max(ta.size(), tb.size()); ++t) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(t));
        if (t >= tb.size()) {
            changes.Add(ChangeKind::SpriteTexture, ChangeType::Removed, index, EntryIndex::None()).detail =
                "page " + std::to_string(ta[t].page);
            continue;
        }
        if (t >= ta.size()) {
            changes.Add(ChangeKind::SpriteTexture, ChangeType::Added, EntryIndex::None(), index).detail =
                "page " + std::to_string(tb[t].page);
            continue;
        }
        const records::SpriteTexture x = ta[t], y = tb[t];
        FieldDiffs diffs;
        diffs.Number("page", x.page, y.page);
        // The four source-rectangle values are reported together as "region", and the four edge
        // values together as "quad".
        diffs.DifferIf(x.x != y.x || x.y != y.y || x.width != y.width || x.height != y.height, "region");
        diffs.DifferIf(x.left != y.left || x.top != y.top || x.right != y.right || x.bottom != y.bottom, "quad");
        if (diffs.Any()) diffs.Into(changes.Add(ChangeKind::SpriteTexture, ChangeType::Changed, index, index));
    }

    // Sequences by object id, as items name them: the first of an id in one
    // level with the first of it in the other, the second with the second.
    const records::RecordArray<records::SpriteSequence>& sa = a.records.spriteSequences;
    const records::RecordArray<records::SpriteSequence>& sb = b.records.spriteSequences;
    changes.Hold(ChangeKind::SpriteSequence, sa.size(), sb.size());
    std::unordered_map<std::int32_t, std::vector<std::size_t>> ofObject;  // each id's, the first last
    // Walking b backwards leaves each id's indices in descending order, so `back()` yields the
    // smallest unused one. For example, id 7 at b indices 2 and 5 gives [5, 2]: the first a
    // sequence of id 7 pairs with 2, the second with 5, and a third is reported removed.
    for (std::size_t s = sb.size(); s-- > 0;) ofObject[sb[s].objectId].push_back(s);
    // Marks the b sequences that found a partner; those left unmarked are reported as added after
    // the loop.
    std::vector<bool> paired(sb.size(), false);
    for (std::size_t s = 0; s < sa.size(); ++s) {
        const records::SpriteSequence x = sa[s];
        const auto found = ofObject.find(x.objectId);
        // An empty vector means every b sequence of this id has already been taken by an earlier a
        // sequence.
        if (found == ofObject.end() || found->second.empty()) {
            changes
                .Add(ChangeKind::SpriteSequence, ChangeType::Removed, EntryIndex::Of(static_cast<std::int64_t>(s)),
                     EntryIndex::None())
                .detail = "object " + std::to_string(x.objectId);
            continue;
        }
        const std::size_t t = found->second.back();
        found->second.pop_back();
        paired[t] = true;
        const records::SpriteSequence y = sb[t];
        FieldDiffs diffs;
        // Lengths are stored negated, so negating them again reports a count: a stored -4 shows as
        // 4.
        diffs.Number("count", -x.negativeLength, -y.negativeLength);
        diffs.Number("first", x.firstTexture, y.firstTexture);
        // A pair with equal count and first texture adds no change, even when its index differs
        // between the levels (s != t).
        if (!diffs.Any()) continue;
        Change& change =
            changes.Add(ChangeKind::SpriteSequence, ChangeType::Changed, EntryIndex::Of(static_cast<std::int64_t>(s)),
                        EntryIndex::Of(static_cast<std::int64_t>(t)));
        change.detail = "object " + std::to_string(x.objectId);
        diffs.Into(change);
    }
    for (std::size_t s = 0; s < sb.size(); ++s) {
        if (paired[s]) continue;
        changes
            .Add(ChangeKind::SpriteSequence, ChangeType::Added, EntryIndex::None(),
                 EntryIndex::Of(static_cast<std::int64_t>(s)))
            .detail = "object " + std::to_string(sb[s].objectId);
    }

    const std::vector<world::AnimatedTextureGroup>& ga = a.hidden.animatedTextures;
    const std::vector<world::AnimatedTextureGroup>& gb = b.hidden.animatedTextures;
    changes.Hold(ChangeKind::AnimatedTexture, ga.size(), gb.size());
    // Groups are paired by index and compared whole with `!=`.
    for (std::size_t g = 0; g < std::max(ga.size(), gb.size()); ++g) {
        const EntryIndex index = EntryIndex::Of(static_cast<std::int64_t>(g));
        if (g >= gb.size()) {
            changes.Add(ChangeKind::AnimatedTexture, ChangeType::Removed, index, EntryIndex::None()).detail =
                std::to_string(ga[g].size()) + " textures";
        } else if (g >= ga.size()) {
            changes.Add(ChangeKind::AnimatedTexture, ChangeType::Added, EntryIndex::None(), index).detail =
                std::to_string(gb[g].size()) + " textures";
        } else if (ga[g] != gb[g]) {
            FieldDiffs diffs;
            // The detail shows only the two sizes, so a group whose textures changed but whose
            // size did not reads as, for example, "3 -> 3".
            diffs.Differ("textures", std::to_string(ga[g].size()) + " -> " + std::to_string(gb[g].size()));
            diffs.Into(changes.Add(ChangeKind::AnimatedTexture, ChangeType::Changed, index, index));
        }
    }
}

// Pairing comes from `MatchByContent` over the raw sample bytes; a negative side in a pair means
// that entry has no partner.
void CompareSamples(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    changes.Hold(ChangeKind::Sample, a.samples.size(), b.samples.size());
    for (const MatchedPair& pair : MatchByContent(a.sampleBytes, b.sampleBytes)) {
        // Both casts happen before the sign checks, but each branch only indexes with the side
        // known to be non-negative.
        const auto i = static_cast<std::size_t>(pair.a), j = static_cast<std::size_t>(pair.b);
        if (pair.b < 0) {
            changes.Add(ChangeKind::Sample, ChangeType::Removed, EntryIndex::Of(pair.a), EntryIndex::None()).detail =
                SampleWords(a.samples[i]);
        } else if (pair.a < 0) {
            changes.Add(ChangeKind::Sample, ChangeType::Added, EntryIndex::None(), EntryIndex::Of(pair.b)).detail =
                SampleWords(b.samples[j]);
        } else if (!(a.sampleBytes[i] == b.sampleBytes[j]) ||
                   a.samples[i].uncompressedSize != b.samples[j].uncompressedSize) {
            FieldDiffs diffs;
            // The detail reports the `size` fields, not how many bytes differ.
            diffs.DifferIf(!(a.sampleBytes[i] == b.sampleBytes[j]), "sound",
                           std::to_string(a.samples[i].size) + " -> " + std::to_string(b.samples[j].size) + " bytes");
            diffs.Number("uncompressedSize", a.samples[i].uncompressedSize, b.samples[j].uncompressedSize);
            diffs.Into(
                changes.Add(ChangeKind::Sample, ChangeType::Changed, EntryIndex::Of(pair.a), EntryIndex::Of(pair.b)));
        }
    }
}

// Produces at most one Data change for the whole level; its fields name each part that differs.
// The Hold of 1 and 1 counts this data as a single entry on each side.
void CompareOtherData(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    const trLevel& x = a.Level();
    const trLevel& y = b.Level();
    FieldDiffs diffs;
    diffs.DifferIf(x.version != y.version, "version", HexText(x.version) + " -> " + HexText(y.version));
    diffs.DifferIf(
        x.numRoomPages != y.numRoomPages || x.numObjectPages != y.numObjectPages || x.numBumpPages != y.numBumpPages,
        "pageCounts");
    // The size is taken as 0 when `data()` is null, so a span is never given a null pointer with a
    // non-zero length.
    diffs.DifferIf(!(ContentSpan::Of(x.miscData.data(), x.miscData.data() ? x.miscData.size() : 0) ==
                     ContentSpan::Of(y.miscData.data(), y.miscData.data() ? y.miscData.size() : 0)),
                   "misc");
    diffs.Number("reserved", x.reserved, y.reserved);
    const auto differ = [&](const char* name, const ContentSpan& first, const ContentSpan& second) {
        diffs.DifferIf(!(first == second), name);
    };
    differ("stateChanges", ArrayBytes(x.stateChanges, x.numStateChanges),
           ArrayBytes(y.stateChanges, y.numStateChanges));
    differ("animDispatches", ArrayBytes(x.animDispatches, x.numAnimDispatches),
           ArrayBytes(y.animDispatches, y.numAnimDispatches));
    differ("animCommands", ArrayBytes(x.animCommands, x.numAnimCommands),
           ArrayBytes(y.animCommands, y.numAnimCommands));
    differ("boxes", ArrayBytes(x.boxes, x.numBoxes), ArrayBytes(y.boxes, y.numBoxes));
    differ("overlaps", ArrayBytes(x.overlaps, x.numOverlaps), ArrayBytes(y.overlaps, y.numOverlaps));
    // Zones take `numBoxes` as their count, so a change in the box count also changes how many
    // zone bytes are compared.
    differ("zones", ArrayBytes(x.zones, x.numBoxes), ArrayBytes(y.zones, y.numBoxes));
    differ("demoData", ArrayBytes(x.demoData, x.numDemoData), ArrayBytes(y.demoData, y.numDemoData));
    // `soundMap` is a fixed-size array, compared whole through `sizeof`, with no count involved.
    diffs.DifferIf(std::memcmp(x.soundMap, y.soundMap, sizeof x.soundMap) != 0, "soundMap");
    differ("soundDetails", ArrayBytes(x.soundDetails, x.numSoundDetails),
           ArrayBytes(y.soundDetails, y.numSoundDetails));
    differ("sampleIndices", ArrayBytes(x.sampleIndices, x.numSampleIndices),
           ArrayBytes(y.sampleIndices, y.numSampleIndices));
    changes.Hold(ChangeKind::Data, 1, 1);
    if (diffs.Any())
        diffs.Into(changes.Add(ChangeKind::Data, ChangeType::Changed, EntryIndex::None(), EntryIndex::None()));
}

}  // namespace comparison
