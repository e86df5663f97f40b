#include "app/command_line/info_report.h"

#include <cstdio>

#include "app/text_output/utf8_sequence.h"

namespace command_line {

namespace {

template <typename T, typename WriteItem>
void AppendList(std::string& out, const std::vector<T>& items, WriteItem writeItem) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        writeItem(out, items[i]);
    }
    out += ']';
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        out += escaped;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        const std::size_t length = text_output::Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    out += '"';
    return out;
}

std::string FormatInfoJson(const LevelInfo& info) {
    std::string out = "{";
    out += "\"meshes\": " + std::to_string(info.meshes);
    out += ", \"pages\": " + std::to_string(info.pages);
    out += ", \"objectTextures\": " + std::to_string(info.objectTextures);
    out += ", \"rooms\": " + std::to_string(info.rooms);
    out += ", \"moveables\": ";
    AppendList(out, info.moveables, [](std::string& o, const MoveableInfo& m) {
        o += "{\"index\": " + std::to_string(m.index) + ", \"meshes\": ";
        AppendList(o, m.meshes, [](std::string& p, std::int32_t mesh) { p += std::to_string(mesh); });
        o += ", \"offsets\": ";
        AppendList(o, m.offsets, [](std::string& p, const std::array<std::int16_t, 3>& v) {
            p += '[' + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ']';
        });
        o += ", \"animations\": " + std::to_string(m.animations) + '}';
    });
    out += ", \"staticMeshes\": ";
    AppendList(out, info.staticMeshes, [](std::string& o, const StaticMeshInfo& s) {
        o += "{\"index\": " + std::to_string(s.index) + ", \"mesh\": " + std::to_string(s.mesh) + '}';
    });
    const LevelViewInfo& v = info.level;
    out += ", \"level\": {\"rooms\": " + std::to_string(v.rooms) + ", \"roomFaces\": " + std::to_string(v.roomFaces) +
           ", \"placedStatics\": " + std::to_string(v.placedStatics) + ", \"items\": " + std::to_string(v.items) +
           ", \"itemsDrawn\": " + std::to_string(v.itemsDrawn) +
           ", \"alternateRooms\": " + std::to_string(v.alternateRooms) + '}';
    out += ", \"problems\": ";
    AppendList(out, info.problems, [](std::string& o, const std::string& p) { o += JsonString(p); });
    out += '}';
    return out;
}

}  // namespace command_line
