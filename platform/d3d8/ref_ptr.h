// A counted reference to a device object: holding one keeps the object
// alive (AddRef when taken), letting go of it drops the reference
// (Release), so no holder pairs the two calls by hand.
#pragma once

#include <utility>

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes a reference of its own to `object`, which may be null.
    explicit RefPtr(T* object) : object_(object) {
        if (object_) object_->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~RefPtr() {
        if (object_) object_->Release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    // Drops the reference held, if any.
    void reset() { *this = RefPtr(); }

private:
    T* object_ = nullptr;
};
