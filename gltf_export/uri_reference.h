// A file's name as the relative reference a .gltf gives to a file beside
// it: every byte but the unreserved ones (letters, digits, "-", ".", "_",
// "~") percent-encoded, so that a reader finds the file whatever its name
// holds ("%", "#", "?", "\", spaces, ":" or bytes that are not ASCII).
#pragma once

#include <string>
#include <string_view>

namespace gltf_export {

std::string UriReference(std::string_view fileName);

}  // namespace gltf_export
