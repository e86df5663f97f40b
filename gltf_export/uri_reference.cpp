/*
 * Percent-encodes each byte of a file name that is outside the unreserved set and keeps the others
 * as they are.
 */
#include "uri_reference.h"

namespace gltf_export {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string UriReference(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string reference;
    reference.reserve(fileName.size());
    for (const char byte : fileName) {
        const auto c = static_cast<unsigned char>(byte);
        if (Unreserved(c)) {
            reference += byte;
        } else {
            reference += '%';
            // High nibble, then low, in upper-case hex: a space (0x20) becomes "%20", and a byte
            // 0xE9 becomes "%E9".
            reference += kHex[c >> 4];
            reference += kHex[c & 15];
        }
    }
    return reference;
}

}  // namespace gltf_export
