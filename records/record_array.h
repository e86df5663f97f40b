// A typed view of one of the level record's raw arrays: as many records as
// both the count and the array hold (checked once, when the view is made),
// each read with its named fields when it is asked for. Nothing is copied,
// so a file that claims millions of records costs no memory here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "level/level_array.h"

namespace records {

// `Record` has kBytes (its size in the file) and Read(bytes).
template <class Record>
class RecordArray {
public:
    RecordArray() = default;

    // The records of `array` that its `count` claims and it holds; a
    // signed count of zero or less (a room's) claims none.
    template <class Element, class Count>
    RecordArray(const LevelArray<Element>& array, Count count)
        : bytes_(reinterpret_cast<const std::uint8_t*>(array.data())), size_(Held(array, count)) {
        static_assert(sizeof(Element) == Record::kBytes, "the array holds records of another size");
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Record `index`, which must be below size().
    Record operator[](std::size_t index) const { return Record::Read(bytes_ + index * Record::kBytes); }

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Record;

        Iterator(const std::uint8_t* at) : at_(at) {}
        Record operator*() const { return Record::Read(at_); }
        Iterator& operator++() {
            at_ += Record::kBytes;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const std::uint8_t* at_;
    };
    Iterator begin() const { return Iterator(bytes_); }
    Iterator end() const { return Iterator(bytes_ + size_ * Record::kBytes); }

private:
    template <class Element, class Count>
    static std::size_t Held(const LevelArray<Element>& array, Count count) {
        return count <= 0 ? 0 : HeldCount(array, static_cast<std::uint64_t>(count));
    }

    const std::uint8_t* bytes_ = nullptr;
    std::size_t size_ = 0;
};

// Record `index` of `array`, which must hold it (an index below a count
// checked already).
template <class Record, class Element>
Record ReadRecord(const LevelArray<Element>& array, std::size_t index) {
    static_assert(sizeof(Element) == Record::kBytes, "the array holds records of another size");
    return Record::Read(reinterpret_cast<const std::uint8_t*>(array.data()) + index * Record::kBytes);
}

}  // namespace records
