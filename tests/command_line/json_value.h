// A small strict JSON reader for checking the program's output: objects
// keep their keys in order, numbers are doubles. Throws std::runtime_error
// on anything that is not exactly one valid JSON value.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& member : members) {
            keys.push_back(member.first);
        }
        return keys;
    }
    const JsonValue& operator[](const std::string& key) const {
        for (const auto& member : members) {
            if (member.first == key) {
                return member.second;
            }
        }
        throw std::runtime_error("no key " + key);
    }
};

JsonValue ParseJson(const std::string& text);
