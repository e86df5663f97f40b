// The outcome of an operation that can fail on bad input: its value, or
// why it failed in words for the user. Programmer errors are not results:
// asking a failed result for its value throws std::logic_error.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace base {

template <class T>
class Result {
public:
    Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}

    static Result Failure(std::string reason) { return Result(Failed{std::move(reason)}); }

    bool ok() const { return outcome_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return ok() ? std::get<0>(outcome_) : Unexpected(); }
    const T& value() const { return ok() ? std::get<0>(outcome_) : Unexpected(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Why it failed; empty for a result that holds its value.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(outcome_).reason;
    }

private:
    struct Failed {
        std::string reason;
    };
    explicit Result(Failed failed) : outcome_(std::in_place_index<1>, std::move(failed)) {}

    [[noreturn]] static T& Unexpected() { throw std::logic_error("the value of a failed result"); }

    std::variant<T, Failed> outcome_;
};

}  // namespace base
