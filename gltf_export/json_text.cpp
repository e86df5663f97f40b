#include "json_text.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace gltf_export {

namespace {

constexpr std::size_t kFirstBlockBytes = std::size_t{1} << 12, kBlockBytes = std::size_t{1} << 20;

void AppendNumber(std::string& text, double value) {
    // JSON has no text for these; a model never holds them.
    if (!std::isfinite(value)) value = 0;
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

void AppendFloat(std::string& text, float value) {
    if (!std::isfinite(value)) value = 0;
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

void AppendInt(std::string& text, long long value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

void JsonObject::Key(std::string_view key) {
    if (text_.size() > 1) text_ += ',';
    text_ += '"';
    text_ += key;
    text_ += "\":";
}

JsonObject& JsonObject::Int(std::string_view key, long long value) {
    Key(key);
    AppendInt(text_, value);
    return *this;
}

JsonObject& JsonObject::Number(std::string_view key, double value) {
    Key(key);
    AppendNumber(text_, value);
    return *this;
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
    return *this;
}

JsonObject& JsonObject::String(std::string_view key, std::string_view value) {
    Key(key);
    text_ += JsonString(value);
    return *this;
}

JsonObject& JsonObject::Ints(std::string_view key, std::span<const int> values) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text_ += ',';
        AppendInt(text_, values[i]);
    }
    text_ += ']';
    return *this;
}

JsonObject& JsonObject::Numbers(std::string_view key, std::span<const double> values) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text_ += ',';
        AppendNumber(text_, values[i]);
    }
    text_ += ']';
    return *this;
}

JsonObject& JsonObject::Floats(std::string_view key, std::span<const float> values) {
    Key(key);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text_ += ',';
        AppendFloat(text_, values[i]);
    }
    text_ += ']';
    return *this;
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

std::string JsonObject::Take() {
    std::string whole = std::move(text_);
    whole += '}';
    text_ = "{";
    return whole;
}

int JsonArray::Add(std::string_view element) {
    assert(!closed_);
    if (blocks_.back().size() + element.size() + 2 > blocks_.back().capacity()) {
        blocks_.emplace_back();
        // The first block small, for the many arrays of a few elements.
        blocks_.back().reserve(std::max(blocks_.size() == 2 ? kFirstBlockBytes : kBlockBytes, element.size() + 2));
    }
    std::string& block = blocks_.back();
    if (count_ > 0) block += ',';
    block += '\n';
    block += element;
    return static_cast<int>(count_++);
}

std::vector<std::string_view> JsonArray::Pieces() {
    if (!closed_) {
        blocks_.back() += "\n]";
        closed_ = true;
    }
    return std::vector<std::string_view>(blocks_.begin(), blocks_.end());
}

}  // namespace gltf_export
