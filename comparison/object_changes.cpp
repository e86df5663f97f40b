// Meshes by content, moveables by object id (their meshes by content,
// their mesh tree, their animations) and static meshes by id.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "comparison/part_comparisons.h"
#include "level/mesh_record.h"
#include "records/little_endian.h"
#include "world/level_reading.h"

namespace comparison {

namespace {

// Gives a short summary for an added or removed mesh, or an empty string when the mesh record
// cannot be read from offset 0.
std::string MeshWords(const ContentSpan& mesh) {
    MeshRecord record;
    if (!ReadMeshRecord(mesh.bytes, static_cast<std::uint32_t>(mesh.size), 0, &record)) return {};
    return std::to_string(record.vertices.count) + " vertices, " +
           std::to_string(record.rectangles.count + record.triangles.count) + " faces";
}

// Two arrays are the same when their counts match and their bytes match, each read at its own
// mesh's offset. A zero count is equal without reading anything.
bool SameArray(const ContentSpan& a, const MeshRecordArray& x, const ContentSpan& b, const MeshRecordArray& y,
               std::uint32_t elementBytes) {
    return x.count == y.count &&
           (x.count == 0 || std::memcmp(a.bytes + x.at, b.bytes + y.at, std::size_t{x.count} * elementBytes) == 0);
}

// Called only for paired meshes whose spans differ. If either mesh record cannot be read, the
// change is named "bytes". Otherwise each differing part is named, with normals and shades
// reported together as "lighting".
void DescribeMeshChange(const ContentSpan& a, const ContentSpan& b, Change& change) {
    MeshRecord x, y;
    FieldDiffs diffs;
    if (!ReadMeshRecord(a.bytes, static_cast<std::uint32_t>(a.size), 0, &x) ||
        !ReadMeshRecord(b.bytes, static_cast<std::uint32_t>(b.size), 0, &y)) {
        diffs.Differ("bytes");
        diffs.Into(change);
        return;
    }
    diffs.DifferIf(std::memcmp(x.center, y.center, sizeof x.center) != 0, "centre");
    diffs.Number("radius", x.radius, y.radius);
    diffs.DifferIf(!SameArray(a, x.vertices, b, y.vertices, kMeshVertexBytes), "vertices",
                   std::to_string(x.vertices.count) + " -> " + std::to_string(y.vertices.count));
    diffs.DifferIf(!SameArray(a, x.normals, b, y.normals, kMeshVertexBytes) ||
                       !SameArray(a, x.shades, b, y.shades, kMeshShadeBytes),
                   "lighting");
    const std::uint32_t facesA = x.rectangles.count + x.triangles.count;
    const std::uint32_t facesB = y.rectangles.count + y.triangles.count;
    diffs.DifferIf(!SameArray(a, x.rectangles, b, y.rectangles, kMeshRectangleBytes) ||
                       !SameArray(a, x.triangles, b, y.triangles, kMeshTriangleBytes),
                   "faces", std::to_string(facesA) + " -> " + std::to_string(facesB));
    // All parsed parts being equal while the spans differ means the difference lies in bytes the
    // record does not cover, reported as "padding".
    if (!diffs.Any()) diffs.Differ("padding");
    diffs.Into(change);
}

// A moveable's animations, each as one hash of everything it holds that
// does not depend on where it lies in the level's arrays: its record's
// fields (its next animation counted from the moveable's first) and the
// words of its keyframes. What every animation of a level hashes is
// bounded by a few times its frames, so a file whose animations all claim
// the whole frames costs linear time.
class AnimationHashes {
public:
    // One object serves one level. Its budget of 4 times that level's held frame words, plus
    // 65536, is shared by every Of call on it.
    explicit AnimationHashes(const ComparedLevel& level)
        : level_(level.Level()),
          frames_(world::reading::Held(level_.frames, level_.numFrames)),
          budget_(4 * frames_ + 65536) {}

    // Returns one hash per animation in the moveable's range, clipped to the records held, and an
    // empty list for a moveable past the range table. nextAnimation is counted from range.first:
    // with first 40 and next 42, the value hashed is 2, so moving the whole block leaves the
    // hashes unchanged.
    std::vector<std::uint64_t> Of(const ComparedLevel& level, std::size_t moveable) {
        std::vector<std::uint64_t> hashes;
        if (moveable >= level.animations.size()) return hashes;
        const world::AnimationRange& range = level.animations[moveable];
        const records::RecordArray<records::Animation>& animations = level.records.animations;
        for (std::uint32_t i = range.first; i < range.end && i < animations.size(); ++i) {
            const records::Animation x = animations[i];
            std::vector<std::int64_t> fields{x.frameRate,      x.frameSize,
                                             x.state,          x.speed,
                                             x.accel,          x.lateralSpeed,
                                             x.lateralAccel,   x.frameStart,
                                             x.frameEnd,       std::int64_t{x.nextAnimation} - range.first,
                                             x.nextFrame,      x.numStateChanges,
                                             x.numAnimCommands};
            std::uint64_t hash =
                HashBytes(reinterpret_cast<const std::uint8_t*>(fields.data()), fields.size() * sizeof fields[0]);
            // The keyframe hash is multiplied by an odd constant and XORed in, so two animations
            // with the same fields but different frames still differ.
            hash ^= FramesHash(x) * 0x9E3779B97F4A7C15ull;
            hashes.push_back(hash);
        }
        return hashes;
    }

private:
    // Returns 0 for a zero frame rate or reversed frame range, and 1 when the start lies past the
    // held frames. Otherwise it hashes the keyframe words: frames 0 to 10 at rate 5 give 3
    // keyframes, and with frameSize 20 that is 60 words. frameOffset is halved to turn bytes into
    // 16-bit words.
    std::uint64_t FramesHash(const records::Animation& animation) {
        if (animation.frameRate == 0 || animation.frameEnd < animation.frameStart) return 0;
        const std::size_t keyframes = (animation.frameEnd - animation.frameStart) / animation.frameRate + 1;
        const std::size_t first = animation.frameOffset / 2;
        if (first >= frames_) return 1;
        // Clamped to the words held after the start, then to the budget left. Once the budget is
        // spent, words is 0, so later animations' frames hash the same whatever they hold.
        std::size_t words = std::min(keyframes * animation.frameSize, frames_ - first);
        words = std::min(words, budget_);
        budget_ -= words;
        return HashBytes(reinterpret_cast<const std::uint8_t*>(level_.frames.data() + first), words * 2);
    }

    const trLevel& level_;
    std::size_t frames_;
    std::size_t budget_;
};

// What comparing moveables' meshes and trees may read: a few times what
// the level holds, so that a file whose moveables all claim thousands of
// meshes costs linear time. Past it, moveables are compared by where their
// meshes and trees start and how many they have.
class ListBudget {
public:
    // A refused Take leaves the rest of the budget unchanged, so a smaller later request can still
    // succeed.
    explicit ListBudget(std::size_t words) : left_(words) {}
    bool Take(std::size_t words) {
        if (words > left_) return false;
        left_ -= words;
        return true;
    }

private:
    std::size_t left_;
};

// A tree of n meshes has n - 1 links of 4 words each, clipped to the words held after meshTree.
// With 5 meshes that is 16 words, but with 100 held and meshTree 90 only 10 are compared.
// Differing lengths mean different trees. When the budget cannot cover the words, only the start
// indices are compared.
bool SameTree(const trLevel& la, const trMoveable& x, const trLevel& lb, const trMoveable& y, ListBudget& budget) {
    const std::size_t heldA = world::reading::Held(la.meshTrees, la.numMeshTrees);
    const std::size_t heldB = world::reading::Held(lb.meshTrees, lb.numMeshTrees);
    const auto words = [](std::size_t held, const trMoveable& moveable) {
        const std::size_t links = moveable.numMeshes > 1 ? moveable.numMeshes - 1u : 0;
        return std::min(4 * links, held > moveable.meshTree ? held - moveable.meshTree : 0);
    };
    const std::size_t wordsA = words(heldA, x), wordsB = words(heldB, y);
    if (wordsA != wordsB) return false;
    if (!budget.Take(wordsA)) return x.meshTree == y.meshTree;
    return wordsA == 0 ||
           std::memcmp(la.meshTrees.data() + x.meshTree, lb.meshTrees.data() + y.meshTree, wordsA * 4) == 0;
}

// Counts must match first. Then, if the budget allows, the value MeshOfSlot gives for each slot is
// compared pairwise; otherwise only the starting slots are compared.
bool SameMeshes(const ComparedLevel& a, const trMoveable& x, const ComparedLevel& b, const trMoveable& y,
                ListBudget& budget) {
    if (x.numMeshes != y.numMeshes) return false;
    if (!budget.Take(x.numMeshes)) return x.startingMesh == y.startingMesh;
    for (std::size_t k = 0; k < x.numMeshes; ++k)
        if (!(a.MeshOfSlot(std::size_t{x.startingMesh} + k) == b.MeshOfSlot(std::size_t{y.startingMesh} + k)))
            return false;
    return true;
}

// Pairs entries by an id, the first of an id in one level with the first
// of it in the other, the second with the second, and so on.
template <class IdOf>
std::vector<MatchedPair> MatchById(std::size_t countA, std::size_t countB, IdOf&& idOf) {
    // B's indices are pushed in reverse, so back() gives the lowest unpaired index first. If B's
    // ids are [7, 3, 7], A's first 7 pairs with 0, its second with 2, and a third is removed.
    std::unordered_map<std::int64_t, std::vector<std::size_t>> ofId;
    for (std::size_t j = countB; j-- > 0;) ofId[idOf(false, j)].push_back(j);
    std::vector<MatchedPair> pairs;
    std::vector<bool> paired(countB, false);
    for (std::size_t i = 0; i < countA; ++i) {
        // operator[] makes an empty list for an id B lacks, so that entry is reported as removed.
        std::vector<std::size_t>& same = ofId[idOf(true, i)];
        if (same.empty()) {
            pairs.push_back({static_cast<std::int64_t>(i), -1});
            continue;
        }
        pairs.push_back({static_cast<std::int64_t>(i), static_cast<std::int64_t>(same.back())});
        paired[same.back()] = true;
        same.pop_back();
    }
    // Unpaired B entries follow all of A's entries, in B's order, as additions.
    for (std::size_t j = 0; j < countB; ++j)
        if (!paired[j]) pairs.push_back({-1, static_cast<std::int64_t>(j)});
    return pairs;
}

}  // namespace

std::vector<MatchedPair> MatchByContent(const std::vector<ContentSpan>& a, const std::vector<ContentSpan>& b) {
    // Each entry's key is its own index, so that of those left unequal,
    // only the two at the same index pair.
    std::vector<Placed> placedA(a.size()), placedB(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) placedA[i] = {static_cast<std::int64_t>(i), {}, a[i].hash};
    for (std::size_t j = 0; j < b.size(); ++j) placedB[j] = {static_cast<std::int64_t>(j), {}, b[j].hash};
    // Two entries count as equal only when the ContentSpans compare equal; the hash alone does not
    // decide it.
    return MatchPlacements(placedA, placedB, [&](std::size_t i, std::size_t j) { return a[i] == b[j]; });
}

// Matched pairs with equal content make no change. Removed and added meshes carry MeshWords as
// their detail.
void CompareMeshes(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    changes.Hold(ChangeKind::Mesh, a.meshes.size(), b.meshes.size());
    for (const MatchedPair& pair : MatchByContent(a.meshes, b.meshes)) {
        if (pair.b < 0) {
            changes.Add(ChangeKind::Mesh, ChangeType::Removed, EntryIndex::Of(pair.a), EntryIndex::None()).detail =
                MeshWords(a.meshes[static_cast<std::size_t>(pair.a)]);
        } else if (pair.a < 0) {
            changes.Add(ChangeKind::Mesh, ChangeType::Added, EntryIndex::None(), EntryIndex::Of(pair.b)).detail =
                MeshWords(b.meshes[static_cast<std::size_t>(pair.b)]);
        } else {
            const ContentSpan& x = a.meshes[static_cast<std::size_t>(pair.a)];
            const ContentSpan& y = b.meshes[static_cast<std::size_t>(pair.b)];
            if (x == y) continue;
            DescribeMeshChange(
                x, y,
                changes.Add(ChangeKind::Mesh, ChangeType::Changed, EntryIndex::Of(pair.a), EntryIndex::Of(pair.b)));
        }
    }
}

void CompareMoveables(const ComparedLevel& a, const ComparedLevel& b, const world::ObjectTypeNames& names,
                      ChangeList& changes) {
    const std::span<const trMoveable> ma = a.records.moveables, mb = b.records.moveables;
    changes.Hold(ChangeKind::Moveable, ma.size(), mb.size());
    // Each level has its own AnimationHashes, and so its own frame budget.
    AnimationHashes animationsA(a), animationsB(b);
    // One budget covers the mesh and tree comparisons of every pair: 4 times both levels' slots
    // and held tree words, plus 65536.
    ListBudget budget(4 * (a.meshOfSlot.size() + b.meshOfSlot.size() +
                           world::reading::Held(a.Level().meshTrees, a.Level().numMeshTrees) +
                           world::reading::Held(b.Level().meshTrees, b.Level().numMeshTrees)) +
                      65536);
    // Moveables are paired by objectId, in order of appearance within each id.
    const auto pairs = MatchById(ma.size(), mb.size(), [&](bool first, std::size_t m) -> std::int64_t {
        return first ? ma[m].objectId : mb[m].objectId;
    });
    for (const MatchedPair& pair : pairs) {
        if (pair.b < 0 || pair.a < 0) {
            const bool added = pair.a < 0;
            const trMoveable& moveable =
                added ? mb[static_cast<std::size_t>(pair.b)] : ma[static_cast<std::size_t>(pair.a)];
            changes
                .Add(ChangeKind::Moveable, added ? ChangeType::Added : ChangeType::Removed,
                     added ? EntryIndex::None() : EntryIndex::Of(pair.a),
                     added ? EntryIndex::Of(pair.b) : EntryIndex::None())
                .detail =
                "object " + names.Label(moveable.objectId) + ", " + std::to_string(moveable.numMeshes) + " meshes";
            continue;
        }
        const trMoveable& x = ma[static_cast<std::size_t>(pair.a)];
        const trMoveable& y = mb[static_cast<std::size_t>(pair.b)];
        FieldDiffs diffs;
        diffs.DifferIf(!SameMeshes(a, x, b, y, budget), "meshes",
                       x.numMeshes == y.numMeshes ? std::string()
                                                  : std::to_string(x.numMeshes) + " -> " + std::to_string(y.numMeshes));
        diffs.DifferIf(!SameTree(a.Level(), x, b.Level(), y, budget), "tree");
        // Of is indexed by the moveable's position in its own level.
        const std::vector<std::uint64_t> animationsX = animationsA.Of(a, static_cast<std::size_t>(pair.a));
        const std::vector<std::uint64_t> animationsY = animationsB.Of(b, static_cast<std::size_t>(pair.b));
        diffs.DifferIf(animationsX != animationsY, "animations",
                       animationsX.size() == animationsY.size()
                           ? std::string()
                           : std::to_string(animationsX.size()) + " -> " + std::to_string(animationsY.size()));
        // A pair whose meshes, tree and animations all match makes no change.
        if (!diffs.Any()) continue;
        Change& change =
            changes.Add(ChangeKind::Moveable, ChangeType::Changed, EntryIndex::Of(pair.a), EntryIndex::Of(pair.b));
        change.detail = "object " + names.Label(x.objectId);
        diffs.Into(change);
    }
}

// Static meshes are paired by id. A pair differs in "mesh" when MeshOfSlot gives different values
// for their slots, and each other field is compared as is.
void CompareStaticMeshes(const ComparedLevel& a, const ComparedLevel& b, ChangeList& changes) {
    const records::RecordArray<records::StaticMesh>& sa = a.records.staticMeshes;
    const records::RecordArray<records::StaticMesh>& sb = b.records.staticMeshes;
    changes.Hold(ChangeKind::StaticMesh, sa.size(), sb.size());
    const auto pairs = MatchById(
        sa.size(), sb.size(), [&](bool first, std::size_t s) -> std::int64_t { return first ? sa[s].id : sb[s].id; });
    for (const MatchedPair& pair : pairs) {
        if (pair.b < 0 || pair.a < 0) {
            const bool added = pair.a < 0;
            const records::StaticMesh mesh =
                added ? sb[static_cast<std::size_t>(pair.b)] : sa[static_cast<std::size_t>(pair.a)];
            changes
                .Add(ChangeKind::StaticMesh, added ? ChangeType::Added : ChangeType::Removed,
                     added ? EntryIndex::None() : EntryIndex::Of(pair.a),
                     added ? EntryIndex::Of(pair.b) : EntryIndex::None())
                .detail = "id " + std::to_string(mesh.id);
            continue;
        }
        const records::StaticMesh x = sa[static_cast<std::size_t>(pair.a)];
        const records::StaticMesh y = sb[static_cast<std::size_t>(pair.b)];
        FieldDiffs diffs;
        diffs.DifferIf(!(a.MeshOfSlot(x.mesh) == b.MeshOfSlot(y.mesh)), "mesh");
        diffs.DifferIf(x.visibility != y.visibility, "visibility");
        diffs.DifferIf(x.collision != y.collision, "collision");
        diffs.Number("flags", x.flags, y.flags);
        if (!diffs.Any()) continue;
        Change& change =
            changes.Add(ChangeKind::StaticMesh, ChangeType::Changed, EntryIndex::Of(pair.a), EntryIndex::Of(pair.b));
        change.detail = "id " + std::to_string(x.id);
        diffs.Into(change);
    }
}

}  // namespace comparison
