/*
 * Builds and reads the details panel's link texts for cameras and flyby cameras. LookThroughLink
 * and PlayFlybyLink put "look:" or "play:" before "camera:N" or "flyby:S:C". CameraLinksHtml wraps
 * these links in anchors only after checking the marker against the hidden data. LookThroughTarget
 * and PlayFlybyTarget reverse this through Target, which strips the prefix, picks the kind, and
 * lets Numbers read one or two colon-separated numbers.
 */
#include "camera_links.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace level_view {

namespace {

// The numbers of "a" or "a:b", each within 32 bits.
std::optional<std::vector<std::uint32_t>> Numbers(const std::string& text) {
    std::vector<std::uint32_t> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        std::uint32_t number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        // from_chars refuses a sign, a value above 32 bits or no digits at all. For example, "4:"
        // stops here on its empty second number.
        if (error != std::errc() || next == at) return std::nullopt;
        numbers.push_back(number);
        if (next == end) return numbers;
        // Anything other than a colon after a number is refused, and so is a third number: "1:2:3"
        // fails here once two numbers are read.
        if (*next != ':' || numbers.size() == 2) return std::nullopt;
        at = next + 1;
    }
}

std::string FlybyPart(const MarkerRef& marker) {
    return "flyby:" + std::to_string(marker.index) + ":" + std::to_string(marker.camera);
}

// "camera:N" or "flyby:S:C" after `start`.
std::optional<MarkerRef> Target(const std::string& link, const std::string& start, bool camerasToo) {
    // rfind at position 0 only tests that the link starts with `start`.
    if (link.rfind(start, 0) != 0) return std::nullopt;
    const std::string rest = link.substr(start.size());
    MarkerRef marker;
    std::string numbers;
    // Play links skip this branch, so "play:camera:3" is refused.
    if (camerasToo && rest.rfind("camera:", 0) == 0) {
        marker.kind = MarkerKind::Camera;
        numbers = rest.substr(7);
    } else if (rest.rfind("flyby:", 0) == 0) {
        marker.kind = MarkerKind::Flyby;
        numbers = rest.substr(6);
    } else {
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint32_t>> parsed = Numbers(numbers);
    // A camera takes exactly one number and a flyby camera two, so "look:camera:3:1" and
    // "play:flyby:0" give nothing.
    if (!parsed || parsed->size() != (marker.kind == MarkerKind::Flyby ? 2u : 1u)) return std::nullopt;
    marker.index = (*parsed)[0];
    if (marker.kind == MarkerKind::Flyby) marker.camera = (*parsed)[1];
    return marker;
}

}  // namespace

std::string LookThroughLink(const MarkerRef& marker) {
    return marker.kind == MarkerKind::Flyby ? "look:" + FlybyPart(marker)
                                            : "look:camera:" + std::to_string(marker.index);
}

std::string PlayFlybyLink(const MarkerRef& marker) {
    return "play:" + FlybyPart(marker);
}

std::string CameraLinksHtml(const world::HiddenData& hidden, const MarkerRef& marker) {
    const auto link = [](const std::string& target, const char* text) {
        return "<a href=\"" + target + "\">" + text + "</a>";
    };
    // A camera past the list, or one marked as a sink, gets no links.
    if (marker.kind == MarkerKind::Camera)
        return marker.index >= hidden.cameras.size() || hidden.cameras[marker.index].sink
                   ? ""
                   : "<p>" + link(LookThroughLink(marker), "Look through") + "</p>";
    // Any other marker kind, a flyby past the list, or a camera past its flyby's cameras gives an
    // empty string.
    if (marker.kind != MarkerKind::Flyby || marker.index >= hidden.flybys.size() ||
        marker.camera >= hidden.flybys[marker.index].cameras.size())
        return "";
    return "<p>" + link(LookThroughLink(marker), "Look through") + " &middot; " +
           link(PlayFlybyLink(marker), "Play from here") + "</p>";
}

std::optional<MarkerRef> LookThroughTarget(const std::string& link) {
    return Target(link, "look:", true);
}

std::optional<MarkerRef> PlayFlybyTarget(const std::string& link) {
    return Target(link, "play:", false);
}

}  // namespace level_view
