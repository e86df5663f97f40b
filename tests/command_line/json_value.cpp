/*
 * Parses one JSON text into a JsonValue tree by recursive descent over a byte offset into the
 * caller's string. Value dispatches on the first non-space byte to the object, array, string,
 * literal or number branch, and objects and arrays recurse back into Value for each element. Every
 * broken rule goes through Fail, which throws std::runtime_error naming the offset reached, so no
 * partial tree is returned. ParseJson builds a Reader for a single Document call; the Reader keeps
 * only a reference to the text, so the string must outlive that call.
 */
#include "json_value.h"

#include <cstdlib>

namespace {

class Reader {
public:
    explicit Reader(const std::string& source) : text(source) {}

    // Whitespace after the value is allowed and anything else fails: for "1 2" the number ends at
    // byte 1, spacing is skipped, and the reader fails at byte 2.
    JsonValue Document() {
        JsonValue value = Value();
        SkipSpace();
        if (at != text.size()) {
            Fail("text after the value");
        }
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& why) {
        throw std::runtime_error("JSON: " + why + " at byte " + std::to_string(at));
    }
    void SkipSpace() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
            ++at;
        }
    }
    // Skips whitespace before testing, so a delimiter may follow any spacing; on a miss the offset
    // still stays past that spacing.
    bool Take(char c) {
        SkipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) {
            Fail(std::string("expected '") + c + "'");
        }
    }
    bool Word(const char* word) {
        const std::string w(word);
        if (text.compare(at, w.size(), w) == 0) {
            at += w.size();
            return true;
        }
        return false;
    }

    JsonValue Value() {
        SkipSpace();
        if (at >= text.size()) {
            Fail("unexpected end");
        }
        // Fields a branch does not set keep their defaults, so "false" needs only its kind and
        // keeps boolean false.
        JsonValue value;
        const char c = text[at];
        if (c == '{') {
            ++at;
            value.kind = JsonValue::Kind::Object;
            if (!Take('}')) {
                do {
                    // String does not skip whitespace itself, so spacing after '{' or ',' is
                    // skipped here; a missing key fails with "expected a string".
                    SkipSpace();
                    std::string key = String();
                    Expect(':');
                    // Members are appended in input order and duplicate keys are all kept.
                    value.members.emplace_back(std::move(key), Value());
                } while (Take(','));
                Expect('}');
            }
        } else if (c == '[') {
            ++at;
            value.kind = JsonValue::Kind::Array;
            if (!Take(']')) {
                do {
                    value.items.push_back(Value());
                } while (Take(','));
                Expect(']');
            }
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (Word("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
        } else if (Word("false")) {
            value.kind = JsonValue::Kind::Bool;
        } else if (Word("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            value.kind = JsonValue::Kind::Number;
            value.number = Number();
        }
        return value;
    }

    double Number() {
        const std::size_t start = at;
        if (at < text.size() && text[at] == '-') {
            ++at;
        }
        const auto digits = [&] {
            const std::size_t first = at;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
            return at - first;
        };
        const std::size_t intStart = at;
        // The digit count is tested first, so text[intStart] is read only when a digit is there; a
        // leading zero followed by more digits fails: "0" and "-0.5" pass, "012" fails.
        if (digits() == 0 || (text[intStart] == '0' && at - intStart > 1)) {
            Fail("bad number");
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (digits() == 0) {
                Fail("bad fraction");
            }
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
                ++at;
            }
            if (digits() == 0) {
                Fail("bad exponent");
            }
        }
        // Only the matched span, already checked against the JSON number grammar, reaches strtod.
        return std::strtod(text.substr(start, at - start).c_str(), nullptr);
    }

    // Chooses one to four UTF-8 bytes by the code point's size; for example 0xE9 is below 0x800
    // and becomes 0xC3 0xA9.
    void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Shifts in four bits per digit of either case: "00e9" gives 0xE9.
    unsigned Hex4() {
        if (at + 4 > text.size()) {
            Fail("short \\u escape");
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text[at++];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                Fail("bad hex digit");
        }
        return code;
    }

    std::string String() {
        if (at >= text.size() || text[at] != '"') {
            Fail("expected a string");
        }
        ++at;
        std::string out;
        while (true) {
            if (at >= text.size()) {
                Fail("unterminated string");
            }
            // Read as unsigned char so bytes of 0x80 and above are copied unchanged instead of
            // counting as negative and tripping the control-character test.
            const unsigned char c = static_cast<unsigned char>(text[at++]);
            if (c == '"') {
                return out;
            }
            if (c < 0x20) {
                Fail("raw control character in a string");
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at >= text.size()) {
                Fail("unterminated escape");
            }
            const char e = text[at++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = Hex4();
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (!Word("\\u")) {
                            Fail("lone high surrogate");
                        }
                        const unsigned low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) {
                            Fail("bad low surrogate");
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        Fail("lone low surrogate");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    Fail("bad escape");
            }
        }
    }

    const std::string& text;
    std::size_t at = 0;
};

}  // namespace

JsonValue ParseJson(const std::string& text) {
    return Reader(text).Document();
}
