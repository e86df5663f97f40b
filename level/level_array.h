#pragma once
// Owning array for data read from a level file. It always knows how many
// elements it holds, so users can check indices against size(). Memory comes
// from calloc: zero-filled and, for large blocks, mapped lazily, so a count
// claiming gigabytes costs real memory only for the pages that are written.
// An array may instead be a view of memory that another object owns (a
// mapped file); the view keeps that owner alive as long as it exists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <class T>
class LevelArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "LevelArray holds plain file data only");

public:
    LevelArray() = default;

    // Allocates `count` zeroed elements. A count of zero still yields a
    // non-null (empty) array. Throws std::bad_alloc when the byte size
    // overflows or the memory cannot be had.
    explicit LevelArray(std::size_t count) : count_(count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        elements_ = static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T)));
        if (elements_ == nullptr) throw std::bad_alloc();
    }

    // `count` elements left as malloc gives them, for a caller that writes
    // every one at once (zero-filling them first would be wasted).
    static LevelArray Uninitialized(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_alloc();
        LevelArray array;
        array.elements_ = static_cast<T*>(std::malloc(count == 0 ? 1 : count * sizeof(T)));
        if (array.elements_ == nullptr) throw std::bad_alloc();
        array.count_ = count;
        return array;
    }

    // `count` elements at `elements`, which `owner` keeps alive: the view
    // frees nothing itself and releases its share of the owner when it goes.
    static LevelArray View(T* elements, std::size_t count, std::shared_ptr<void> owner) {
        LevelArray array;
        array.elements_ = elements;
        array.count_ = count;
        array.owner_ = std::move(owner);
        return array;
    }

    // Hands out a share of this array's memory, for views of parts of it
    // that live on after the array is gone: an array that owned its memory
    // becomes a view of it itself. Null for an array never allocated.
    std::shared_ptr<void> Share() {
        if (!owner_ && elements_ != nullptr) {
            std::unique_ptr<T, FreeMemory> owned(elements_);
            try {
                owner_ = std::shared_ptr<void>(std::move(owned));
            } catch (...) {
                static_cast<void>(owned.release());  // still ours, as before
                throw;
            }
        }
        return owner_;
    }

    // A view of this array's memory that keeps it alive, for an array that
    // is shared already (Share) or a view itself; an array never allocated
    // gives one never allocated. Throws std::logic_error for an array that
    // still owns its memory alone: a view could not keep it alive.
    LevelArray SharedView() const {
        if (owner_) return View(elements_, count_, owner_);
        if (elements_ == nullptr) return LevelArray();
        throw std::logic_error("a view of an array that is not shared");
    }

    LevelArray(const LevelArray&) = delete;
    LevelArray& operator=(const LevelArray&) = delete;

    LevelArray(LevelArray&& other) noexcept
        : elements_(std::exchange(other.elements_, nullptr)),
          count_(std::exchange(other.count_, 0)),
          owner_(std::move(other.owner_)) {}

    LevelArray& operator=(LevelArray&& other) noexcept {
        if (this != &other) {
            Release();
            elements_ = std::exchange(other.elements_, nullptr);
            count_ = std::exchange(other.count_, 0);
            owner_ = std::move(other.owner_);
        }
        return *this;
    }

    ~LevelArray() { Release(); }

    std::size_t size() const { return count_; }
    std::size_t bytes() const { return count_ * sizeof(T); }
    bool empty() const { return count_ == 0; }
    // Null only while the array was never allocated.
    T* data() { return elements_; }
    const T* data() const { return elements_; }

    T& operator[](std::size_t index) { return elements_[index]; }
    const T& operator[](std::size_t index) const { return elements_[index]; }

    T* begin() { return elements_; }
    T* end() { return elements_ + count_; }
    const T* begin() const { return elements_; }
    const T* end() const { return elements_ + count_; }

private:
    struct FreeMemory {
        void operator()(T* elements) const { std::free(elements); }
    };

    void Release() {
        if (owner_)
            owner_.reset();
        else
            std::free(elements_);
    }

    T* elements_ = nullptr;
    std::size_t count_ = 0;
    std::shared_ptr<void> owner_;  // set only for a view
};

// How many of the `count` elements a file claims the array really holds:
// the two may disagree (a block that ended early, an array kept from an
// earlier level), and an array never allocated holds none.
template <class T>
std::size_t HeldCount(const LevelArray<T>& array, std::uint64_t count) {
    return array.data() ? static_cast<std::size_t>(std::min<std::uint64_t>(count, array.size())) : 0;
}

// An element stored exactly as the file gives it, N bytes, uninterpreted.
template <std::size_t N>
struct RawElement {
    std::uint8_t bytes[N];
};
