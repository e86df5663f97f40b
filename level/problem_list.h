#pragma once
// What went wrong while a level was read or its objects were built, in
// words a user understands. The reader adds whole messages, each a line as
// it stands; the object model adds problems by kind, grouped into one line
// per kind with the number of times it happened and the first case, so a
// badly damaged level gives a short list. The level record itself holds
// the values the file gave, whatever the problems.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ProblemList {
public:
    ProblemList() = default;

    // The list of a caller that does not show what went wrong: it keeps
    // nothing (adding to it does nothing, from any thread), and work whose
    // only use is a report may be skipped for it.
    static ProblemList& Discarded();
    bool Keeps() const { return keeps; }

    // A line of its own, as it stands.
    void Add(std::string message) {
        if (keeps) entries.push_back(Entry{std::move(message), {}, 1, nullptr, false});
    }

    // Counts one case of `kind`; `describe` is called for the first case only
    // and returns its details (which object, which index).
    template <class Describe>
    void Add(std::string_view kind, Describe&& describe) {
        if (!keeps) return;
        for (Entry& known : entries) {
            // The kinds are shared constants: their address decides at once.
            if (known.grouped && (known.key == kind.data() || known.text == kind)) {
                ++known.count;
                return;
            }
        }
        entries.push_back(Entry{std::string(kind), std::string(describe()), 1, kind.data(), true});
    }

    // Adds what `later` holds after what this list holds, as if each of its
    // problems had been added here in turn.
    void Append(const ProblemList& later);
    // Adds what `later` holds of the kinds this list does not hold yet;
    // its messages are all added. For a second look at the same things
    // (the world model's at meshes the object model has checked already),
    // which must not count a case twice.
    void AppendUnlisted(const ProblemList& later);

    // One line per message and per kind, in the order they first came.
    std::vector<std::string> Lines() const;
    // Times `kind` happened (a message counts once); 0 when never.
    std::size_t Count(std::string_view kind) const;
    bool empty() const { return entries.empty(); }
    void Clear() {
        if (keeps) entries.clear();
    }

private:
    struct Entry {
        std::string text;
        std::string firstCase;
        std::size_t count;
        const char* key;
        bool grouped;
    };
    // The entry of this list of the same kind as `entry`; null for none
    // or for a message.
    Entry* Known(const Entry& entry);

    explicit ProblemList(bool keepsProblems) : keeps(keepsProblems) {}

    std::vector<Entry> entries;
    bool keeps = true;
};
