#pragma once
// What reading a level came to: read (a damaged level too: what went wrong
// is then in the reader's problem list), or refused, with the reason in a
// sentence for the user.
#include <string>
#include <utility>

class [[nodiscard]] ReadResult {
public:
    static ReadResult Read() { return ReadResult(); }
    static ReadResult Refused(std::string reason) {
        ReadResult result;
        result.refused_ = true;
        result.reason_ = std::move(reason);
        return result;
    }

    explicit operator bool() const { return !refused_; }
    // Why it was refused; empty when it was read.
    const std::string& Reason() const { return reason_; }

private:
    ReadResult() = default;

    bool refused_ = false;
    std::string reason_;
};
