/*
 * Turns one moveable of a parsed level into a mesh-list position and an offset for each of its
 * meshes, then draws those meshes. BuildSkeleton must run before Draw, because until then
 * numMeshes is 0 and Draw does nothing. BuildSkeleton resolves each mesh pointer slot to a list
 * position through the mesh list's FindByOffset. It then walks the level's mesh tree, four words
 * per mesh after the first, keeping a small stack of parent offsets. Draw only reads meshIndices
 * and offsets, which BuildSkeleton fills.
 */
#include "tr_moveable_d3d.h"

#include <string>

#include "model_problem_kinds.h"

namespace {

// The sum is taken in unsigned arithmetic and converted back, so it wraps instead of overflowing
// signed values: 30000 + 10000 gives 40000, which becomes -25536.
int16_t Add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

// A mesh's offset is its parent's offset plus the delta from the tree, added component by
// component with wrapping.
trMeshVertex Sum(const trMeshVertex& a, const trMeshVertex& d) {
    return trMeshVertex{Add16(a.x, d.x), Add16(a.y, d.y), Add16(a.z, d.z)};
}

}  // namespace

trMoveableD3D::trMoveableD3D(const trLevel* source, int32_t index, const Lista_Mesh* meshes)
    : level(source), meshList(meshes), moveableIndex(index) {}

// For example, startingMesh 10 and numMeshes 3 read pointer slots 10, 11 and 12, and tree words
// meshTree to meshTree + 7 for meshes 1 and 2.
int32_t trMoveableD3D::BuildSkeleton(ProblemList* problems) {
    if (level == nullptr) return E_FAIL;
    // Named only when a problem is reported.
    const auto who = [this] { return "moveable " + std::to_string(moveableIndex); };
    // The index is checked against the count HeldCount gives for the array and its stored count,
    // so the read below stays in range.
    if (moveableIndex < 0 || static_cast<size_t>(moveableIndex) >= HeldCount(level->moveables, level->numMoveables)) {
        if (problems) problems->Add(model_problem::kMoveableMissing, who);
        return E_FAIL;
    }
    const trMoveable& m = level->moveables[moveableIndex];
    numMeshes = m.numMeshes;

    const size_t pointerCount = HeldCount(level->meshPointers, level->numMeshPointers);
    // Every position starts at -1, so a slot skipped below holds the same value as a pointer that
    // did not resolve.
    meshIndices.assign(numMeshes, -1);
    for (int32_t i = 0; i < numMeshes; ++i) {
        const size_t slot = static_cast<size_t>(m.startingMesh) + i;
        if (slot >= pointerCount) {
            if (problems) {
                problems->Add(model_problem::kMeshSlotMissing, [&] {
                    return who() + ", mesh " + std::to_string(i) + ": pointer " + std::to_string(slot) + " of " +
                           std::to_string(pointerCount);
                });
            }
            continue;
        }
        const uint32_t pointer = level->meshPointers[slot];
        // Without a mesh list every position stays -1, and the check below reports nothing, since
        // there is no list to look in.
        meshIndices[i] = meshList ? meshList->FindByOffset(static_cast<int32_t>(pointer)) : -1;
        if (meshIndices[i] < 0 && meshList && problems) {
            problems->Add(model_problem::kMeshPointerUnresolved, [&] {
                return who() + ", mesh " + std::to_string(i) + ": byte offset " + std::to_string(pointer);
            });
        }
    }

    // Mesh 0 is the root and keeps offset 0,0,0. A moveable of one mesh or none reads no tree
    // words.
    offsets.assign(numMeshes, trMeshVertex{0, 0, 0});
    if (numMeshes <= 1) return numMeshes;

    const size_t treeWords = HeldCount(level->meshTrees, level->numMeshTrees);
    trMeshVertex stack[kStackDepth];
    size_t depth = 0;
    // A word index into meshTrees. Each mesh after the first uses four words: flags, then x, y and
    // z.
    uint64_t t = m.meshTree;
    for (int32_t k = 1; k < numMeshes; ++k, t += 4) {
        const trMeshVertex& previous = offsets[k - 1];
        const auto where = [&] { return who() + ", mesh " + std::to_string(k); };
        // For example, treeWords 10 and t 8 need words 8 to 11; 12 > 10, so this is reported and
        // the mesh takes its predecessor's offset.
        if (t + 4 > treeWords) {
            if (problems) {
                problems->Add(model_problem::kMeshTreeMissing, [&] {
                    return where() + ": words " + std::to_string(t) + " to " + std::to_string(t + 3) + " of " +
                           std::to_string(treeWords);
                });
            }
            offsets[k] = previous;
            continue;
        }
        const uint32_t flags = level->meshTrees[t];
        // Only the low 16 bits of each word count, and y is negated: a y word of 0x0000FFF6 reads
        // as -10 and becomes 10.
        const trMeshVertex d{static_cast<int16_t>(level->meshTrees[t + 1] & 0xFFFF),
                             static_cast<int16_t>(-static_cast<int16_t>(level->meshTrees[t + 2] & 0xFFFF)),
                             static_cast<int16_t>(level->meshTrees[t + 3] & 0xFFFF)};
        // Flags 0 make the mesh a child of the previous one. Flags 2 push the previous offset,
        // then do the same. Flags 1 use the stack top and pop it; flags 3 use it without popping.
        // For example, flags 2, 0, 1 for meshes 1 to 3: mesh 1 pushes mesh 0's offset, and mesh 2
        // builds on mesh 1. Mesh 3 builds on mesh 0 and empties the stack.
        switch (flags) {
            case 0:
                offsets[k] = Sum(previous, d);
                break;
            case 2:
                // The parent is the previous mesh whether or not the stack has room.
                if (depth < kStackDepth) {
                    // Past kStackDepth (5) entries the previous offset is not pushed, so a later
                    // pop takes an older entry.
                    stack[depth++] = previous;
                } else if (problems) {
                    problems->Add(model_problem::kMeshTreeStackFull, where);
                }
                offsets[k] = Sum(previous, d);
                break;
            case 1:
            case 3:
                // Popping an empty stack falls back to the previous mesh as parent, and depth
                // stays 0.
                if (depth == 0) {
                    if (problems) problems->Add(model_problem::kMeshTreeStackEmpty, where);
                    offsets[k] = Sum(previous, d);
                    break;
                }
                offsets[k] = Sum(stack[depth - 1], d);
                if (flags == 1) --depth;
                break;
            // Unknown flags leave the delta unused, and the mesh takes its predecessor's offset.
            default:
                if (problems) {
                    problems->Add(model_problem::kMeshTreeBadFlags,
                                  [&] { return where() + ": flags " + std::to_string(flags); });
                }
                offsets[k] = previous;
                break;
        }
    }
    // Whole-number division truncating toward zero.
    for (trMeshVertex& offset : offsets) {
        // Dividing only after all sums keeps rounding from piling up along a chain: two deltas of
        // 15 give 30 and then 3, not 1 + 1.
        offset.x = static_cast<int16_t>(offset.x / 10);
        offset.y = static_cast<int16_t>(offset.y / 10);
        offset.z = static_cast<int16_t>(offset.z / 10);
    }
    return numMeshes;
}

// Each mesh's buffer receives the pan, the two rotations, the zoom and then the mesh's own offset,
// in that order, before it is drawn.
int32_t trMoveableD3D::Draw(dxDevice8* device, int32_t panX, int32_t panY, int32_t rotY, int32_t rotX, int32_t zoom) {
    for (int32_t i = 0; i < numMeshes; ++i) {
        dxBufferTextura* buffer = meshList ? meshList->GetBuffer(meshIndices[i]) : nullptr;
        if (buffer == nullptr || device == nullptr) continue;
        // Past the bound on the frame's work the rest is only counted: a
        // moveable may name one mesh tens of thousands of times.
        if (device->LeavesOut(buffer)) continue;
        buffer->Translate(static_cast<float>(panX), static_cast<float>(panY), 0.0f);
        buffer->RotateY(static_cast<float>(rotY));
        buffer->RotateX(static_cast<float>(rotX));
        buffer->Scale(static_cast<float>(zoom));
        // The int16 offsets are converted to float here.
        buffer->Translate(offsets[i].x, offsets[i].y, offsets[i].z);
        device->DrawBuffer(buffer, 0);
    }
    // Meshes that were skipped still count in the value returned.
    return numMeshes;
}
