#include "app/command_line/json_stream.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace command_line {

namespace {

// Handed to the sink in pieces of about this many bytes.
constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

// Text that JSON takes as it stands: printable ASCII but the quote and the
// backslash. Anything else is escaped as nlohmann escapes it.
bool Plain(std::string_view text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
    }
    return true;
}

}  // namespace

JsonStream::JsonStream(Sink sink, std::uint64_t mostBytes)
    : sink_(std::move(sink)), mostBytes_(mostBytes), buffer_(new char[kBufferBytes]) {}

void JsonStream::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    if (!open_.back().empty) Char(',');
    open_.back().empty = false;
}

void JsonStream::Raw(std::string_view text) {
    bytes_ += text.size();
    if (used_ + text.size() > kBufferBytes) {
        Flush();
        if (text.size() > kBufferBytes) {
            if (!failed_ && !sink_(text)) failed_ = true;
            return;
        }
    }
    std::memcpy(buffer_.get() + used_, text.data(), text.size());
    used_ += text.size();
}

void JsonStream::Char(char c) {
    ++bytes_;
    if (used_ == kBufferBytes) Flush();
    buffer_[used_++] = c;
}

void JsonStream::Flush() {
    if (!failed_ && used_ > 0 && !sink_(std::string_view(buffer_.get(), used_))) failed_ = true;
    used_ = 0;
}

void JsonStream::BeginArray() {
    Separate();
    Char('[');
    open_.push_back(Open{false, true});
}

void JsonStream::BeginObject() {
    Separate();
    Char('{');
    open_.push_back(Open{true, true});
}

void JsonStream::End() {
    if (open_.empty()) return;
    Char(open_.back().object ? '}' : ']');
    open_.pop_back();
}

JsonStream& JsonStream::Key(std::string_view key) {
    Separate();
    Char('"');
    Raw(key);
    Char('"');
    Char(':');
    afterKey_ = true;
    return *this;
}

void JsonStream::Value(std::nullptr_t) {
    Separate();
    Raw("null");
}

void JsonStream::Value(bool value) {
    Separate();
    Raw(value ? "true" : "false");
}

void JsonStream::Signed(std::int64_t value) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Raw(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonStream::Unsigned(std::uint64_t value) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Raw(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void JsonStream::Value(double value) {
    Separate();
    Raw(nlohmann::ordered_json(value).dump());
}

void JsonStream::Value(std::string_view text) {
    Separate();
    if (Plain(text)) {
        Char('"');
        Raw(text);
        Char('"');
    } else {
        Raw(nlohmann::ordered_json(std::string(text)).dump());
    }
}

void JsonStream::Value(const nlohmann::ordered_json& value) {
    Separate();
    Raw(value.dump());
}

bool JsonStream::Continue() {
    if (!Full()) return true;
    cut_ = true;
    return false;
}

bool JsonStream::Finish() {
    while (!open_.empty()) End();
    Char('\n');
    Flush();
    return !failed_;
}

bool BoundedRows::Take() {
    ++rows_.total;
    if (out_.Full()) return false;
    ++rows_.written;
    return true;
}

ListedRows BoundedRows::Result() const {
    ListedRows rows = rows_;
    rows.lastCut = out_.Cut();
    return rows;
}

}  // namespace command_line
