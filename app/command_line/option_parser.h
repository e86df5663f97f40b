// The options of one command: declared by the command, parsed once from the
// words of the command line, then read back by the command to check their
// values. Whatever goes wrong while parsing comes back as one message.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace command_line {

// The words after the program's name: those before the first "--" are
// options and their values; those after it are names (FILEs), whatever
// they look like.
struct CommandWords {
    std::vector<std::string> options;
    std::vector<std::string> names;
};
CommandWords SplitCommandWords(int argc, const char* const* argv);

// For each option, the commands that take it ("--16bit": --render, --view).
using OptionOwners = std::map<std::string, std::vector<std::string>>;

// An option as --help shows it.
struct OptionHelp {
    std::string name;   // "--out", "-s"
    std::string value;  // "PICTURE.png"; empty for a flag
    std::string description;
};

class OptionParser {
public:
    // `command`: the option that names the command ("--render"); empty for
    // the viewer, which has none.
    explicit OptionParser(std::string command);
    ~OptionParser();
    OptionParser(const OptionParser&) = delete;
    OptionParser& operator=(const OptionParser&) = delete;

    // The command's own option, in one of its three forms: taking the level
    // (--info FILE, where the FILE may also stand apart from it), taking a
    // value of its own (--list KIND), or alone (--thumbnail).
    void CommandTakingLevel(const std::string& description);
    // The same for a command that reads several levels (--info FILE...).
    void CommandTakingLevels(const std::string& description);
    void CommandTakingValue(const std::string& value, const std::string& description);
    void CommandAlone(const std::string& description);
    // Further options, named as typed ("--out", "-s").
    void Value(const std::string& name, const std::string& value, const std::string& description);
    void Flag(const std::string& name, const std::string& description);
    // `option` may be given only with `other`, or never with it.
    void Needs(const std::string& option, const std::string& other);
    void Excludes(const std::string& option, const std::string& other);

    // Parses `words` with the options declared; the reason when they do not
    // parse. A word that is another command's option (in `owners`) is
    // refused with the commands that take it.
    std::optional<std::string> Parse(const CommandWords& words, const OptionOwners& owners);

    const std::string& Command() const { return command_; }
    bool Declares(const std::string& name) const;
    bool Given(const std::string& name) const;
    // The value given for `name` (the command's own value under the
    // command's name); empty when it was not given.
    const std::string& Text(const std::string& name) const;
    // The whole number given for `name` (`fallback` when it is not given);
    // refused when the text is not one. Negative numbers are taken: what
    // they count is checked against the level.
    base::Result<std::int64_t> WholeNumber(const std::string& name, std::int64_t fallback = 0) const;
    // The names given apart from any option, before "--" and after it.
    const std::vector<std::string>& Names() const { return names_; }
    // The one level the command reads: the value of its own option, or the
    // one name given apart from it.
    base::Result<std::string> Level() const;
    // The levels a command that reads several reads: the value of its own
    // option, then every name given apart from it; refused when none is.
    base::Result<std::vector<std::string>> Levels() const;

    // Every option declared, the command's own first.
    const std::vector<OptionHelp>& Help() const { return help_; }

private:
    std::string command_;
    std::unique_ptr<CLI::App> app_;
    std::vector<OptionHelp> help_;
    std::optional<std::string> commandValue_;  // the value --list takes: "KIND"
    // The command's own FILEs: none, or one (empty when given bare), or
    // several for a command that reads several.
    std::vector<std::string> levelValue_;
    bool takesLevels_ = false;  // several: none may stand before the command, so their order is kept
    std::map<std::string, std::string> values_;
    std::vector<std::string> names_;
};

}  // namespace command_line
