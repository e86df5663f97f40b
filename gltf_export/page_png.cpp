#include "page_png.h"

#include <libdeflate.h>

#include <memory>
#include <string_view>

namespace gltf_export {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0) out.insert(out.end(), data, data + size);
    PutBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

std::vector<std::uint8_t> EncodePagePng(const std::vector<std::uint32_t>& pixels, int side) {
    const std::size_t width = side > 0 ? static_cast<std::size_t>(side) : 0;
    if (width == 0 || pixels.size() != width * width) return {};
    // Each row: filter type 1 (Sub), then R, G, B, A of each pixel less
    // those of the pixel before it. Painted texels change little from one to
    // the next: the differences deflate both smaller and faster than the
    // texels themselves.
    const std::size_t rowBytes = 1 + 4 * width;
    std::vector<std::uint8_t> rows(rowBytes * width);
    for (std::size_t y = 0; y < width; ++y) {
        std::uint8_t* row = rows.data() + y * rowBytes;
        *row++ = 1;
        std::uint32_t before = 0;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t argb = pixels[y * width + x];
            *row++ = static_cast<std::uint8_t>((argb >> 16) - (before >> 16));
            *row++ = static_cast<std::uint8_t>((argb >> 8) - (before >> 8));
            *row++ = static_cast<std::uint8_t>(argb - before);
            *row++ = static_cast<std::uint8_t>((argb >> 24) - (before >> 24));
            before = argb;
        }
    }
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor) return {};
    std::vector<std::uint8_t> deflated(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
    const std::size_t deflatedSize =
        libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), deflated.data(), deflated.size());
    if (deflatedSize == 0) return {};

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(png.size() + 3 * 12 + 13 + deflatedSize);
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    // 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", deflated.data(), deflatedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace gltf_export
