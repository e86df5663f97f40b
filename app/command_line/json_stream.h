// JSON written as it is made: values go into a small buffer that is handed
// to a sink whenever it fills, so an array of any length takes the same
// memory. The text is what nlohmann::ordered_json::dump() gives for the
// same values: compact, keys in the order written; every value's text is
// written by nlohmann's own serializer, straight into the buffer.
//
// A stream has a bound on its bytes, which its writers check between
// rows (BoundedRows) and inside a row's long arrays (Continue): a list
// that passes it stops there and is ended as valid JSON by Finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace command_line {

class JsonStream {
public:
    // Takes the next bytes of the text; false when they cannot be written,
    // which fails the stream: nothing more is handed to it.
    using Sink = std::function<bool(std::string_view bytes)>;

    JsonStream(Sink sink, std::uint64_t mostBytes);
    // A stream that appends its text to `text`: a line made whole in memory
    // before it is written out.
    static JsonStream IntoText(std::string& text, std::uint64_t mostBytes = std::numeric_limits<std::uint64_t>::max());
    ~JsonStream();
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void BeginArray();
    void BeginObject();
    // Ends the array or object begun last.
    void End();

    // Within an object: the key of the value that follows. Keys are this
    // program's own words, written as they stand.
    JsonStream& Key(std::string_view key);

    void Value(std::nullptr_t);
    void Value(bool value);
    template <class Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>) void Value(Integer value) {
        if constexpr (std::is_signed_v<Integer>) {
            Value(nlohmann::ordered_json(static_cast<std::int64_t>(value)));
        } else {
            Value(nlohmann::ordered_json(static_cast<std::uint64_t>(value)));
        }
    }
    void Value(double value);
    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    void Value(const std::string& text) { Value(std::string_view(text)); }
    void Value(const nlohmann::ordered_json& value);

    template <class T>
    void Member(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    // The bytes written so far past the bound, or a write failed.
    bool Full() const { return failed_ || bytes_ >= mostBytes_; }
    // For a row's long arrays: whether to write their next element. False
    // once Full(), and the row then counts as cut short.
    bool Continue();
    // Whether an array was cut short by Continue.
    bool Cut() const { return cut_; }

    // Ends every array and object still open, writes a line end and hands
    // what is buffered to the sink; false when a write failed.
    bool Finish();

    std::uint64_t Bytes() const { return bytes_; }
    std::uint64_t MostBytes() const { return mostBytes_; }

private:
    class Output;

    // Before a value or a key: the comma after the one before.
    void Separate();
    void Raw(std::string_view text);
    void Char(char c);
    void Flush();

    Sink sink_;
    std::uint64_t mostBytes_;
    std::uint64_t bytes_ = 0;
    // What is not yet handed to the sink: `used_` bytes of `buffer_`.
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    // One per open array or object: whether it holds anything yet, and
    // whether it is an object.
    struct Open {
        bool object = false;
        bool empty = true;
    };
    std::vector<Open> open_;
    bool afterKey_ = false;
    bool failed_ = false;
    bool cut_ = false;
    // nlohmann's serializer, writing each value's text through Raw and Char.
    std::unique_ptr<nlohmann::detail::serializer<nlohmann::ordered_json>> serializer_;
    // A string value, its storage kept from one string to the next.
    nlohmann::ordered_json text_ = "";
};

// How much of a list was written.
struct ListedRows {
    std::uint64_t total = 0;    // rows the list holds
    std::uint64_t written = 0;  // rows written (the first ones)
    bool lastCut = false;       // the last written had an array cut short

    bool Whole() const { return written == total && !lastCut; }
};

// The rows of a list, each written while the stream is below its bound.
class BoundedRows {
public:
    explicit BoundedRows(JsonStream& out) : out_(out) {}
    // Counts a row of the list; true when it is to be written.
    bool Take();
    ListedRows Result() const;

private:
    JsonStream& out_;
    ListedRows rows_;
};

}  // namespace command_line
