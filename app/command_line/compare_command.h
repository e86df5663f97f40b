// tr4scope --compare A B [--json] [--names TABLE]: what differs between two versions of a
// level, for people (a summary of the kinds that changed, then a line per
// change) or as one JSON object. With --json, more files may be given:
// each is compared with the one before it, one line each (JSON Lines),
// the pairs compared on every core.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line/names_option.h"
#include "app/command_line/option_parser.h"
#include "base/result.h"

namespace command_line {

// Exit codes as diff and cmp have them.
inline constexpr int kCompareSame = 0;
inline constexpr int kCompareDifferent = 1;
inline constexpr int kCompareTrouble = 2;  // a file cannot be read, or the result cannot be written

struct CompareOptions {
    std::vector<std::string> files;  // two, or more with `json`
    bool json = false;
    TypeNames names;  // --names: moveables', items' and AI objects' types named
};

void DeclareCompareOptions(OptionParser& parser);
base::Result<CompareOptions> CheckCompareOptions(const OptionParser& parser);
// kCompareSame when every pair holds the same level, kCompareDifferent
// when one differs, kCompareTrouble when a file cannot be read (a line
// {"a", "b", "error"} in JSON Lines, the others going on) or standard
// output cannot be written; each said on `err`. Problems met reading a
// damaged level go to `err` as warnings (into the JSON as "problemsA" and
// "problemsB").
int RunCompareCommand(const CompareOptions& options, std::ostream& err);

}  // namespace command_line
