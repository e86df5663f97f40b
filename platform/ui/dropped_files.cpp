#include "ui/dropped_files.h"

#include <cctype>
#include <optional>
#include <utility>

namespace ui {
namespace {

// `lowerPrefix` is in lower case; URI schemes and host names ignore case.
bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX becomes the byte XX. A '%' not followed by two hex digits, or one
// that would make a NUL (which no path can hold), stays as it is.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0 && (high | low) != 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// The local path a file: URI names, or nothing when it names a file on
// another host or is no file: URI.
std::optional<std::string> LocalFilePath(std::string_view line) {
    constexpr std::string_view kScheme = "file:";
    if (!StartsWithNoCase(line, kScheme)) return std::nullopt;
    std::string_view rest = line.substr(kScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        const std::string_view host = rest.substr(0, slash);
        constexpr std::string_view kLocalHost = "localhost";
        const bool thisHost = host.empty() || (host.size() == kLocalHost.size() && StartsWithNoCase(host, kLocalHost));
        if (!thisHost) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest.front() != '/') return std::nullopt;
    return PercentDecoded(rest);
}

}  // namespace

std::vector<std::string> DroppedFilePaths(std::string_view text) {
    std::vector<std::string> paths;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (std::optional<std::string> path = LocalFilePath(line)) {
            paths.push_back(std::move(*path));
        } else {
            paths.emplace_back(line);
        }
    }
    return paths;
}

}  // namespace ui
