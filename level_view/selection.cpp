/*
 * Decides whether two selections name the same thing: first by which alternative each holds, then
 * by kind, index and, for rooms only, face.
 */
#include "selection.h"

namespace level_view {

bool SameHit(const world::RayHit& a, const world::RayHit& b) {
    return a.kind == b.kind && a.index == b.index && (a.kind != world::HitKind::Room || a.face == b.face);
}

bool SameSelection(const Selection& a, const Selection& b) {
    // Matching alternatives are checked first, so the lookups on b below cannot fail; two empty
    // selections reach the final true.
    if (a.index() != b.index()) return false;
    if (const world::RayHit* hit = HitOf(a)) return SameHit(*hit, *HitOf(b));
    if (const SquarePlace* square = std::get_if<SquarePlace>(&a)) return *square == std::get<SquarePlace>(b);
    if (const MarkerRef* marker = std::get_if<MarkerRef>(&a)) return *marker == std::get<MarkerRef>(b);
    return true;
}

}  // namespace level_view
