/*
 * Wraps a CLI11 app for one command. The command declares its options, each also added to the help
 * list, and then Parse runs CLI11 once over the words before "--". Parse refuses leftover words
 * and appends the names found after "--". Values land in values_, levelValue_ and names_, which
 * Text, WholeNumber, Level and Levels read back after Parse. Given, Needs and Excludes must only
 * be used with names already declared.
 */
#include "app/command_line/option_parser.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <stdexcept>

namespace command_line {

namespace {

std::string Count(std::size_t names) {
    return names == 1 ? "one name" : std::to_string(names) + " names";
}

// "--render", "--render or --view", "--render, --view or --export".
std::string Listed(const std::vector<std::string>& commands) {
    std::string listed;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (i > 0) listed += i + 1 == commands.size() ? " or " : ", ";
        listed += commands[i];
    }
    return listed;
}

// The option a word names: "--size" of "--size=8x8", "-s" of "-s300".
std::string OptionNamed(const std::string& word) {
    if (word.rfind("--", 0) == 0) return word.substr(0, word.find('='));
    return word.substr(0, 2);
}

}  // namespace

CommandWords SplitCommandWords(int argc, const char* const* argv) {
    CommandWords words;
    // i stops at the first "--" or at argc, and ++i then steps past that "--". With no "--", i is
    // already past argc, so no names are taken.
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) words.options.emplace_back(argv[i]);
    for (++i; i < argc; ++i) words.names.emplace_back(argv[i]);
    return words;
}

OptionParser::OptionParser(std::string command)
    : command_(std::move(command)), app_(std::make_unique<CLI::App>("", "tr4scope")) {
    // Help is answered before any command is parsed.
    app_->set_help_flag();
    // Words no option of this command takes are looked at after parsing:
    // another command's option is named as such.
    app_->allow_extras();
    // FILE gathers the words that stand apart from any option before "--"; Parse appends the names
    // after "--" to the same list.
    app_->add_option("FILE", names_);
}

OptionParser::~OptionParser() = default;

void OptionParser::CommandTakingLevel(const std::string& description) {
    // Given without a FILE of its own (which then stands apart, e.g. after
    // "--"), it holds one empty string.
    app_->add_option(command_, levelValue_)->expected(0, 1);
    help_.push_back({command_, "FILE", description});
}

void OptionParser::CommandTakingLevels(const std::string& description) {
    app_->add_option(command_, levelValue_)->expected(0, CLI::detail::expected_max_vector_size);
    help_.push_back({command_, "FILE...", description});
    takesLevels_ = true;
}

void OptionParser::CommandTakingValue(const std::string& value, const std::string& description) {
    commandValue_ = value;
    // std::map keeps an element's address through later inserts, so CLI11 can write into
    // values_[command_] when it parses.
    app_->add_option(command_, values_[command_]);
    help_.push_back({command_, value, description});
}

void OptionParser::CommandAlone(const std::string& description) {
    app_->add_flag(command_);
    help_.push_back({command_, "", description});
}

void OptionParser::Value(const std::string& name, const std::string& value, const std::string& description) {
    app_->add_option(name, values_[name]);
    help_.push_back({name, value, description});
}

void OptionParser::Flag(const std::string& name, const std::string& description) {
    app_->add_flag(name);
    help_.push_back({name, "", description});
}

void OptionParser::Needs(const std::string& option, const std::string& other) {
    // get_option throws when either name is undeclared, so both options must be declared before
    // this call.
    app_->get_option(option)->needs(app_->get_option(other));
}

void OptionParser::Excludes(const std::string& option, const std::string& other) {
    app_->get_option(option)->excludes(app_->get_option(other));
}

std::optional<std::string> OptionParser::Parse(const CommandWords& words, const OptionOwners& owners) {
    // For a command that reads several levels, a plain word before the command would go to names_
    // and be read after the command's own FILEs, out of the typed order. It is refused instead.
    if (takesLevels_) {
        for (const std::string& word : words.options) {
            if (OptionNamed(word) == command_) break;
            if (!word.empty() && word[0] != '-')
                return "\"" + word + "\" stands before " + command_ + ": the levels follow it, in their order";
        }
    }
    // CLI11 wants a program name first, so one is put ahead. The pointers stay valid while `words`
    // lives.
    std::vector<const char*> argv{"tr4scope"};
    for (const std::string& word : words.options) argv.push_back(word.c_str());
    try {
        app_->parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        return std::string(error.what());
    }
    // Only the first leftover word is reported. A plain word is a stray value, while an option is
    // named with its owners, e.g. "--16bit requires --render or --view; --info does not take it".
    for (const std::string& extra : app_->remaining()) {
        if (extra.empty() || extra[0] != '-') return "\"" + extra + "\" was not expected";
        const std::string name = OptionNamed(extra);
        const auto owner = owners.find(name);
        if (owner == owners.end()) return name + " is not an option of tr4scope";
        return name + " requires " + Listed(owner->second) + "; " +
               (command_.empty() ? std::string("the viewer") : command_) + " does not take it";
    }
    names_.insert(names_.end(), words.names.begin(), words.names.end());
    return std::nullopt;
}

bool OptionParser::Declares(const std::string& name) const {
    return app_->get_option_no_throw(name) != nullptr;
}

bool OptionParser::Given(const std::string& name) const {
    // count() is how many times the option was given. get_option throws for an undeclared name,
    // which is why Declares exists.
    return app_->get_option(name)->count() > 0;
}

const std::string& OptionParser::Text(const std::string& name) const {
    const auto value = values_.find(name);
    // Only Value and CommandTakingValue make entries, so asking for the text of a flag or an
    // unknown name throws.
    if (value == values_.end()) throw std::logic_error(name + " takes no value of " + command_);
    return value->second;
}

base::Result<std::int64_t> OptionParser::WholeNumber(const std::string& name, std::int64_t fallback) const {
    if (!Given(name)) return fallback;
    // In decimal, read here: CLI11's own conversion lets overflow through.
    const std::string& text = Text(name);
    std::int64_t number = 0;
    const char* last = text.data() + text.size();
    // from_chars reports out-of-range and accepts no '+' or whitespace, so "99999999999999999999"
    // and " 5" are both refused.
    const auto [end, status] = std::from_chars(text.data(), last, number);
    if (text.empty() || status != std::errc() || end != last)
        return base::Result<std::int64_t>::Failure(name + " needs a whole number, got \"" + text + "\"");
    return number;
}

base::Result<std::string> OptionParser::Level() const {
    const bool ownValue = !levelValue_.empty() && !levelValue_.front().empty();
    const std::string form = commandValue_ ? command_ + " " + *commandValue_ : command_;
    // Exactly one level may come from the command's own value and the names together. "--info
    // a.tr4 b.tr4" gives a.tr4 as the own value and b.tr4 as a name, and is refused as two.
    if (ownValue && !names_.empty())
        return base::Result<std::string>::Failure(command_ + " reads one level, but \"" + levelValue_.front() +
                                                  "\" and \"" + names_.front() + "\" are two");
    if (!ownValue && names_.size() > 1)
        return base::Result<std::string>::Failure(command_ + " reads one level, but " + Count(names_.size()) +
                                                  " are given");
    if (!ownValue && names_.empty())
        return base::Result<std::string>::Failure(command_ + " needs the level FILE: " + form + " FILE, or " + form +
                                                  " -- FILE for a name that starts with '-'");
    return ownValue ? levelValue_.front() : names_.front();
}

base::Result<std::vector<std::string>> OptionParser::Levels() const {
    std::vector<std::string> levels;
    // The empty string of a bare command is dropped. The command's own FILEs come first, then the
    // names, each in typed order.
    for (const std::string& level : levelValue_)
        if (!level.empty()) levels.push_back(level);
    levels.insert(levels.end(), names_.begin(), names_.end());
    if (levels.empty()) {
        const std::string form = commandValue_ ? command_ + " " + *commandValue_ : command_;
        return base::Result<std::vector<std::string>>::Failure(command_ + " needs the level FILE: " + form +
                                                               " FILE..., or " + form +
                                                               " -- FILE... for names that start with '-'");
    }
    return levels;
}

}  // namespace command_line
