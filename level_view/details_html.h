// The pieces the details panel's HTML is made of, written once for every
// kind of thing it explains.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace level_view {

// One row of a details table: the name in bold, then the value.
inline std::string DetailsRow(const std::string& name, const std::string& value) {
    return "<tr><td valign=top><b>" + name + "</b></td><td>" + value + "</td></tr>";
}

// Plain text as the help view shows it: markup characters escaped, "°"
// as the entity the view knows.
inline std::string DetailsText(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\u00b0") == 0) {
            html += "&deg;";
            ++i;
        } else if (text[i] == '&') {
            html += "&amp;";
        } else if (text[i] == '<') {
            html += "&lt;";
        } else if (text[i] == '>') {
            html += "&gt;";
        } else {
            html += text[i];
        }
    }
    return html;
}

// A room as stored: a link that selects it, or "room N (missing)".
inline std::string StoredRoomLink(std::int64_t room, bool exists) {
    if (!exists) return "room " + std::to_string(room) + " (missing)";
    return "<a href=\"room:" + std::to_string(room) + "\">room " + std::to_string(room) + "</a>";
}

}  // namespace level_view
