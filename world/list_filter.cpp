/*
 * Parses filter text once into terms, then tests each row's keys against all of them. Words splits
 * the text into lowercased letter runs and numbers. The constructor turns keywords and the value
 * after them into field terms, and anything else into bare numbers or name words. The whole filter
 * becomes unreadable at the first token it cannot place. KeysOf pulls index, type, room and type
 * name from each kind of row.
 */
#include "list_filter.h"

#include <charconv>
#include <string>

#include "item_fields.h"

namespace world {

namespace {

bool IsSpace(char c) {
    // Commas and underscores also separate words, so "room_3" reads as "room 3".
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads the words of the text one at a time: a run of letters, or a number
// (digits with an optional leading minus).
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}

    enum class Kind { End, Word, Number, Unreadable };

    Kind Next() {
        while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
        if (at_ == text_.size()) return Kind::End;
        const std::size_t start = at_;
        if (IsLetter(text_[at_])) {
            word_.clear();
            while (at_ < text_.size() && IsLetter(text_[at_])) word_ += Lower(text_[at_++]);
            return Kind::Word;
        }
        // A minus is read only as a number's sign. A lone "-", a minus not followed by a digit, or
        // any character that is neither a letter, a digit nor a separator makes the text
        // unreadable.
        if (text_[at_] == '-') ++at_;
        if (at_ == text_.size() || !IsDigit(text_[at_])) return Kind::Unreadable;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        // The range includes the minus; a value too big for int64 fails here. "12ab" reads as the
        // number 12, then the word "ab".
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, number_);
        return error == std::errc() && end == text_.data() + at_ ? Kind::Number : Kind::Unreadable;
    }

    const std::string& Word() const { return word_; }
    std::int64_t Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::string word_;
    std::int64_t number_ = 0;
};

// Whether `word` (lower case) starts a word of `name`: a run of letters
// read in any case.
bool StartsAWordOf(std::string_view name, const std::string& word) {
    for (std::size_t at = 0; at < name.size();) {
        if (!IsLetter(name[at])) {
            ++at;
            continue;
        }
        std::size_t matched = 0;
        // Matching begins only at the start of a letter run; a non-letter in the name never equals
        // a letter of the word, so a run shorter than the word fails. For the name "Puzzle_Item",
        // "it" matches the second run but "zz" matches none.
        while (matched < word.size() && at + matched < name.size() && Lower(name[at + matched]) == word[matched])
            ++matched;
        if (matched == word.size()) return true;
        while (at < name.size() && IsLetter(name[at])) ++at;
    }
    return false;
}

}  // namespace

ListKeys KeysOf(const ItemRow& row, const ObjectTypeNames* names) {
    ListKeys keys;
    for (const ItemField& field : ItemFields()) {
        const auto number = static_cast<std::int64_t>(field.number(row));
        switch (field.filterKey) {
            case FilterKey::None:
                break;
            case FilterKey::Index:
                keys.index = number;
                break;
            case FilterKey::Type:
                keys.type = number;
                if (names)
                    if (const std::optional<std::string_view> name = names->NameOf(number)) keys.typeName = *name;
                break;
            case FilterKey::Room:
                keys.room = number;
                break;
        }
    }
    return keys;
}
ListKeys KeysOf(const StaticRow& row, const ObjectTypeNames*) {
    return ListKeys{row.indexInRoom, row.meshId, row.room, {}};
}
ListKeys KeysOf(const RoomRow& row, const ObjectTypeNames*) {
    // A room row has no type, so type terms never match it, and a bare number matches its index.
    return ListKeys{row.index, std::nullopt, row.index, {}};
}

ListFilter::ListFilter(std::string_view text) {
    Words words(text);
    for (;;) {
        Term term;
        switch (words.Next()) {
            case Words::Kind::End:
                return;
            case Words::Kind::Number:
                term.value = words.Number();
                terms_.push_back(term);
                continue;
            case Words::Kind::Word: {
                const bool typeWord = words.Word() == "type" || words.Word() == "id";
                if (words.Word() == "room") {
                    term.field = Field::Room;
                } else if (typeWord) {
                    term.field = Field::Type;
                } else if (words.Word() == "index") {
                    term.field = Field::Index;
                } else {
                    term.word = words.Word();
                    terms_.push_back(term);
                    continue;
                }
                // A keyword must be followed by a number, or, after "type" or "id", by a word;
                // "room lara" or a keyword ending the text makes the whole filter unreadable.
                const Words::Kind next = words.Next();
                if (next == Words::Kind::Number) {
                    term.value = words.Number();
                } else if (next == Words::Kind::Word && typeWord) {
                    // field stays Type, but the nonempty word makes Matches test only the type
                    // name, the same as a bare word.
                    term.word = words.Word();
                } else {
                    break;
                }
                terms_.push_back(term);
                continue;
            }
            case Words::Kind::Unreadable:
                break;
        }
        // Reached only through a break: no terms are kept, and Matches then refuses every row.
        terms_.clear();
        readable_ = false;
        return;
    }
}

bool ListFilter::Matches(const ListKeys& keys) const {
    if (!readable_) return false;
    for (const Term& term : terms_) {
        if (!term.word.empty()) {
            // A word is asked only of the type's name, however it was typed.
            if (!StartsAWordOf(keys.typeName, term.word)) return false;
            continue;
        }
        const bool typeMatches = keys.type && *keys.type == term.value;
        bool matches = false;
        switch (term.field) {
            case Field::Any:
                matches = keys.index == term.value || typeMatches || keys.room == term.value;
                break;
            case Field::Index:
                matches = keys.index == term.value;
                break;
            case Field::Type:
                matches = typeMatches;
                break;
            case Field::Room:
                matches = keys.room == term.value;
                break;
        }
        if (!matches) return false;
    }
    return true;
}

}  // namespace world
