#pragma once
// What went wrong while a level was read, in words a user understands.
// The reader fills it beside the level record; the record itself holds
// the values the file gave, whatever the problems.
#include <string>
#include <vector>

struct LoadProblems {
    std::vector<std::string> messages;

    void Add(std::string message) { messages.push_back(std::move(message)); }
    bool empty() const { return messages.empty(); }
};
