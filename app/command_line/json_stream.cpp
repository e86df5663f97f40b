/*
 * Streams JSON text into a fixed 64 KiB buffer that is handed to a sink whenever it fills. It
 * tracks open arrays and objects to place commas. nlohmann's serializer writes every scalar value
 * through an Output adapter that feeds back into Raw and Char. bytes_ counts every byte produced,
 * including ones dropped after a sink failure, and Full compares it with the bound; BoundedRows
 * uses Full to decide which rows of a list are written.
 */
#include "app/command_line/json_stream.h"

#include <cstring>
#include <memory>
#include <utility>

namespace command_line {

namespace {

// Handed to the sink in pieces of about this many bytes.
constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

}  // namespace

// Where the serializer writes: the stream's buffer.
class JsonStream::Output : public nlohmann::detail::output_adapter_protocol<char> {
public:
    explicit Output(JsonStream& stream) : stream_(stream) {}
    void write_character(char c) override { stream_.Char(c); }
    void write_characters(const char* text, std::size_t length) override { stream_.Raw({text, length}); }

private:
    JsonStream& stream_;
};

JsonStream::JsonStream(Sink sink, std::uint64_t mostBytes)
    : sink_(std::move(sink)),
      mostBytes_(mostBytes),
      buffer_(new char[kBufferBytes]),
      serializer_(std::make_unique<nlohmann::detail::serializer<nlohmann::ordered_json>>(
          std::make_shared<Output>(*this), ' ')) {}

JsonStream::~JsonStream() = default;

JsonStream JsonStream::IntoText(std::string& text, std::uint64_t mostBytes) {
    return JsonStream(
        [&text](std::string_view bytes) {
            text.append(bytes);
            return true;
        },
        mostBytes);
}

void JsonStream::Separate() {
    // A value right after its key takes no comma; the key already placed one if it was needed.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    // The first member of an array or object gets no comma; every later one does.
    if (!open_.back().empty) Char(',');
    open_.back().empty = false;
}

void JsonStream::Raw(std::string_view text) {
    bytes_ += text.size();
    // Text that does not fit in what is left of the buffer flushes it first; text larger than the
    // whole buffer then goes straight to the sink.
    if (used_ + text.size() > kBufferBytes) {
        Flush();
        if (text.size() > kBufferBytes) {
            // Once failed, the sink is not called again, but bytes_ keeps growing and Full stays
            // true.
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
    // used_ is reset even on failure, so the buffer is reused and what it held is dropped.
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
    // The flag makes the next Separate skip the comma that would otherwise land between key and
    // value.
    afterKey_ = true;
    return *this;
}

void JsonStream::Value(std::nullptr_t) {
    Value(nlohmann::ordered_json(nullptr));
}

void JsonStream::Value(bool value) {
    Value(nlohmann::ordered_json(value));
}

void JsonStream::Value(double value) {
    Value(nlohmann::ordered_json(value));
}

void JsonStream::Value(std::string_view text) {
    // The text is copied into the one reused JSON string, keeping its storage between calls.
    text_.get_ref<std::string&>().assign(text);
    Value(text_);
}

void JsonStream::Value(const nlohmann::ordered_json& value) {
    Separate();
    // Compact, and UTF-8 as it stands: what dump() gives.
    serializer_->dump(value, false, false, 0);
}

bool JsonStream::Continue() {
    // Once Full, the stream records the cut, which BoundedRows reports as lastCut.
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
    // The row counts toward total even when the bound stops it being written.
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
