// The text a drag-and-drop delivers for dropped files, turned into paths:
// a URI list (file:///path, percent-encoded, one per line) or plain paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One path per non-empty line, in order. file: URIs on this host
// ("file:///p", "file://localhost/p", "file:/p") are decoded to their path;
// comment lines of a URI list ("#...") are skipped; any other line, a
// plain path or a URI of another kind, is kept as it stands, so that
// opening it reports it by its own name.
std::vector<std::string> DroppedFilePaths(std::string_view text);

}  // namespace ui
