/*
 * Interns (flags, texture) pairs into a table and appends one table index per polygon. Small
 * tables are scanned. Once the table reaches kScannedStyles entries, a hash index is built and
 * kept in step with it. Entries stay 16-bit until an index exceeds UINT16_MAX, after which every
 * entry moves to 32 bits for good.
 */
#include "polygon_styles.h"

#include <functional>

size_t PolygonStyles::StyleHash::operator()(const Style& style) const {
    // The flags are spread by a multiplicative constant before being XORed with the pointer's
    // hash.
    return std::hash<const void*>()(style.texture) ^ (size_t{style.flags} * 0x9E3779B97F4A7C15ull);
}

uint32_t PolygonStyles::IndexOf(uint32_t flags, IDirect3DTexture8* texture) {
    const Style wanted{flags, texture};
    if (index.empty()) {
        // The last style met is the likeliest: a mesh's faces come in runs.
        for (size_t i = styles.size(); i-- > 0;) {
            if (StyleEqual()(styles[i], wanted)) return static_cast<uint32_t>(i);
        }
        // The index is built only on the miss that finds exactly kScannedStyles styles. With 8
        // styles, indices 0 to 7 go in, and the ninth is added below.
        if (styles.size() == kScannedStyles) {
            for (size_t i = 0; i < styles.size(); ++i) index.emplace(styles[i], static_cast<uint32_t>(i));
        }
    } else if (auto found = index.find(wanted); found != index.end()) {
        return found->second;
    }
    const auto added = static_cast<uint32_t>(styles.size());
    styles.push_back(wanted);
    if (!index.empty()) index.emplace(wanted, added);
    return added;
}

void PolygonStyles::AppendEntry(uint32_t style) {
    if (!wide && style > UINT16_MAX) {
        // The existing entries are copied before the 16-bit vector is freed, so positions are
        // kept.
        wideEntries.assign(entries.begin(), entries.end());
        entries = std::vector<uint16_t>();
        wide = true;
    }
    if (wide) {
        wideEntries.push_back(style);
    } else {
        entries.push_back(static_cast<uint16_t>(style));
    }
}

void PolygonStyles::Reserve(size_t count) {
    if (wide) {
        wideEntries.reserve(count);
    } else {
        entries.reserve(count);
    }
}

void PolygonStyles::AppendAll(const PolygonStyles& later) {
    // Room is reserved even when the later list is empty.
    Reserve(size() + later.size());
    if (later.styles.empty()) return;
    // Each of the later list's styles once, then its polygons through them.
    std::vector<uint32_t> mapped(later.styles.size());
    for (size_t i = 0; i < later.styles.size(); ++i)
        mapped[i] = IndexOf(later.styles[i].flags, later.styles[i].texture);
    for (size_t i = 0; i < later.size(); ++i) AppendEntry(mapped[later.wide ? later.wideEntries[i] : later.entries[i]]);
}
