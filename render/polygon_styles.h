// The flattened flag word and texture of every polygon of a list, kept
// compact: a mesh's polygons share a handful of (flag word, texture) pairs,
// so each polygon holds the index of its pair in a table of the distinct
// ones rather than the pair itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/d3d8/d3d8.h"

class PolygonStyles {
public:
    struct Style {
        uint32_t flags;
        IDirect3DTexture8* texture;
    };

    size_t size() const { return wide ? wideEntries.size() : entries.size(); }
    // Position checked by the caller: 0 <= position < size().
    const Style& operator[](size_t position) const { return styles[wide ? wideEntries[position] : entries[position]]; }

    // Appends a polygon with this style.
    void Append(uint32_t flags, IDirect3DTexture8* texture) { AppendEntry(IndexOf(flags, texture)); }
    // Makes room for this many polygons in all.
    void Reserve(size_t count);
    // Appends every polygon of `later` after this list's own.
    void AppendAll(const PolygonStyles& later);

private:
    uint32_t IndexOf(uint32_t flags, IDirect3DTexture8* texture);
    void AppendEntry(uint32_t style);

    struct StyleHash {
        size_t operator()(const Style& style) const;
    };
    struct StyleEqual {
        bool operator()(const Style& a, const Style& b) const { return a.flags == b.flags && a.texture == b.texture; }
    };

    // Tables up to this size are searched from end to start; past it an
    // index takes over, so a list of many pages stays linear.
    static constexpr size_t kScannedStyles = 8;

    std::vector<Style> styles;  // distinct, in the order first met
    // Per polygon, in list order: its entry of `styles`, in 16 bits while
    // the table is that short (always, for a mesh), in 32 bits after.
    std::vector<uint16_t> entries;
    std::vector<uint32_t> wideEntries;
    bool wide = false;
    std::unordered_map<Style, uint32_t, StyleHash, StyleEqual> index;  // built once the table is long
};
