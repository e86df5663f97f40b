/*
 * Checks each level file given on the command line and reports every problem found in it. For each
 * file, CheckLevel builds the object model from the opened document and merges its problems with
 * those of the world decode and the hidden-data decode. It then sorts each problem line into
 * errors or warnings by SeverityOf. CheckText or CheckJson turns the result into one output entry.
 * RunJobLines runs one job per file and collects each job's JobLine: its output, its exit code and
 * a read error.
 */
#include "app/command_line/check_command.h"

#include <ostream>

#include "app/command_line/exit_codes.h"
#include "app/command_line/info_report.h"
#include "app/command_line/json_stream.h"
#include "app/command_line/many_levels.h"
#include "app/command_line/problem_severity.h"
#include "objects/loaded_level.h"
#include "text_output/terminal_text.h"
#include "world/hidden_data_decoder.h"

namespace command_line {

namespace {

// Errors and warnings each keep the order in which ProblemList::Lines yields them.
struct CheckedProblems {
    std::vector<std::string> errors, warnings;
};

// Every problem of the level, each once: what reading found, what the
// object model found building every mesh and page, the world's decode and
// the hidden data's.
CheckedProblems CheckLevel(CommandLevel& document) {
    // The model takes the document's record view and read problems before BuildFromData, so the
    // build works on this level and its problems sit beside what reading found.
    LoadedLevel model;
    model.level = document->RecordView();
    model.readProblems = document->Problems();
    model.BuildFromData();
    ProblemList problems = model.Problems();
    problems.AppendUnlisted(document->WorldProblems());
    ProblemList hidden;
    // The decode's return value is dropped; only the problems it records into `hidden` are used
    // here.
    static_cast<void>(world::DecodeHiddenData(document->Records(), hidden));
    problems.AppendUnlisted(hidden);
    CheckedProblems checked;
    // Lines are moved out because `problems` is not used after this loop.
    for (std::string& line : problems.Lines())
        (SeverityOf(line) == Severity::Error ? checked.errors : checked.warnings).push_back(std::move(line));
    return checked;
}

// Builds the count words: Counted(1, "error") gives "1 error", and Counted(0, "error") gives "0
// errors".
std::string Counted(std::size_t count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

std::string CheckText(const std::string& file, const CheckedProblems& checked) {
    std::string text = text_output::TerminalText(file) + ": " + Counted(checked.errors.size(), "error") + ", " +
                       Counted(checked.warnings.size(), "warning");
    for (const std::string& line : checked.errors) text += "\n  error: " + text_output::TerminalText(line);
    for (const std::string& line : checked.warnings) text += "\n  warning: " + text_output::TerminalText(line);
    return text;
}

// JsonStream writes into `line`; every file name and problem goes through ValidUtf8 so the JSON
// strings hold valid UTF-8.
std::string CheckJson(const std::string& file, const CheckedProblems& checked) {
    std::string line;
    JsonStream out = JsonStream::IntoText(line);
    out.BeginObject();
    out.Member("file", ValidUtf8(file));
    out.Member("errors", checked.errors.size());
    out.Member("warnings", checked.warnings.size());
    out.Key("problems").BeginArray();
    const auto problem = [&](const char* severity, const std::string& words) {
        out.BeginObject();
        out.Member("severity", std::string_view(severity));
        out.Member("problem", ValidUtf8(words));
        out.End();
    };
    for (const std::string& words : checked.errors) problem("error", words);
    for (const std::string& words : checked.warnings) problem("warning", words);
    out.End();
    out.Finish();
    // Drops one trailing newline so the returned text is the bare line, as CheckText's is.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

}  // namespace

void DeclareCheckOptions(OptionParser& parser) {
    parser.CommandTakingLevels(
        "say every problem of the level, each an error or a warning; exit 1 when there is an error");
    parser.Flag("--json", "write each level's problems as one JSON object a line");
}

base::Result<CheckOptions> CheckCheckOptions(const OptionParser& parser) {
    base::Result<std::vector<std::string>> levels = parser.Levels();
    if (!levels) return base::Result<CheckOptions>::Failure(levels.error());
    return CheckOptions{std::move(*levels), parser.Given("--json")};
}

int RunCheckCommand(const CheckOptions& options, std::ostream& err) {
    return RunJobLines(
        options.files.size(),
        [&](std::size_t job) {
            const std::string& file = options.files[job];
            JobLine line = LevelJob(file, [&](CommandLevel& document) {
                const CheckedProblems checked = CheckLevel(document);
                // Success only when no error was found; any error, even with no warnings, gives
                // kExitCannotOpen, the same code an unreadable file gets.
                return JobLine{options.json ? CheckJson(file, checked) : CheckText(file, checked),
                               checked.errors.empty() ? kExitSuccess : kExitCannotOpen,
                               {}};
            });
            // A file that cannot be read says so in words too.
            if (!options.json && !line.error.empty()) line.line = text_output::TerminalText(file) + ": cannot be read";
            return line;
        },
        err, "Checking levels");
}

}  // namespace command_line
